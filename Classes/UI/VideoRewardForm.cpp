/*
 * Runs one video offer from the tap to the gift boxes. The video button starts the video when one
 * can play; otherwise a message appears and the form closes. The end of a view comes back through
 * finishVideoWatch, which sets _watched and opens the boxes after a short delay. closeForm hands
 * that same flag to the sub-window callback, so the opener learns the result at closing time. The
 * constructor adds the video listener and the destructor removes it.
 */
#include "UI/VideoRewardForm.h"

#include "Framework/GTools.h"
#include "Framework/WexSDK.h"
#include "UI/AlertDialog.h"
#include "UI/PopupLayer.h"
#include "UI/VideoGetGiftForm.h"
#include "engine/action/Actions.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr float kButtonsShowDelay = 0.6f;
constexpr float kGiftBoxesDelay = 0.1f;

} // namespace

VideoRewardForm* VideoRewardForm::create() {
    return engine::createObject<VideoRewardForm>();
}

VideoRewardForm::VideoRewardForm() : Form(WINDOW_VIDEO_REWARD) {
    addVideoListener();
    hideBanner();
}

VideoRewardForm::~VideoRewardForm() {
    removeVideoListener();
}

bool VideoRewardForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    WexSDK::getInstance()->HideNativeAd();
    WexSDK::getInstance()->hideBannerAD();
    return true;
}

void VideoRewardForm::show() {
    showPopupLayer(this);
}

void VideoRewardForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    // Hidden until finishVideoWatch shows it again, once this offer's video has been watched.
    hideSubWidgetByName(_root, "Panel_Tovel");
    if (engine::Node* dialog = getChildWidgetByName(_root, "Img_Center")) {
        GTools::getInstance()->layoutCenter(dialog);
    }
    engine::ui::Widget* video = getChildWidgetByName(_root, "Btn_Video");
    addButtonListener(video, [this] { playOfferedVideo(); });
    delayShowNode(video, kButtonsShowDelay, FORM_SHOW_NORMAL, false);
    // The breathing takes over at once: the button grows from nothing and breathes.
    ButtonBreathAction(video);
    engine::ui::Widget* close = getChildWidgetByName(_root, "Btn_Close");
    addButtonListener(close, [this] { closeForm(nullptr); });
    delayShowNode(close, kButtonsShowDelay, FORM_SHOW_NORMAL, false);
    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void VideoRewardForm::playOfferedVideo() {
    if (WexSDK::getInstance()->canPlayVideo()) {
        showRewardVideo(kVideoPlace);
        return;
    }
    if (AlertDialog* dialog = AlertDialog::createDialog(kNoVideoMessage, false, nullptr)) {
        dialog->show();
    }
    // The form closes behind the message; the callback gets false here unless an earlier view had
    // already set _watched.
    closeForm(nullptr);
}

void VideoRewardForm::closeForm(engine::Ref*) {
    // The callback is optional and runs before the closing animation starts, so the opener has its
    // answer while the form still exists.
    if (_subWindowCallback) {
        _subWindowCallback(_watched);
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center");
}

void VideoRewardForm::finishVideoWatch(const std::string& place) {
    // A report for another place leaves both the flag and the boxes alone.
    if (place != kVideoPlace) {
        return;
    }
    _watched = true;
    if (engine::Node* watched = getChildWidgetByName(_root, "Panel_Tovel")) {
        watched->setVisible(true);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kGiftBoxesDelay),
                                       engine::CallFunc::create([this] { openGiftBoxes(); })));
}

void VideoRewardForm::openGiftBoxes() {
    VideoGetGiftForm* gift = VideoGetGiftForm::create();
    if (!gift) {
        return;
    }
    gift->setOwnerForm(getOwnerForm());
    gift->show();
    gift->setSubWindowCallback([](bool) {});
}
