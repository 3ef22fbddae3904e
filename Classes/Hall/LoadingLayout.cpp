/*
 * Loads the loading screen's sheet and widget tree, hangs the tree on the given form and returns
 * plain pointers into it. Those pointers own nothing, so they hold only while the form keeps the
 * tree.
 */
#include "Hall/LoadingLayout.h"

#include "Framework/GTools.h"
#include "UI/Form.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::Widget;

namespace {

// The cast gives null for a missing widget and for one of another type alike, so callers need a
// single test.
engine::ui::LoadingBar* findBar(Widget* root, const char* name) {
    return dynamic_cast<engine::ui::LoadingBar*>(Form::getChildWidgetByName(root, name));
}

} // namespace

LoadingLayout LoadingLayout::addTo(Form* form) {
    // Registered before the layout loads, so that frames the layout refers to are already in the
    // cache.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetFile);
    LoadingLayout layout;
    layout.root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!layout.root) {
        return layout;
    }
    form->addChild(layout.root);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(layout.root);
    if (Widget* background = Form::getChildWidgetByName(layout.root, "Image_Bg")) {
        tools->autoLayoutNode(background, GTools::kLayoutScale, GTools::kLayoutScalePosition);
    }
    layout.logo = Form::getChildWidgetByName(layout.root, "Image_Logo");
    if (layout.logo) {
        tools->autoLayoutNode(layout.logo, GTools::kLayoutScalePosition);
    }
    layout.rope = findBar(layout.root, "ProgressBar_Rope");
    layout.ropeShadow = findBar(layout.root, "ProgressBar_Rope_Shadow");
    layout.ball = Form::getChildWidgetByName(layout.root, "Img_Ball");
    layout.ballShadow = Form::getChildWidgetByName(layout.root, "Img_Ball_Shadow");
    return layout;
}

// Either bar may be null, and the other is still set.
void LoadingLayout::setPercent(float percent) const {
    for (engine::ui::LoadingBar* bar : {rope, ropeShadow}) {
        if (bar) {
            bar->setPercent(percent);
        }
    }
}

float LoadingLayout::ropeWidth() const {
    return rope ? rope->getContentSize().width : 0;
}
