// The dress-up screen's photo: the snapshot, its pop-up and the saving.
#include <functional>
#include <string>
#include <utility>

#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "Hall/ActorAvatarForm.h"
#include "Hall/AvatarRender.h"
#include "UI/AlertDialog.h"
#include "UI/GameScene.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kCaptureSound = 7;
constexpr float kPhotoRaise = 50;
// About 0.77, so 130 units of the stage take up 100 in the photo.
constexpr float kPictureScale = 1 / 1.3f;
const engine::Vec2 kPicturePosition(0, -50);
constexpr const char* kLogoFrame = "ui_logo.png";
const engine::Vec2 kLogoPosition(909.99994f, 156);
constexpr int kPictureTopZ = 10;
// Below the default order of 0, so the backdrop is drawn behind the cloned stage's own content.
constexpr int kPictureBackdropZ = -1;
constexpr float kFlashSeconds = 0.2f;

} // namespace

void ActorAvatarForm::createPhotoPanel() {
    Widget* panel = getChildWidgetByName(_root, "Panel_Photo");
    if (!panel) {
        return;
    }
    // Stored before the panel is detached: this reference keeps it alive once its parent lets go.
    // It then waits outside the scene until showPhotoPanel adds it.
    _photoPanel = panel;
    panel->removeFromParentAndCleanup(false);
    _photoFrame = getChildWidgetByName(panel, "Img_Capture");
    if (_photoFrame) {
        GTools::getInstance()->layoutCenter(_photoFrame);
        _photoFrame->setPositionY(_photoFrame->getPositionY() + kPhotoRaise);
    }
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Btn_Share", [this] { requestSave(true, false); }},
        {"Btn_Email", [this] { requestSave(false, true); }},
        {"Btn_SavePhoto", [this] { onSavePhoto(); }},
        {"Btn_ClosePhoto", [this] { closePhotoPanel(); }},
    };
    for (const auto& [name, action] : buttons) {
        if (Widget* button = getChildWidgetByName(panel, name)) {
            // The action is captured by copy, because the table it comes from is local and ends
            // with this method.
            button->addTouchEventListener([action](engine::Ref*, TouchEventType type) {
                if (type == TouchEventType::Ended) {
                    action();
                }
            });
        }
    }
    // The buttons are already wired by now, but without a frame no texture is made. takeSnapshot
    // and saveCapturePicture then return early.
    if (!_photoFrame) {
        return;
    }
    const engine::Size size = _photoFrame->getContentSize();
    // The texture has the frame's size and sits at its centre. The member is a plain pointer: the
    // frame owns the texture as a child, and _photoPanel keeps the frame.
    _photoTexture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (_photoTexture) {
        _photoTexture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        _photoFrame->addChild(_photoTexture);
    }
}

// Taking the photo ---------------------------------------------------------------------

void ActorAvatarForm::onTouchCaptureCallback(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        ButtonAction(dynamic_cast<engine::Node*>(sender));
        SoundManage::getInstance()->playSound(kCaptureSound, false, false);
        return;
    }
    if (type != TouchEventType::Ended) {
        return;
    }
    // Holds off a second tap, which would start another flash and snapshot over the running one.
    delayEnableWidget(_captureButton, kButtonLockSeconds);
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    flash->setOpacity(0);
    addChild(flash, kPictureTopZ);
    // The screen fades to white in 0.2 s, the snapshot is taken while it is fully covered, and the
    // panel opens after another 0.2 s. RemoveSelf comes last because removing the flash earlier
    // would end the sequence. The flash is a child of this form, so the callbacks that capture
    // this go with it.
    flash->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFlashSeconds), engine::CallFunc::create([this] { takeSnapshot(); }),
        engine::FadeOut::create(kFlashSeconds), engine::CallFunc::create([this] { showPhotoPanel(); }),
        engine::RemoveSelf::create()));
}

void ActorAvatarForm::takeSnapshot() {
    if (!_photoTexture) {
        return;
    }
    // The picture has no parent to own it, so this reference keeps it alive until it has been
    // drawn.
    engine::RefPtr<engine::Node> picture = getPicture();
    // Cleared first: where this photo is transparent an earlier one must not show.
    _photoTexture->beginWithClear(0, 0, 0, 0);
    if (picture) {
        _photoTexture->drawNode(picture.get());
    }
    _photoTexture->end();
}

engine::Node* ActorAvatarForm::getPicture() {
    if (!_stage) {
        return nullptr;
    }
    // Works on a clone, so scaling and moving it for the photo leaves the visible stage alone.
    Widget* copy = _stage->clone();
    if (!copy) {
        return nullptr;
    }
    copy->setScale(kPictureScale);
    copy->setPosition(kPicturePosition);
    // The stage itself is transparent; a JPEG would show black behind her.
    if (Widget* background = getChildWidgetByName(_root, "Image_Bg")) {
        if (Widget* backdrop = background->clone()) {
            backdrop->setPosition(engine::Vec2(0, 0));
            // As a child of the copy, the backdrop is scaled and shifted together with the stage.
            copy->addChild(backdrop, kPictureBackdropZ);
        }
    }
    if (AvatarRender* render = AvatarRender::create()) {
        if (_assistant) {
            // The figure in the photo is a new AvatarRender, so it has to be given the live
            // assistant's place.
            render->setPosition(_assistant->getPosition());
        }
        copy->addChild(render, kPictureTopZ);
        engine::logInfo("render->width=%f , render->height=%f,actor->PositionX=%f,actor->PositionY=%f",
                        copy->getContentSize().width, copy->getContentSize().height, render->getPositionX(),
                        render->getPositionY());
    }
    // If the logo frame cannot be found, the photo is still made, just without a logo.
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame)) {
        logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        logo->setPosition(kLogoPosition);
        copy->addChild(logo, kPictureTopZ);
    }
    return copy;
}

void ActorAvatarForm::showPhotoPanel() {
    if (!_photoPanel) {
        return;
    }
    // Shown already (a second capture): the new snapshot is in; it opens again.
    if (!_photoPanel->getParent()) {
        // In the running GameScene the panel opens as a pop-up layer; otherwise this form carries
        // it. Either way it gets a parent, which is what the check above goes by.
        if (GameScene* day = GameScene::running()) {
            day->addPopLayer(_photoPanel.get(), kPhotoZ);
        } else {
            addChild(_photoPanel.get(), kPhotoZ);
        }
    } else if (_photoFrame) {
        // Ends an opening or closing animation still under way, so that showFormAction starts from
        // a still frame.
        _photoFrame->stopAllActions();
    }
    showFormAction(_photoPanel.get(), "Panel_Photo", "Img_Capture", 1.0f);
    hideBanner();
}

void ActorAvatarForm::closePhotoPanel() {
    // The flag describes the photo on show. Left set, it would make onSavePhoto answer for the
    // next photo with the message instead of writing it.
    _photoSaved = false;
    closeFormAction(_photoPanel.get(), false, "Panel_Photo", "Img_Capture");
}

// Saving -------------------------------------------------------------------------

void ActorAvatarForm::requestSave(bool share, bool email) {
    if (!WexSDK::getInstance()->checkCanSaveImg()) {
        return;
    }
    // Requests add up instead of replacing each other, because a write may already be running. If
    // e-mail is tapped during a plain save, saveCapturePicture returns at once, but onPhotoWritten
    // finds the flag and mails that same file.
    _shareRequested = _shareRequested || share;
    _emailRequested = _emailRequested || email;
    saveCapturePicture();
}

void ActorAvatarForm::onSavePhoto() {
    if (!WexSDK::getInstance()->checkCanSaveImg()) {
        return;
    }
    // Clears requests still waiting, so that the finished file counts as a plain save and is not
    // shared or mailed.
    _shareRequested = false;
    _emailRequested = false;
    if (_photoSaved) {
        if (AlertDialog* box = AlertDialog::createDialog(kPhotoSavedMessage, false, nullptr)) {
            box->show();
        }
        return;
    }
    saveCapturePicture();
}

void ActorAvatarForm::saveCapturePicture() {
    // A non-empty _savingPath means a write is in progress, so only one runs at a time. Without a
    // texture there is nothing to write.
    if (!_savingPath.empty() || !_photoTexture) {
        return;
    }
    const std::string path = WexSDK::getInstance()->getCaptureImgPath();
    engine::logInfo("m_strCurrPath=%s", path.c_str());
    // A path the host could not take back, or one leaving the writable folder, is not written.
    if (path.empty() || path.size() > kMaxPhotoPath || engine::RenderTexture::resolveSavePath(path).empty()) {
        engine::logWarning("dress-up: no photo written to '%s'", path.c_str());
        return;
    }
    // Set before the write starts, so that onPhotoWritten clears it afterwards even if the
    // callback were to run at once.
    _savingPath = path;
    const std::weak_ptr<Form*> self = weakHandle();
    _photoTexture->saveToFile(path, engine::ImageFormat::Jpeg,
                              [self](engine::RenderTexture*, bool ok, const std::string& fullPath) {
                                  // The screen may be gone by now: then the result only ends here.
                                  if (auto* form = dynamic_cast<ActorAvatarForm*>(Form::fromHandle(self))) {
                                      form->onPhotoWritten(ok, fullPath);
                                  }
                              });
}

void ActorAvatarForm::onPhotoWritten(bool ok, const std::string& fullPath) {
    // Cleared on failure too, otherwise no later photo could be written.
    _savingPath.clear();
    if (!ok) {
        engine::logWarning("dress-up: the photo could not be written");
        return;
    }
    WexSDK* sdk = WexSDK::getInstance();
    // The host is told about the file before anything is done with it. Then one of three things
    // follows: share, else e-mail, else the photo is marked as saved.
    sdk->flushCapturePicture(fullPath);
    if (_shareRequested) {
        sdk->share("");
        _shareRequested = false;
    } else if (_emailRequested) {
        sdk->shareToEmail(fullPath);
        _emailRequested = false;
    } else {
        // Only a plain save gets here. After sharing or mailing, the save button still writes the
        // photo.
        _photoSaved = true;
    }
}
