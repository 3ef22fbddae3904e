#include <gtest/gtest.h>

#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A running scene with widgets in it; touches go through the director's dispatcher.
class WidgetTouchTest : public testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(960, 640);
        Director::getInstance()->setDesignResolutionSize(960, 640);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // A touch-enabled panel that records the kinds of events it receives.
    Panel* addPanel(Node* parent, Rect rect, std::vector<TouchEventType>& events, int z = 0) {
        Panel* panel = Panel::create();
        panel->setContentSize(rect.size);
        panel->setPosition(rect.origin);
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([&events](Ref*, TouchEventType type) { events.push_back(type); });
        parent->addChild(panel, z);
        return panel;
    }

    void touch(TouchPhase phase, Vec2 point) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, point);
    }
    void tap(Vec2 point) {
        touch(TouchPhase::Began, point);
        touch(TouchPhase::Ended, point);
    }

    Scene* scene = nullptr;
};

using Events = std::vector<TouchEventType>;
constexpr auto Began = TouchEventType::Began;
constexpr auto Moved = TouchEventType::Moved;
constexpr auto Ended = TouchEventType::Ended;
constexpr auto Canceled = TouchEventType::Canceled;

} // namespace

TEST_F(WidgetTouchTest, TopMostOverlappingWidgetClaimsAndSwallows) {
    Events below, above;
    addPanel(scene, Rect(0, 0, 200, 200), below, 1);
    addPanel(scene, Rect(100, 100, 200, 200), above, 2);
    tap({150, 150});
    EXPECT_EQ(above, (Events{Began, Ended}));
    EXPECT_TRUE(below.empty());
    tap({50, 50});
    EXPECT_EQ(below, (Events{Began, Ended}));
}

TEST_F(WidgetTouchTest, ReleaseOutsideIsCanceledAndMovesAreReportedWithPositions) {
    Events events;
    Panel* panel = addPanel(scene, Rect(0, 0, 100, 100), events);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Moved, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(events, (Events{Began, Moved, Canceled}));
    EXPECT_EQ(panel->getTouchBeganPosition(), Vec2(10, 10));
    EXPECT_EQ(panel->getTouchEndPosition(), Vec2(300, 300));
}

TEST_F(WidgetTouchTest, HitTestGoesThroughMirroredAndScaledParents) {
    Node* mirrored = Node::create();
    mirrored->setPosition(500, 300);
    mirrored->setScale(-2, 1);
    scene->addChild(mirrored);
    Events events;
    addPanel(mirrored, Rect(0, 0, 50, 50), events); // covers x 400..500 in the world
    tap({520, 320});
    EXPECT_TRUE(events.empty());
    tap({450, 320});
    EXPECT_EQ(events, (Events{Began, Ended}));
}

TEST_F(WidgetTouchTest, HiddenAncestorOrDisabledWidgetTakesNoTouch) {
    Panel* holder = Panel::create();
    scene->addChild(holder);
    Events events;
    Panel* panel = addPanel(holder, Rect(0, 0, 100, 100), events);
    holder->setVisible(false);
    tap({50, 50});
    holder->setVisible(true);
    panel->setEnabled(false);
    tap({50, 50});
    EXPECT_TRUE(events.empty());
    panel->setEnabled(true);
    tap({50, 50});
    EXPECT_EQ(events, (Events{Began, Ended}));
}

TEST_F(WidgetTouchTest, MakingAWidgetUntouchableMidTouchEndsThatTouchForIt) {
    struct Case {
        const char* name;
        void (*stop)(Panel*);
    };
    const Case cases[] = {
        {"untouchable", [](Panel* p) { p->setTouchEnabled(false); }},
        {"disabled", [](Panel* p) { p->setEnabled(false); }},
        {"hidden", [](Panel* p) { p->setVisible(false); }},
    };
    for (const Case& c : cases) {
        Events events;
        Panel* panel = addPanel(scene, Rect(0, 0, 100, 100), events);
        touch(TouchPhase::Began, {10, 10});
        c.stop(panel);
        touch(TouchPhase::Moved, {20, 20});
        // Touchable again during the same touch: the touch does not come back.
        panel->setTouchEnabled(true);
        panel->setEnabled(true);
        panel->setVisible(true);
        touch(TouchPhase::Ended, {20, 20});
        EXPECT_EQ(events, (Events{Began})) << c.name;
        panel->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, WidgetsShareThePriorityOrderWithNodeListeners) {
    // A node listener on a node drawn below the widget sees only the touches
    // that the widget does not claim.
    Node* background = Node::create();
    scene->addChild(background, 0);
    int nodeTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++nodeTouches;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          background);
    Events events;
    addPanel(scene, Rect(0, 0, 100, 100), events, 1);
    tap({50, 50});
    EXPECT_EQ(nodeTouches, 0);
    tap({500, 500});
    EXPECT_EQ(nodeTouches, 1);
    EXPECT_EQ(events, (Events{Began, Ended}));
}

TEST_F(WidgetTouchTest, FullWindowPanelBlocksEverythingBelow) {
    Events button;
    addPanel(scene, Rect(100, 100, 50, 50), button, 1);
    Events blocker;
    addPanel(scene, Rect(0, 0, 960, 640), blocker, 2);
    tap({120, 120});
    EXPECT_TRUE(button.empty());
    EXPECT_EQ(blocker, (Events{Began, Ended}));
}

TEST_F(WidgetTouchTest, ButtonIsHighlightedWhileTheFingerIsOnIt) {
    Button* button = Button::create();
    button->setContentSize(Size(100, 40));
    button->setPosition(200, 200);
    scene->addChild(button);
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::Moved, {400, 400});
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::Ended, {400, 400});
    EXPECT_FALSE(button->isHighlighted());
}
