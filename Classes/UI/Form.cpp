/*
 * Gives every screen its shared behaviour: an id that decides what the back key does, hooks with
 * empty defaults, null-tolerant widget lookups and the common button response. The back key is
 * switched on when the form enters the running scene and off when it leaves. Delayed code can hold
 * a weak handle instead of a pointer and ask for the form again when it runs.
 */
#include "UI/Form.h"

#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetSearch.h"

using engine::Node;
using engine::ui::Widget;

Form* Form::create(WINDOW_ID id) {
    return engine::createObject<Form>(id);
}

// The form itself owns the shared pointer behind its handles, so they expire when it is destroyed.
// Creating any form also hides the banner; a screen that wants one calls showBanner afterwards.
Form::Form(WINDOW_ID id) : _ID(id), _self(std::make_shared<Form*>(this)) {
    WexSDK::getInstance()->hideBannerAD();
}

Form::~Form() {
    _ownerForm = nullptr;
}

// Subclasses call this before laying anything out, because _winSize is not filled until here.
bool Form::init() {
    if (!Layer::init()) {
        return false;
    }
    _winSize = engine::Director::getInstance()->getWinSize();
    return true;
}

// The result does not keep the form alive: use it at once and do not store it.
Form* Form::fromHandle(const std::weak_ptr<Form*>& handle) {
    const std::shared_ptr<Form*> alive = handle.lock();
    return alive ? *alive : nullptr;
}

Form* Form::getOwnerForm() {
    return _ownerForm;
}

void Form::setOwnerForm(Form* owner) {
    _ownerForm = owner;
}

Node* Form::getPictureRender() {
    return nullptr;
}

void Form::finishVideoWatch(const std::string&) {}

void Form::refresh(engine::Ref*) {}

void Form::closeForm(engine::Ref*) {}

void Form::setSubWindowCallback(SubWindowCallback callback) {
    _subWindowCallback = std::move(callback);
}

void Form::onEnter() {
    Layer::onEnter();
    // _keyboardEnabled is read again in onExit, so it should keep its value while the form is in
    // the scene; otherwise the two switches do not match.
    if (_keyboardEnabled) {
        setKeyboardEnabled(true);
    }
}

void Form::onExit() {
    Layer::onExit();
    if (_keyboardEnabled) {
        setKeyboardEnabled(false);
    }
}

void Form::onKeyPressed(engine::KeyCode, engine::Event*) {}

void Form::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    engine::logDebug("Form::onKeyReleased   _ID=%d", static_cast<int>(_ID));
    if (code != engine::KeyCode::Back) {
        return;
    }
    // Stopped even for ids that handleBackKey ignores: an open alert dialog consumes the key, and
    // listeners after it do not receive it.
    if (event) {
        event->stopPropagation();
    }
    handleBackKey();
}

void Form::handleBackKey() {
    switch (_ID) {
    case WINDOW_HALL:
    case WINDOW_SEWING:
    case WINDOW_MEASUREMENT:
    case WINDOW_LINE:
    case WINDOW_IRONING:
    case WINDOW_DECORATION:
    case WINDOW_CHECK_OUT:
    case WINDOW_ACTOR_AVATAR:
        engine::NotificationCenter::getInstance()->postNotification(ENotify_Finish_GoBackMenu);
        break;
    case WINDOW_UNLOCK:
    case WINDOW_BUY_SUCCESS:
    case WINDOW_SELECT_CLOTH:
    case WINDOW_STATISTICS:
        // closeForm is empty in this class, so the key closes such a window only through an
        // override.
        closeForm(nullptr);
        break;
    case WINDOW_LOADING:
    case WINDOW_HOME:
        WexSDK::getInstance()->ExitGame();
        break;
    default:
        break;
    }
}

void Form::hideBanner() {
    WexSDK::getInstance()->hideBannerAD();
}

void Form::showBanner() {
    WexSDK::getInstance()->showBannerAD();
}

void Form::showPopAD() {
    WexSDK::getInstance()->showPopAD();
}

Widget* Form::getChildWidgetByName(Node* root, const std::string& name) {
    // Null in gives null out, so a lookup can be chained on the result of another without a check
    // between them.
    return root ? engine::ui::findWidgetByName(root, name) : nullptr;
}

void Form::hideSubWidgetByName(Node* root, const std::string& name) {
    if (Widget* widget = getChildWidgetByName(root, name)) {
        widget->setVisible(false);
    }
}

void Form::hideWidgetItem(Node* widget) {
    if (!widget) {
        return;
    }
    for (Node* child : widget->getChildren()) {
        child->setVisible(false);
    }
}

void Form::addButtonListener(Widget* button, std::function<void()> action) {
    if (!button) {
        return;
    }
    button->addTouchEventListener([this, action](engine::Ref* sender, engine::ui::TouchEventType type) {
        auto* widget = static_cast<Widget*>(sender);
        if (type == engine::ui::TouchEventType::Began) {
            ButtonAction(widget);
            SoundManage::getInstance()->playSound(kClickSound, false, false);
        } else if (type == engine::ui::TouchEventType::Ended) {
            // The button is locked for 0.5 s while the action starts after 0.2 s, so a quick
            // second tap cannot queue it twice. The action is delayed on the form, not the button,
            // so stopping the button's own actions does not cancel it.
            delayEnableWidget(widget, kButtonLockSeconds);
            delayExecute(this, kButtonActionDelay, action);
        }
    });
}
