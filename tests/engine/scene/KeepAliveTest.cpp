// Handlers that remove their own screen, the screen's last reference
// included, return into live objects (the address sanitizer checks it).
#include <string>

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

namespace {

// A screen that knows whether it still exists when its handler returns.
class Screen : public engine::Layer {
public:
    // The flag belongs to the caller and must outlive the screen, because the destructor writes
    // through the pointer without a null check. It is set here, before any other code can release
    // the screen.
    static Screen* create(bool* destroyed) {
        Screen* screen = initAndAutorelease(new Screen());
        screen->_destroyed = destroyed;
        return screen;
    }
    ~Screen() override { *_destroyed = true; }

    // Removes itself, then reads its own members as handler code does.
    void leave() {
        removeFromParentAndCleanup(true);
        // The scene has let go by now, so this read and the count below are valid only while the
        // engine code that called the handler still holds the screen.
        _nameAfterLeaving = getName();
        leaveCount += 1;
    }
    int leaveCount = 0;

private:
    bool* _destroyed = nullptr;
    std::string _nameAfterLeaving;
};

// Puts one screen into a running scene for each test. A test makes some engine callback call
// leave() and then checks the destroyed flag: the screen must outlive the callback, yet be gone
// once the engine has finished with it.
class KeepAliveTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
        screen = Screen::create(&destroyed);
        scene->addChild(screen);
        app().step(); // the pool no longer holds the screen: the scene is its only owner
    }

    engine::Scene* scene = nullptr;
    Screen* screen = nullptr;
    bool destroyed = false;
};

TEST_F(KeepAliveTest, AButtonThatRemovesItsScreenFinishesItsTouch) {
    auto* button = engine::ui::Widget::create();
    button->setContentSize({100, 100});
    button->setTouchEnabled(true);
    // The lambda captures the fixture, not the screen, so its own captures stay valid whatever
    // happens to the screen.
    button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            screen->leave();
            // The button is a child of the screen just removed, so it too must be kept alive until
            // the touch handler returns.
            EXPECT_EQ(static_cast<engine::ui::Widget*>(sender)->getContentSize().width, 100);
        }
    });
    screen->addChild(button);
    app().tap({50, 50});
    EXPECT_TRUE(destroyed);
}

TEST_F(KeepAliveTest, ADelayedCallOnAWidgetThatRemovesItsScreenReturnsIntoLiveObjects) {
    auto* widget = engine::ui::Widget::create();
    screen->addChild(widget);
    // The last step must not run: removal with cleanup cancels the sequence from inside its own
    // second step. The 0.5 s advance is well past the 0.2 s delay, so a surviving sequence would
    // have had time to reach it.
    widget->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { screen->leave(); }),
        engine::CallFunc::create([] { ADD_FAILURE() << "ran after removal"; })));
    app().advance(0.5f);
    EXPECT_TRUE(destroyed);
}

TEST_F(KeepAliveTest, TheBackKeyHandlerMayRemoveItsScreen) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode, engine::Event*) { screen->leave(); };
    // The listener is tied to the screen, so the handler removes the node its own listener depends
    // on while the key event is still being dispatched.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  screen);
    app().pressBack();
    EXPECT_TRUE(destroyed);
}

TEST_F(KeepAliveTest, ANotificationHandlerMayRemoveItsScreen) {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        screen, [this](engine::Ref*) { screen->leave(); }, "Leave");
    // No frame is stepped before the check below, so the handler runs inside this call and the
    // screen is gone by the time it returns.
    center->postNotification("Leave");
    EXPECT_TRUE(destroyed);
}

} // namespace
