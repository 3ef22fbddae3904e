/*
 * Forwards to HomeForm::scene(), so callers get a title scene without including the hall's header.
 */
#include "UI/TitleSceneEntry.h"

#include "Hall/HomeForm.h"

engine::Scene* createTitleScene() {
    return HomeForm::scene();
}
