/*
 * Lets a pop-up show itself without knowing which scene is running; a null pop-up, or no running
 * scene, means nothing is added.
 */
#include "UI/PopupLayer.h"

#include "UI/GameScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

void showPopupLayer(engine::Node* popup) {
    if (!popup) {
        return;
    }
    if (GameScene* day = GameScene::running()) {
        day->addPopLayer(popup, GameScene::kPopupZ);
    } else if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(popup, GameScene::kPopupZ);
    }
}
