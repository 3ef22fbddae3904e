// The decorating step's summary: the scored garment in its frame, the
// picture saved to the album, and OK back to the hall's checkout.
#include <algorithm>

#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "Framework/WexUtils.h"
#include "UI/CapturePicture.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "Workshop/ClothRender.h"
#include "Workshop/DecorationForm.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kSummarySound = 105;
constexpr int kSparkleSound = 33;
constexpr const char* kSparkleParticle = "animation/effect_quanbuwancheng.plist";
constexpr float kOpenSeconds = 0.5f;
constexpr float kButtonsDelay = 1.0f;
constexpr float kAdTopMargin = 150;
constexpr float kSummaryHeight = 0.65f;
constexpr float kScaleWithAd = 0.58f;
// The largest part of the frame's width or height that the garment may fill.
constexpr float kGarmentShare = 0.8f;
constexpr float kFlashDelay = 0.1f;
constexpr float kFlashFade = 0.5f;
// Equal to kFlashDelay, so the summary is put back when the flash is only about to fade.
constexpr float kCaptureSeconds = 0.1f;

// The result is in the node's own space, which suits placing a child in it.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

} // namespace

// Opens the summary in a fixed order: the job is finished before the layout is loaded, so it
// counts even if loading fails. Whether an advertisement is ready is asked once, and that answer
// sets the position, the final scale and the delayed display, which therefore agree.
void DecorationForm::showSummary() {
    SoundManage::getInstance()->playSound(kSummarySound, false, false);
    hideBanner();
    WexSDK* sdk = WexSDK::getInstance();
    const bool ad = sdk->HaveNativeAd();
    Player::getInstance()->finishJob();
    _summaryLayout = engine::ui::LayoutLoader::load(kSummaryLayoutFile);
    if (!_summaryLayout) {
        return;
    }
    addChild(_summaryLayout, kSummaryZ);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_summaryLayout);
    GameScene* day = GameScene::running();
    if (day && day->getNavForm()) {
        day->getNavForm()->hideAdPanel();
    }
    _summary = getChildWidgetByName(_summaryLayout, "Img_Summary");
    _frame = getChildWidgetByName(_summary, "Img_Frame");
    if (_summary) {
        tools->layoutCenter(_summary);
        // With a height of 640 the summary stands at 490 when there is an advertisement and at 416
        // when there is none.
        _summary->setPositionY(ad ? _winSize.height - kAdTopMargin : _winSize.height * kSummaryHeight);
        // Stored once the position is final, since getPictureRender moves the summary and later
        // relies on restoreWidgetPosition to bring it back.
        _summary->setHomeText(wex::WexUtils::pointToString(_summary->getPosition()));
        // Starts five times too large and shrinks to its final scale while fading in; the cascade
        // makes its children fade with it.
        _summary->setScale(5);
        _summary->setCascadeOpacityEnabled(true);
        _summary->runAction(
            engine::Spawn::create(engine::FadeIn::create(kOpenSeconds),
                                  engine::ScaleTo::create(kOpenSeconds, ad ? kScaleWithAd : 1.0f)));
    }
    ClothRender* garment = engine::createObject<ClothRender>();
    if (_frame && garment) {
        const engine::Size& frame = _frame->getContentSize();
        const engine::Size& size = garment->getSize();
        garment->setPosition(centreOf(_frame));
        // The smaller ratio keeps the proportions and fits both sides: a 500 by 500 garment in a
        // frame of 400 by 500 gives 0.64 and 0.8, so 0.64 is used.
        garment->setScale(
            std::min(kGarmentShare * frame.width / size.width, kGarmentShare * frame.height / size.height));
        _frame->addChild(garment, 0);
    }
    _saveButton = getChildWidgetByName(_summary, "Btn_Save");
    _okButton = getChildWidgetByName(_summary, "Btn_Ok");
    if (_saveButton) {
        _saveButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchSaveCallback(sender, type); });
        delayShowNode(_saveButton, kButtonsDelay, FORM_SHOW_NORMAL, false);
    }
    if (_okButton) {
        _okButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchOkCallback(sender, type); });
        delayShowNode(_okButton, kButtonsDelay, FORM_SHOW_NORMAL, false);
    }
    // Waits as long as the buttons do, so the sound, the particles and the advertisement arrive
    // together with them.
    delayExecute(this, kButtonsDelay, [this, ad] {
        SoundManage::getInstance()->playSound(kSparkleSound, false, false);
        addParticleOnNode(kSparkleParticle, this, {_winSize.width / 2, _winSize.height / 2}, 10);
        if (ad) {
            // On a 960 by 640 screen this makes a rectangle 360 wide and 240 high with its corner
            // at 300, 20.
            const float w = _winSize.width / 2 - 120;
            const float h = _winSize.height / 2 - 80;
            WexSDK::getInstance()->ShowNativeAdWithRect(static_cast<int>(_winSize.width / 2 - w / 2),
                                                        static_cast<int>(_winSize.height / 2 - h - 60),
                                                        static_cast<int>(w), static_cast<int>(h));
        }
    });
}

// Rearranges the live summary for the picture, draws it into a texture of the frame's size and
// puts it back shortly after. It gives null when the summary is not open or the texture cannot be
// made, and the caller has to allow for both.
engine::Node* DecorationForm::getPictureRender() {
    if (!_summaryLayout || !_summary || !_frame) {
        return nullptr;
    }
    // Opaque white at first, it hides the moved summary and the missing buttons from the player.
    // It is a child of the form and not of the layout, so it stays out of the picture.
    auto* flash = engine::LayerColor::create({255, 255, 255, 255});
    addChild(flash, kSummaryZ);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashDelay),
                                              engine::FadeOut::create(kFlashFade),
                                              engine::RemoveSelf::create()));
    const engine::Size frame = _frame->getContentSize();
    // The texture begins at the origin and is as large as the frame, so the summary has to leave
    // its place on the screen to be drawn into it.
    _summary->setPosition(centreOf(_frame));
    for (Widget* button : {_saveButton, _okButton}) {
        if (button) {
            button->setVisible(false);
        }
    }
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (picture) {
        picture->beginWithClear(0, 0, 0, 0);
        picture->drawNode(_summaryLayout);
        picture->end();
    }
    // Scheduled whether or not a texture was made, because the buttons are hidden and the summary
    // moved in either case.
    delayExecute(this, kCaptureSeconds, [this] {
        for (Widget* button : {_saveButton, _okButton}) {
            if (button) {
                button->setVisible(true);
            }
        }
        restoreWidgetPosition(_summary, 0);
    });
    return picture;
}

void DecorationForm::onTouchSaveCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    WexSDK* sdk = WexSDK::getInstance();
    sdk->HideNativeAd();
    // The advertisement is already hidden by now, and stays hidden when saving is refused.
    if (!sdk->checkCanSaveImg()) {
        return;
    }
    const std::string path = sdk->getCaptureImgPath();
    saveCapturePicture(dynamic_cast<engine::RenderTexture*>(getPictureRender()), path);
}

void DecorationForm::onTouchOkCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || _isLeaving) {
        return;
    }
    // Set before anything else, so a second tap cannot start the change of screen again.
    _isLeaving = true;
    WexSDK::getInstance()->HideNativeAd();
    SoundManage::getInstance()->stopMusic();
    GameScene* day = GameScene::running();
    if (!day) {
        return;
    }
    // The hall replaces this screen here.
    engine::RefPtr<DecorationForm> keepAlive(this);
    day->showWinForm(WINDOW_HALL);
    // Sent after the hall has been asked for, since the checkout is to start there.
    day->delaySendNotification(ENotify_GotoCheckOut);
    if (day->getNavForm()) {
        day->getNavForm()->setIsCanBack(true);
    }
}
