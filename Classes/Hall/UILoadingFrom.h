#pragma once

#include "Hall/LoadingLayout.h"
#include "UI/Form.h"

// The loading overlay the working day puts over the measuring step: the ball
// rolls along the rope for 4 s while a native ad may be shown, then the
// overlay removes itself. Meanwhile it takes every touch.
class UILoadingFrom : public Form {
public:
    static constexpr float kRollSeconds = 4.0f;
    static constexpr float kAdLogoScale = 0.8f;

    static UILoadingFrom* create();

    UILoadingFrom();
    bool init() override;
    void update(float dt) override;

    // Hides the native ad and removes the overlay.
    void finishLoading();

    const LoadingLayout& getLayout() const { return _layout; }

private:
    void showNativeAd();
    void takeEveryTouch();
    void rollBall();

    LoadingLayout _layout;
};
