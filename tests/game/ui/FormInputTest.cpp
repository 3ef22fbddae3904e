/*
 * Presses keys and taps a button on forms placed in a bare scene, then checks which form reacted
 * and when. The fixture puts one step form at z 1 and counts the go-back posts, so backRequests
 * shows whether a key got down to that form. Tests stack other forms above it and run frames by
 * hand, because closing and button actions take effect over game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdJournalHost.h"
#include "DayTest.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "UI/Form.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ui::Widget;

// A pop-up whose close removes it, as the order pop-up's does.
class ClosingPopup : public Form {
public:
    static ClosingPopup* create() { return engine::createObject<ClosingPopup>(); }
    ClosingPopup() : Form(WINDOW_SELECT_CLOTH) {}
    void closeForm(engine::Ref*) override {
        // Counted before the removal, since leaving the parent can drop the last reference to the
        // pop-up.
        ++closes;
        removeFromParent();
    }
    int closes = 0;
};

class FormInput : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
        step = Form::create(WINDOW_CHECK_OUT);
        scene->addChild(step, 1);
        // The scene is the key of this registration, and TearDown removes the handler by the same
        // key.
        engine::NotificationCenter::getInstance()->addObserver(
            scene, [this](engine::Ref*) { ++backRequests; }, ENotify_Finish_GoBackMenu);
    }
    void TearDown() override {
        // The handler captures the fixture and the center is shared, so it has to go before the
        // fixture does.
        engine::NotificationCenter::getInstance()->removeAllObservers(scene);
        DayTest::TearDown();
    }

    engine::Scene* scene = nullptr;
    Form* step = nullptr;
    int backRequests = 0;
};

TEST_F(FormInput, TheBackKeyReachesOnlyTheTopMostFormUntilItCloses) {
    ClosingPopup* popup = ClosingPopup::create();
    // Holds the pop-up past its own close, so that closes can still be read once it has left the
    // scene.
    const engine::RefPtr<ClosingPopup> kept(popup);
    scene->addChild(popup, 10);
    app().pressBack();
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(backRequests, 0);
    app().step();
    app().pressBack();
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(backRequests, 1);
}

TEST_F(FormInput, FormsWithoutKeyboardHandlingLetTheBackKeyThrough) {
    struct Overlay : Form {
        // Switched off in the constructor, so the form already lets keys through when it is added.
        Overlay() : Form(WINDOW_UI_GUIDE) { _keyboardEnabled = false; }
    };
    scene->addChild(engine::createObject<Overlay>(), 2);
    app().pressBack();
    EXPECT_EQ(backRequests, 1);
    // Screens without a back action still take the key from those below.
    scene->addChild(Form::create(WINDOW_VIDEO_REWARD), 10);
    app().pressBack();
    EXPECT_EQ(backRequests, 1);
}

TEST_F(FormInput, TheBackKeyOnTheLoadingAndTitleScreensLeavesTheGameAndIsLogged) {
    std::vector<std::string> calls;
    // The host writes into a vector local to this test, so another host replaces it before the
    // vector goes. The log sink below captures its vector by reference and is put back for the
    // same reason.
    WexSDK::getInstance()->setHost(std::make_unique<AdJournalHost>(&calls));
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    for (WINDOW_ID id : {WINDOW_LOADING, WINDOW_HOME}) {
        Form* screen = Form::create(id);
        scene->addChild(screen, 10);
        app().pressBack();
        screen->removeFromParent();
    }
    engine::setLogSink(std::move(previous));
    WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
    // One exit for each of the two screens. The step form below posts nothing, because the screen
    // at z 10 takes the key.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "exit"), 2);
    EXPECT_EQ(backRequests, 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Form::onKeyReleased   _ID=1"), lines.end());
}

TEST_F(FormInput, OtherKeysDoNothing) {
    app().keyPressed(engine::KeyCode::Enter);
    app().keyReleased(engine::KeyCode::Enter);
    EXPECT_EQ(backRequests, 0);
}

TEST_F(FormInput, AButtonActsTwoTenthsAfterItsReleaseAndCannotBePressedAgainForHalfASecond) {
    Widget* button = Widget::create();
    button->setName("Btn_Next");
    button->setContentSize({100, 60});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({480, 320});
    button->setTouchEnabled(true);
    step->addChild(button);
    int actions = 0;
    step->addButtonListener(button, [&] { ++actions; });

    Widget* found = Form::getChildWidgetByName(step, "Btn_Next");
    app().tapNode(found);
    app().step(3);
    EXPECT_NE(found->getScaleX(), 1.0f); // the press squash runs
    EXPECT_EQ(actions, 0);
    // Times from the first tap, leaving out single frames: the second tap comes at 0.1 s, the
    // count is 1 at 0.25 s and still 1 at 0.45 s, although the second tap would have acted by 0.3
    // s. The third tap at 0.55 s is past the half second and counts.
    app().advance(0.1f);
    app().tapNode(found);
    app().advance(0.15f);
    EXPECT_EQ(actions, 1);
    app().advance(0.2f);
    EXPECT_EQ(actions, 1);
    app().advance(0.1f);
    app().tapNode(found);
    app().advance(0.3f);
    EXPECT_EQ(actions, 2);
}

} // namespace
