#pragma once

#include <functional>

#include "UI/Form.h"

class MessageList;

// What a message box's callback receives: the tag of the pressed button.
// Callers act on Yes and Video only; anything else counts as not confirmed.
enum AlertDialogButtonEnum : int {
    ALERT_BUTTON_YES = 0,
    ALERT_BUTTON_NO = 1,
    ALERT_BUTTON_VIDEO = 10,
};

enum AlertDialogMode : int {
    // A text with Yes and No (a question) or OK (a notice).
    ALERT_MODE_MESSAGE = 0,
    // A text with the Video button and a close button.
    ALERT_MODE_VIDEO = 1,
};

// The game's message box: a text of the message table and its buttons. It is
// built when it enters the running scene, reports the pressed button once at
// the end of its closing animation and then removes itself. A question may
// share the screen with a native ad placed below it.
class AlertDialog : public Form {
public:
    using Callback = std::function<void(AlertDialogButtonEnum)>;

    static constexpr int kMessageWatchVideo = 8;

    // The callback may be empty.
    static AlertDialog* createDialog(int msgId, bool confirm, Callback callback);
    static AlertDialog* createWatchVideoDialog(Callback callback);

    // Opens the box over the running scene, whatever scene it is.
    void show();

    void onEnter() override;
    void onTouchButtonCallback(engine::Ref* button, engine::ui::TouchEventType type);

    virtual int getMsgID() const { return _msgID; }
    virtual void setMsgID(int msgID) { _msgID = msgID; }
    virtual bool getIsConfirmButton() const { return _isConfirmButton; }
    virtual void setIsConfirmButton(bool confirm) { _isConfirmButton = confirm; }
    virtual const Callback& getCallback() const { return _callback; }
    virtual void setCallback(Callback callback) { _callback = std::move(callback); }
    virtual int getDialogMode() const { return _dialogMode; }
    virtual void setDialogMode(int mode) { _dialogMode = mode; }

    // The texts come from this table instead of the game's one.
    void setMessageList(const MessageList* messages) { _messages = messages; }

protected:
    AlertDialog();
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    static AlertDialog* create(int msgId, bool confirm, int mode, Callback callback);
    bool build();
    void buildMessageMode();
    void buildVideoMode();
    void showText(engine::ui::Widget* panel);
    void placeNativeAd();
    engine::ui::Widget* button(const char* name) const;
    void onTouchCloseCallback(engine::Ref* button, engine::ui::TouchEventType type);
    // The first release answers the box: every button stops taking touches.
    void lockButtons();
    void close(bool withCallback);

    int _msgID = 0;
    bool _isConfirmButton = false;
    Callback _callback;
    int _dialogMode = ALERT_MODE_MESSAGE;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _btnYes = nullptr;
    engine::ui::Widget* _btnNo = nullptr;
    engine::ui::Widget* _btnOK = nullptr;
    engine::ui::Widget* _btnVideo = nullptr;
    engine::ui::Widget* _btnClose = nullptr;
    int _btnIndex = ALERT_BUTTON_NO;
    bool _hasNativeAd = false;
    bool _built = false;
    const MessageList* _messages = nullptr;
};
