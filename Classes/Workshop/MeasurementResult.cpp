// The measuring step's result panel: the asked and the measured length, and
// the OK that records the order and goes on to marking and cutting.
#include <string>

#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Framework/WexSDK.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "Workshop/MeasurementForm.h"
#include "engine/action/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The panel draws above the finish particles, which showMeasureResult() adds at kEffectZ on the
// same parent.
constexpr int kResultZ = 11;
constexpr int kEffectZ = 10;
const engine::Vec2 kAdPanelPosition{400, 280};
constexpr float kContentYWithAd = 418;
constexpr float kContentY = 268;
// The native ad leaves this much of the ad panel free round it.
constexpr float kAdInset = 50;

// Writes a value into the number widget called `name` below `root`. A widget that is missing or is
// no TextAtlas comes out of the cast as null and is skipped.
void showNumber(Widget* root, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(Form::getChildWidgetByName(root, name))) {
        label->setString(std::to_string(value));
    }
}

// Shrinks the panel's world rectangle by kAdInset in both sizes, then moves the origin back by
// half of the shrunken size and Y by 25 more. An origin of (400, 280) with a size of 650 x 450
// gives an ad of 600 x 400 at (100, 55). The casts drop fractions.
void showNativeAdOver(const Widget* panel) {
    const engine::Rect r = GTools::getInstance()->toWorldRect(panel);
    WexSDK::getInstance()->ShowNativeAdWithRect(
        static_cast<int>(r.origin.x - (r.size.width - kAdInset) * 0.5f),
        static_cast<int>(r.origin.y - (r.size.height - kAdInset) * 0.5f - 25),
        static_cast<int>(r.size.width - kAdInset), static_cast<int>(r.size.height - kAdInset));
}

} // namespace

// Entered from startCut(), either after the scissors' run or after its plain wait. The finish
// effects start before the layout is loaded, so they don't depend on it.
void MeasurementForm::showMeasureResult() {
    addParticleOnNode("animation/effect_quanbuwancheng.plist", this,
                      {_winSize.width / 2, _winSize.height / 2}, kEffectZ);
    RoleArmature::playRandomFinishEffect();
    hideBanner();
    // Asked once and kept, so that the panel's arrangement and the delayed ad below follow the
    // same answer.
    const bool hasAd = WexSDK::getInstance()->HaveNativeAd();
    // Held in a member because onTouchOkCallback() needs the same panel later to close it.
    _resultLayout = engine::ui::LayoutLoader::load(kResultLayoutFile);
    Widget* result = _resultLayout.get();
    if (!result) {
        return;
    }
    addChild(result, kResultZ);
    GTools::getInstance()->adjustLayoutPostion(result);
    hideMenuBarAdPanel();
    Widget* dialog = getChildWidgetByName(result, "Image_Bg");
    if (dialog) {
        dialog->setPositionX(_winSize.width / 2);
        GTools::getInstance()->layoutTop(dialog);
    }
    Widget* adPanel = getChildWidgetByName(result, "Panel_Ad");
    Widget* content = getChildWidgetByName(result, "Panel_Content");
    if (hasAd && adPanel) {
        adPanel->setPosition(kAdPanelPosition);
    }
    if (content) {
        // With an ad the content goes to Y 418 instead of 268, a shift of 150.
        content->setPositionY(hasAd ? kContentYWithAd : kContentY);
    }
    if (auto* label = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(content, "Img_Label1"))) {
        label->loadTexture("res/ui/imgs/measure/ui_measure_label_1.png");
    }
    if (auto* label = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(content, "Img_Label2"))) {
        label->loadTexture("res/ui/imgs/measure/ui_measure_label_2.png");
    }
    showNumber(result, "Atlas_Coin", _targetLength);
    // Both widgets get the same reading, and the choice below leaves one of them showing. With a
    // target of 5, a reading of 5 shows Atlas_Current_1 and a reading of 7 shows Atlas_Current.
    showNumber(result, "Atlas_Current", _ruleIndex);
    showNumber(result, "Atlas_Current_1", _ruleIndex);
    const bool exact = _ruleIndex == _targetLength;
    hideSubWidgetByName(result, exact ? "Atlas_Current" : "Atlas_Current_1");
    if (Widget* shown = getChildWidgetByName(result, exact ? "Atlas_Current_1" : "Atlas_Current")) {
        shown->setVisible(true);
    }
    if (Widget* ok = getChildWidgetByName(result, "Button_OK")) {
        ok->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchOkCallback(sender, type); });
        delayShowNode(ok, 1.0f, FORM_SHOW_NORMAL, false);
    }
    showFormAction(result, "PanelGame", "Image_Bg", 1.0f);
    if (hasAd && adPanel) {
        // The panel's rectangle is taken when the half second is over, not now, so the ad is
        // placed by where the panel stands then.
        delayExecute(this, 0.5f, [adPanel] { showNativeAdOver(adPanel); });
    }
}

// Reacts to the release alone. The values are recorded at once, while closing waits half a second
// and the next window opens from the close callback.
void MeasurementForm::onTouchOkCallback(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    WexSDK::getInstance()->HideNativeAd();
    Player* player = Player::getInstance();
    player->setRequiredLength(_targetLength);
    // The reading is recorded even when it differs from the asked length; both are kept side by
    // side.
    player->setMeasuredLength(_ruleIndex);
    player->setMaterialID(_selectedMaterial);
    // A second release during the wait would record and close again, so the button stops taking
    // touches first.
    static_cast<Widget*>(sender)->setTouchEnabled(false);
    // Takes back the lock that startCut() set when the scissors began.
    setBackAllowed(true);
    delayExecute(this, 0.5f, [this] {
        closeFormAction(_resultLayout.get(), false, "Panel_Game", "Image_Bg",
                        [this](engine::Node* dialog) { finishMeasure(dialog); });
    });
}

void MeasurementForm::finishMeasure(engine::Node*) {
    delayExecute(this, 0.2f, [] {
        // The running scene is looked up when the delay ends, and without one no window is opened.
        if (GameScene* day = GameScene::running()) {
            day->showWinForm(WINDOW_LINE);
        }
    });
}
