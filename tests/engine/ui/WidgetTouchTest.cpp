/*
 * Sends touches through the director's dispatcher into a running scene and checks which widget
 * gets them and as what kind of event. The fixture sets up an empty 960 x 640 scene; tests add
 * panels that append their events to a vector owned by the test, then play Began, Moved and Ended
 * in that order. A touch is offered to what lies on top first, and whoever claims Began gets the
 * rest of it. Tests that loop over cases remove their widgets after each round, so that old ones
 * can't take the next touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetSearch.h"
#include "support/PixelProbe.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A running scene with widgets in it; touches go through the director's dispatcher.
class WidgetTouchTest : public testing::Test {
protected:
    // The reset comes first so that nothing from an earlier test is listening. Frame and design
    // size are equal, which leaves no scaling between window and scene.
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(960, 640);
        Director::getInstance()->setDesignResolutionSize(960, 640);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // The vectors of the test body are gone by now, while the panels still refer to them, so no
    // touch may be sent from here on.
    void TearDown() override { Director::getInstance()->reset(); }

    // A touch-enabled panel that records the kinds of events it receives.
    Panel* addPanel(Node* parent, Rect rect, std::vector<TouchEventType>& events, int z = 0) {
        Panel* panel = Panel::create();
        panel->setContentSize(rect.size);
        // A panel is anchored at its lower-left corner, so the rectangle's origin can be used as
        // the position unchanged.
        panel->setPosition(rect.origin);
        panel->setTouchEnabled(true);
        // Keeps a reference, so the vector must outlive the last touch sent to the panel. A later
        // call of addTouchEventListener replaces this callback instead of joining it; tests that
        // install their own have to record the events themselves.
        panel->addTouchEventListener([&events](Ref*, TouchEventType type) { events.push_back(type); });
        parent->addChild(panel, z);
        return panel;
    }

    void touch(TouchPhase phase, Vec2 point) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, point);
    }
    // A press and release at one point with no move between.
    void tap(Vec2 point) {
        touch(TouchPhase::Began, point);
        touch(TouchPhase::Ended, point);
    }

    Scene* scene = nullptr;
};

using Events = std::vector<TouchEventType>;
// These are the events a widget reports, as opposed to the TouchPhase values sent in. The two can
// differ: an Ended phase away from the widget is reported as Canceled.
constexpr auto Began = TouchEventType::Began;
constexpr auto Moved = TouchEventType::Moved;
constexpr auto Ended = TouchEventType::Ended;
constexpr auto Canceled = TouchEventType::Canceled;

} // namespace

// The panels overlap from 100 to 200 on both axes. At (150, 150) the one with the higher z takes
// the whole touch and the lower one hears nothing; at (50, 50) only the lower one is there.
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

// Once claimed, a touch stays with its widget wherever the finger goes, so the move to (300, 300)
// is still reported. Only the release is judged by place.
TEST_F(WidgetTouchTest, ReleaseOutsideIsCanceledAndMovesAreReportedWithPositions) {
    Events events;
    Panel* panel = addPanel(scene, Rect(0, 0, 100, 100), events);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Moved, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(events, (Events{Began, Moved, Canceled}));
    EXPECT_EQ(panel->getTouchBeganPosition(), Vec2(10, 10));
    // The end position is recorded for a canceled touch as well.
    EXPECT_EQ(panel->getTouchEndPosition(), Vec2(300, 300));
}

// A release counts as Ended if it falls on the widget's present area or on the area it had at
// Began. Either test alone would fail here: the first for a button that shrinks when pressed, the
// second for a piece that is dragged away.
TEST_F(WidgetTouchTest, EndedMeansReleasedOverTheWidgetAsItIsOrAsItWasWhenTouched) {
    struct Step {
        TouchPhase phase;
        Vec2 point;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the reactions below can't capture anything and get the
        // widget as a parameter.
        void (*react)(Widget* widget, TouchEventType type);
        std::vector<Step> steps;
        Events expected;
    };
    // Squashes on began to half size about its lower-left corner, as a press animation does.
    const auto squash = [](Widget* w, TouchEventType type) {
        if (type == Began) {
            w->setScale(0.5f);
        }
    };
    // Follows the finger, as a dragged piece does.
    const auto drag = [](Widget* w, TouchEventType type) {
        if (type == Moved) {
            w->setPosition(w->getTouchMovePosition() - Vec2(50, 50));
        }
    };
    const Case cases[] = {
        {"tap while squashed",
         squash,
         {{TouchPhase::Began, {80, 80}}, {TouchPhase::Ended, {80, 80}}},
         {Began, Ended}},
        {"jitter while squashed",
         squash,
         {{TouchPhase::Began, {80, 80}}, {TouchPhase::Moved, {82, 82}}, {TouchPhase::Ended, {82, 82}}},
         {Began, Moved, Ended}},
        {"slid off",
         squash,
         {{TouchPhase::Began, {80, 80}}, {TouchPhase::Moved, {300, 300}}, {TouchPhase::Ended, {300, 300}}},
         {Began, Moved, Canceled}},
        {"released away",
         squash,
         {{TouchPhase::Began, {80, 80}}, {TouchPhase::Ended, {300, 300}}},
         {Began, Canceled}},
        {"dragged along",
         drag,
         {{TouchPhase::Began, {50, 50}}, {TouchPhase::Moved, {400, 400}}, {TouchPhase::Ended, {400, 400}}},
         {Began, Moved, Ended}},
    };
    for (const Case& c : cases) {
        Events events;
        Panel* panel = addPanel(scene, Rect(0, 0, 100, 100), events);
        const auto react = c.react;
        // Takes the place of the recorder from addPanel, so each event is still stored once. It is
        // stored before the reaction changes the panel.
        panel->addTouchEventListener([&events, panel, react](Ref*, TouchEventType type) {
            events.push_back(type);
            react(panel, type);
        });
        for (const Step& step : c.steps) {
            touch(step.phase, step.point);
        }
        EXPECT_EQ(events, c.expected) << c.name;
        // The next case puts its panel in the same spot and must be the only one there.
        panel->removeFromParent();
    }
}

// A point has to be taken back through the parent's mirroring and scaling. World (450, 320)
// becomes x (450 - 500) / -2 = 25 and y 20 in the parent, inside the panel.
TEST_F(WidgetTouchTest, HitTestGoesThroughMirroredAndScaledParents) {
    Node* mirrored = Node::create();
    mirrored->setPosition(500, 300);
    mirrored->setScale(-2, 1);
    scene->addChild(mirrored);
    Events events;
    addPanel(mirrored, Rect(0, 0, 50, 50), events); // covers x 400..500 in the world
    // Would be a hit if the minus sign were lost, since the panel would then cover 500 to 600.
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
    // The panel itself stays visible; it is out of reach only because its parent is hidden.
    holder->setVisible(false);
    tap({50, 50});
    holder->setVisible(true);
    panel->setEnabled(false);
    tap({50, 50});
    EXPECT_TRUE(events.empty());
    // The closing tap at the same point succeeds, so the two before it failed because of the
    // widget's state and not because of the place.
    panel->setEnabled(true);
    tap({50, 50});
    EXPECT_EQ(events, (Events{Began, Ended}));
}

// A widget that can't be touched any more loses the touch in progress silently: no Moved, no Ended
// and no Canceled follows. Code that waits for an end event to clean up won't get one in this
// case.
TEST_F(WidgetTouchTest, MakingAWidgetUntouchableMidTouchEndsThatTouchForIt) {
    struct Case {
        const char* name;
        void (*stop)(Panel* panel, Panel* holder);
    };
    const Case cases[] = {
        {"untouchable", [](Panel* p, Panel*) { p->setTouchEnabled(false); }},
        {"disabled", [](Panel* p, Panel*) { p->setEnabled(false); }},
        {"hidden", [](Panel* p, Panel*) { p->setVisible(false); }},
        {"ancestor hidden", [](Panel*, Panel* h) { h->setVisible(false); }},
        {"ancestor disabled", [](Panel*, Panel* h) { h->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        Panel* holder = Panel::create();
        scene->addChild(holder);
        Events events;
        Panel* panel = addPanel(holder, Rect(0, 0, 100, 100), events);
        touch(TouchPhase::Began, {10, 10});
        // Comes between Began and Moved, so the widget already owns the touch when it is switched
        // off.
        c.stop(panel, holder);
        touch(TouchPhase::Moved, {20, 20});
        // Touchable again during the same touch: the touch does not come back.
        for (Panel* p : {panel, holder}) {
            // True for the panel and false for the holder, which is only a container and should
            // not take touches of its own.
            p->setTouchEnabled(p == panel);
            p->setEnabled(true);
            p->setVisible(true);
        }
        // Released inside the panel while it is touchable again. Only the lost claim keeps this
        // from being reported as Ended.
        touch(TouchPhase::Ended, {20, 20});
        EXPECT_EQ(events, (Events{Began})) << c.name;
        // The pressed look must not stay behind on a widget that never hears of the release.
        EXPECT_FALSE(panel->isHighlighted()) << c.name;
        holder->removeFromParent();
    }
}

// The touch counts as claimed as soon as the widget has been given Began, even if the callback
// then makes it untouchable. Otherwise the same press would fall through to what lies below.
TEST_F(WidgetTouchTest, AWidgetThatEndsItsTouchInItsBeganCallbackStillSwallowsIt) {
    int nodeTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the call and claims the touch in one expression; the result is true from the first
    // call on.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++nodeTouches > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    Events below, slot;
    addPanel(scene, Rect(0, 0, 100, 100), below, 1);
    Panel* top = addPanel(scene, Rect(0, 0, 100, 100), slot, 2);
    top->addTouchEventListener([&slot, top](Ref*, TouchEventType type) {
        slot.push_back(type);
        top->setTouchEnabled(false); // a locked slot: back home, untouchable meanwhile
    });
    tap({50, 50});
    // The Ended half of the tap finds the widget untouchable and is not reported.
    EXPECT_EQ(slot, (Events{Began}));
    EXPECT_TRUE(below.empty());
    EXPECT_EQ(nodeTouches, 0);
}

// With a scale of zero on either axis, its own or a parent's, the widget has no area and its
// transform can't be inverted. It must count as missed everywhere, and the panel below must get
// the tap.
TEST_F(WidgetTouchTest, AWidgetScaledToNothingTakesNoTouch) {
    struct Case {
        const char* name;
        Vec2 ownScale;
        Vec2 parentScale;
    };
    const Case cases[] = {
        {"scale 0", {0, 0}, {1, 1}},
        {"scale y 0", {1, 0}, {1, 1}},
        {"parent at scale 0", {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        Events below, flat;
        Panel* under = addPanel(scene, Rect(0, 0, 100, 100), below, 1);
        Node* parent = Node::create();
        parent->setScale(c.parentScale.x, c.parentScale.y);
        scene->addChild(parent, 2);
        // Popping in from scale 0, far from the point touched.
        Panel* popIn = addPanel(parent, Rect(500, 400, 100, 100), flat);
        popIn->setScale(c.ownScale.x, c.ownScale.y);
        tap({50, 50});
        EXPECT_TRUE(flat.empty()) << c.name;
        EXPECT_EQ(below, (Events{Began, Ended})) << c.name;
        // Asks the widget directly as well, apart from any ordering in the dispatcher.
        EXPECT_FALSE(popIn->hitTest({50, 50})) << c.name;
        under->removeFromParent();
        // Takes the popping widget along, since it is a child of this node.
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, WidgetsShareThePriorityOrderWithNodeListeners) {
    // An overlay at fixed priority -2 sees every touch first; a bar's own
    // listener (on the node holding the widget) and a node drawn below see
    // only the touches the widget does not claim.
    std::vector<std::string> seen;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Builds a listener that notes its name and then claims the touch or lets it pass on, as told.
    const auto record = [&seen](const std::string& who, bool claims) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The name is captured by value because the callback runs long after this call has
        // returned; the shared list is captured by reference.
        listener->onTouchBegan = [&seen, who, claims](Touch*, Event*) {
            seen.push_back(who);
            return claims;
        };
        return listener;
    };
    Node* background = Node::create();
    scene->addChild(background, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(record("background", true), background);
    Node* bar = Node::create();
    scene->addChild(bar, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(record("bar", false), bar);
    // A negative fixed priority puts the overlay ahead of the scene's listeners. It returns false,
    // so it sees the touch without stopping it.
    dispatcher->addEventListenerWithFixedPriority(record("overlay", false), -2);
    Events events;
    Panel* button = addPanel(bar, Rect(0, 0, 100, 100), events);
    // Replaces the recorder from addPanel, so the events vector stays empty and the order is read
    // from the shared list.
    button->addTouchEventListener([&](Ref*, TouchEventType type) {
        if (type == Began) {
            seen.push_back("widget");
        }
    });
    tap({50, 50});
    // The widget is asked before the listener on its own parent and claims the touch, so neither
    // bar nor background is reached.
    EXPECT_EQ(seen, (std::vector<std::string>{"overlay", "widget"}));
    seen.clear();
    tap({500, 500});
    // This point misses the widget. The bar passes the touch on and the background, lowest in the
    // scene, takes it.
    EXPECT_EQ(seen, (std::vector<std::string>{"overlay", "bar", "background"}));
}

// The large panel has neither picture nor colour set; being touch-enabled and on top is enough to
// block.
TEST_F(WidgetTouchTest, FullWindowPanelBlocksEverythingBelow) {
    Events button;
    addPanel(scene, Rect(100, 100, 50, 50), button, 1);
    Events blocker;
    addPanel(scene, Rect(0, 0, 960, 640), blocker, 2);
    tap({120, 120});
    EXPECT_TRUE(button.empty());
    EXPECT_EQ(blocker, (Events{Began, Ended}));
}

// The highlight follows the finger: it goes off when the finger leaves the button, before the
// release.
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

TEST_F(WidgetTouchTest, ButtonsOfALoadedLayoutReportTheirTagsFromTheFile) {
    // Both inner panels fill the window and hold a button at (300, 200). Only the hidden flag on
    // Panel_Video, not one on Btn_OK itself, decides which button is hit.
    Widget* root = LayoutLoader::loadFromText(R"({"root": {"kind": "Panel", "size": [960, 640], "children": [
      { "kind": "Panel", "name": "Panel_Dialog", "size": [960, 640], "children": [
        { "kind": "Button", "name": "Btn_Yes", "tag": 0, "position": [300, 200], "size": [100, 50] },
        { "kind": "Button", "name": "Btn_No", "tag": 1, "position": [600, 200], "size": [100, 50] } ] },
      { "kind": "Panel", "name": "Panel_Video", "visible": false, "size": [960, 640], "children": [
        { "kind": "Button", "name": "Btn_OK", "tag": 2, "position": [300, 200], "size": [100, 50] } ] }
    ]}})",
                                              "message box");
    scene->addChild(root);
    std::vector<int> tags;
    for (const char* name : {"Btn_Yes", "Btn_No", "Btn_OK"}) {
        findWidgetByName(root, name)->addTouchEventListener([&tags](Ref* sender, TouchEventType type) {
            if (type == Ended) {
                // The sender is the widget the listener was added to, which makes the static cast
                // valid.
                tags.push_back(static_cast<Widget*>(sender)->getTag());
            }
        });
    }
    tap({300, 200}); // Btn_OK lies above Btn_Yes but its panel is hidden
    tap({600, 200});
    // Lies between the two buttons, so no tag is added for it.
    tap({450, 200});
    EXPECT_EQ(tags, (std::vector<int>{0, 1}));
}

// A button with a pressed picture shows that one in place. A button without one moves its normal
// picture down and darkens it, so its top row is left empty.
TEST_F(WidgetTouchTest, PressedButtonShowsItsPressedPictureOrSinksAndDarkensWithoutOne) {
    const Color4B red{255, 0, 0, 255};
    const Color4B green{0, 255, 0, 255};
    // Both frames are a single colour, 4 x 8 = 32 pixels, so one pixel is enough to tell which one
    // was drawn.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(pixelprobe::textureFromPixels(4, 8, std::vector<Color4B>(32, red)),
                            Rect(0, 0, 4, 8)),
        "normal.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(pixelprobe::textureFromPixels(4, 8, std::vector<Color4B>(32, green)),
                            Rect(0, 0, 4, 8)),
        "pressed.png");
    struct Case {
        const char* name;
        const char* pressed;
        Color4B top, bottom;
    };
    const Color4B clear{0, 0, 0, 0};
    const Color4B darkRed{204, 0, 0, 255};
    for (const Case& c : {Case{"own pressed picture", "pressed.png", green, green},
                          Case{"no pressed picture", "", clear, darkRed}}) {
        Button* button = Button::create("normal.png", c.pressed, "", TextureResType::Plist);
        button->setAnchorPoint(Vec2());
        scene->addChild(button);
        // The touch is held while the button is drawn, since the pressed look ends with the
        // release.
        touch(TouchPhase::Began, {2, 4});
        RefPtr<Texture> target(Texture::createEmpty(4, 8));
        Renderer renderer(target.get(), Renderer::flipRows(8));
        button->visit(renderer, AffineTransform::identity());
        // rows counted from the top
        EXPECT_EQ(pixelprobe::pixelAt(*target, 0, 0), c.top) << c.name;
        // Row 7 is the lowest of eight and still covered after sinking. The darker red is 255 *
        // 0.8 = 204, with 2 allowed for rounding.
        EXPECT_TRUE(pixelprobe::colorNear(pixelprobe::pixelAt(*target, 0, 7), c.bottom, 2)) << c.name;
        // Ends this touch before the button goes, so the next case starts with a new one.
        touch(TouchPhase::Ended, {2, 4});
        button->removeFromParent();
    }
}
