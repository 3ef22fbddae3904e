#pragma once

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

class Form;

// The layout both loading screens show: background, logo, a rope-like
// progress bar with its shadow, and a ball rolling along the rope. Bars,
// ball and shadow share one parent whose x origin is the rope's centre.
struct LoadingLayout {
    static constexpr const char* kLayoutFile = "ui/UI_Loading.json";
    static constexpr const char* kSheetFile = "imgs/loading/ui_loading.plist";

    // Adds the loading sheet and the layout to the form and places the
    // background and the logo on the design size. A missing layout leaves
    // every widget null.
    static LoadingLayout addTo(Form* form);

    // Both bars at that percentage.
    void setPercent(float percent) const;
    // The width of "ProgressBar_Rope"; 0 without it.
    float ropeWidth() const;

    engine::ui::Widget* root = nullptr;
    engine::ui::Widget* logo = nullptr;
    engine::ui::LoadingBar* rope = nullptr;
    engine::ui::LoadingBar* ropeShadow = nullptr;
    engine::ui::Widget* ball = nullptr;
    engine::ui::Widget* ballShadow = nullptr;
};
