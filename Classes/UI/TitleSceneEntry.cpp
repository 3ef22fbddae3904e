#include "UI/TitleSceneEntry.h"

#include "UI/Form.h"
#include "engine/scene/Scene.h"

// Until the title screen is part of the game, a plain screen of its id
// stands in (the back key there leaves the game, as on the title).
engine::Scene* createTitleScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (Form* title = Form::create(WINDOW_HOME)) {
            scene->addChild(title);
        }
    }
    return scene;
}
