/*
 * Builds a scene around one screen and gives the scene its own touch and key listeners, which
 * catch what is left over. The screen may be null; the result is then an empty scene that still
 * swallows input.
 */
#include "MiniGames/MiniGameScene.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The scene is the lowest node of its tree, so its listeners hear only what
// every screen above let through.
void swallowEverything(Scene* scene) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing works on claimed touches only; with false
    // the touch would go on to the listeners behind this one.
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode, Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [](KeyCode, Event* event) { event->stopPropagation(); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
}

} // namespace

Scene* createMiniGameScene(Layer* screen) {
    Scene* scene = Scene::create();
    swallowEverything(scene);
    if (screen) {
        scene->addChild(screen);
    }
    return scene;
}
