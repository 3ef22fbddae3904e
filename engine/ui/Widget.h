#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine::ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

// Where a widget's picture comes from: an image file through the search
// paths, or a frame of a loaded sprite sheet.
enum class TextureResType { Local = 0, Plist = 1 };

// Base of every widget. A touch-enabled widget claims and swallows a touch
// that begins inside it while it, and every ancestor, is visible (and every
// widget ancestor enabled). It then sees every move and an end (released
// over it, as it is then or as it was when the touch began) or a cancel
// (released elsewhere, or aborted). Making it untouchable,
// disabled or hidden during a touch, or hiding or disabling an ancestor,
// ends that touch for it.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget takes no touch; buttons show their disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Only a look: a non-bright widget is drawn greyed; touches are unaffected.
    void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }
    bool isHighlighted() const { return _highlighted; }

    // Replaces the previous callback.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

    // World positions of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Whether a world point lies in the content rectangle, through every
    // transform of the ancestors.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This widget and all its ancestors are visible, its widget ancestors enabled.
    bool isReachable() const;

    // A copy of this widget and its widget children (names, tags, looks,
    // touch settings, callbacks and home text kept; actions and non-widget
    // children not copied).
    Widget* clone() const;

    void setVisible(bool visible) override;

protected:
    Widget() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

    virtual Widget* createCloneInstance() const;
    // Copies what a kind adds to the common properties.
    virtual void copySpecialProperties(const Widget* model);
    bool isGreyed() const { return !_bright; }

private:
    void copyProperties(const Widget* model);
    bool containsNodePoint(const Vec2& local) const;
    bool isReleasedOver(const Vec2& worldPoint) const;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void finishTouch(Touch* touch, TouchEventType type);
    void abortTouch();
    bool keepsTouch();
    void send(TouchEventType type);

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchActive = false;
    TouchCallback _touchCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    AffineTransform _touchBeganWorldToNode;
};

} // namespace engine::ui
