/*
 * Drives a message box from creation to removal: the factories fill in an unbuilt box, show() puts
 * it in the running scene, and entering that scene loads the layout and arranges it for one of two
 * modes. The texts, mode and message table must be set before show(), because build() reads them
 * once. A release on an answer button stores its tag, locks the buttons and starts the closing
 * animation of Form, which runs the callback and then removes the box. The close button takes the
 * same path without a callback.
 */
#include "UI/AlertDialog.h"

#include "Entity/MessageList.h"
#include "Framework/GTools.h"
#include "Framework/WexSDK.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kLayout = "ui/UI_MessageBox.json";
constexpr const char* kPanelName = "Panel_Game";
constexpr const char* kDialogName = "Img_Dialog";
constexpr int kShowZ = 10;
constexpr float kScaleWithAd = 0.82f;
constexpr float kDialogHeightWithAd = 0.75f;
constexpr float kAdMargin = 50;

void setShown(Widget* widget, bool shown) {
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

} // namespace

AlertDialog* AlertDialog::createDialog(int msgId, bool confirm, Callback callback) {
    return create(msgId, confirm, ALERT_MODE_MESSAGE, std::move(callback));
}

AlertDialog* AlertDialog::createWatchVideoDialog(Callback callback) {
    return create(kMessageWatchVideo, false, ALERT_MODE_VIDEO, std::move(callback));
}

// The values reach the box by setters after it exists, so the layout cannot be built here; onEnter
// builds it from them later.
AlertDialog* AlertDialog::create(int msgId, bool confirm, int mode, Callback callback) {
    AlertDialog* box = engine::createObject<AlertDialog>();
    if (box != nullptr) {
        box->setMsgID(msgId);
        box->setIsConfirmButton(confirm);
        box->setDialogMode(mode);
        box->setCallback(std::move(callback));
    }
    return box;
}

AlertDialog::AlertDialog() : Form(WINDOW_ALERT_DIALOG) {
    hideBanner();
}

// Adding the box to the scene is what leads to onEnter and so to build(). Without a running scene
// the box stays unattached and nothing is built.
void AlertDialog::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::logWarning("AlertDialog::show: no running scene for message %d", _msgID);
        return;
    }
    scene->addChild(this, kShowZ);
}

void AlertDialog::onEnter() {
    Form::onEnter();
    // Built once: a box that enters again (its scene was covered and came
    // back) keeps what it shows.
    if (!_built) {
        _built = build();
    }
    // Outside the _built check, so a box that comes back also hides a banner put up in the
    // meantime.
    hideBanner();
}

// Building -------------------------------------------------------------------

bool AlertDialog::build() {
    _root = engine::ui::LayoutLoader::load(kLayout);
    if (_root == nullptr) {
        return false; // the loader said so
    }
    addChild(_root);
    Widget* dialog = getChildWidgetByName(_root, kDialogName);
    if (dialog == nullptr) {
        engine::logError("AlertDialog: %s has no %s", kLayout, kDialogName);
        // True, because the layout is already a child here: false would make the next onEnter load
        // and add a second one.
        return true;
    }
    // Done before the mode is built, since buildMessageMode may then move the dialog up for an ad.
    GTools::getInstance()->layoutCenter(dialog);
    _btnYes = button("Btn_Yes");
    _btnNo = button("Btn_No");
    _btnOK = button("Btn_OK");
    _btnVideo = button("Btn_Video");
    _btnClose = button("Btn_Close");
    // The buttons must be looked up before this point, as both modes attach listeners to them.
    if (_dialogMode == ALERT_MODE_VIDEO) {
        buildVideoMode();
    } else {
        buildMessageMode();
    }
    // The mode builder above has settled _hasNativeAd: a question with an ad ends at scale 0.82,
    // any other box at 1.
    showFormAction(_root, kPanelName, kDialogName, _hasNativeAd ? kScaleWithAd : 1.0f);
    if (_hasNativeAd) {
        placeNativeAd();
    }
    return true;
}

void AlertDialog::buildMessageMode() {
    // Only a question asks for an ad; a notice and the video box keep _hasNativeAd false.
    if (_isConfirmButton) {
        _hasNativeAd = WexSDK::getInstance()->HaveNativeAd();
    }
    if (_hasNativeAd) {
        Widget* dialog = getChildWidgetByName(_root, kDialogName);
        // build() has already checked that the dialog exists. In a window 640 high it moves to y =
        // 640 * 0.75 = 480, which leaves the lower part to the ad.
        dialog->setPositionY(_winSize.height * kDialogHeightWithAd);
    }
    Widget* panel = getChildWidgetByName(_root, "Panel_Dialog");
    setShown(panel, true);
    setShown(getChildWidgetByName(_root, "Panel_Video"), false);
    showText(panel);
    // The three answers share one listener, so the button's tag, which is not set here, tells them
    // apart.
    auto onTouch = [this](engine::Ref* sender, TouchEventType type) { onTouchButtonCallback(sender, type); };
    for (Widget* answer : {_btnYes, _btnNo, _btnOK}) {
        if (answer != nullptr) {
            answer->addTouchEventListener(onTouch);
        }
    }
    setShown(_btnYes, _isConfirmButton);
    setShown(_btnNo, _isConfirmButton);
    setShown(_btnOK, !_isConfirmButton);
}

void AlertDialog::buildVideoMode() {
    setShown(getChildWidgetByName(_root, "Panel_Dialog"), false);
    Widget* panel = getChildWidgetByName(_root, "Panel_Video");
    setShown(panel, true);
    showText(panel);
    if (_btnVideo != nullptr) {
        // The tag becomes the answer, so it has to be ALERT_BUTTON_VIDEO for the callback to
        // recognise the video request.
        _btnVideo->setTag(ALERT_BUTTON_VIDEO);
        _btnVideo->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchButtonCallback(sender, type); });
        _btnVideo->setVisible(true);
    }
    hideSubWidgetByName(_root, "Btn_RATE");
    hideSubWidgetByName(_root, "Img_Star");
    if (_btnClose != nullptr) {
        _btnClose->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchCloseCallback(sender, type); });
    }
}

// A null panel ends in the error branch too, because a lookup below a null root gives null. The
// cast also rejects a widget of that name that is not a Text.
void AlertDialog::showText(Widget* panel) {
    auto* label = dynamic_cast<engine::ui::Text*>(getChildWidgetByName(panel, "Label_Content"));
    if (label == nullptr) {
        engine::logError("AlertDialog: %s has no text Label_Content", kLayout);
        return;
    }
    const MessageList& messages = _messages != nullptr ? *_messages : *MessageList::getInstance();
    const Message* message = messages.getMessageByID(_msgID);
    if (message == nullptr) {
        // The box still answers with its buttons.
        engine::logWarning("AlertDialog: no message %d", _msgID);
        label->setString("");
        return;
    }
    label->setString(message->MessageName);
}

// The ad takes the dialog's width and the height left after the dialog and a margin of 50. Window
// 640, dialog 300 high with its centre at y 480: below = 640 - 300 - 50 = 290, the dialog's lower
// edge is 480 - 150 = 330, and the ad starts at 330 - 290 = 40. The position is converted through
// the parent, so the dialog's own scale, just set to 0 by showFormAction, does not affect it.
void AlertDialog::placeNativeAd() {
    Widget* dialog = getChildWidgetByName(_root, kDialogName);
    const engine::Size size = dialog->getContentSize();
    const engine::Vec2 world = dialog->getParent()->convertToWorldSpace(dialog->getPosition());
    const float below = _winSize.height - size.height - kAdMargin;
    WexSDK::getInstance()->ShowNativeAdWithRect(static_cast<int>(world.x - size.width * 0.5f),
                                                static_cast<int>(world.y - size.height * 0.5f - below),
                                                static_cast<int>(size.width), static_cast<int>(below));
}

// A missing button is logged and returned as null, so code using the button members checks them
// first.
Widget* AlertDialog::button(const char* name) const {
    Widget* widget = getChildWidgetByName(_root, name);
    if (widget == nullptr) {
        engine::logError("AlertDialog: %s has no %s", kLayout, name);
    }
    return widget;
}

// Answering ------------------------------------------------------------------

void AlertDialog::onTouchButtonCallback(engine::Ref* button, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    _btnIndex = static_cast<Widget*>(button)->getTag();
    lockButtons();
    close(true);
    // close() only starts the animation, so the ad goes at once while the box is still shrinking.
    WexSDK::getInstance()->HideNativeAd();
}

// Only video mode attaches this listener, and that mode places no native ad, so there is none to
// hide.
void AlertDialog::onTouchCloseCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    lockButtons();
    close(false);
}

// The closing animation lasts 0.3 s; a second release in that time would overwrite _btnIndex and
// start another close.
void AlertDialog::lockButtons() {
    for (Widget* widget : {_btnYes, _btnNo, _btnOK, _btnVideo, _btnClose}) {
        if (widget != nullptr) {
            widget->setTouchEnabled(false);
        }
    }
}

void AlertDialog::close(bool withCallback) {
    WidgetCallback answer = nullptr;
    if (withCallback) {
        // Runs at the end of the animation but before the removal, so the box and its _btnIndex
        // can still be read.
        answer = [this](engine::Node*) {
            if (_callback) {
                _callback(static_cast<AlertDialogButtonEnum>(_btnIndex));
            }
        };
    }
    closeFormAction(_root, true, kPanelName, kDialogName, answer);
}
