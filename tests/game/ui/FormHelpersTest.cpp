/*
 * Checks the timing and the end state of Form's shared helpers: pop-ins, pop-ups, press
 * animations, moving home, delayed calls and handles. Most of them start actions on a widget, so a
 * test calls the helper, looks at the immediate effect, steps frames until the actions are over
 * and looks again. Each test has a fresh form in a plain scene, and widgets are hung under it by
 * name because several helpers find their targets that way. Durations allow for the one frame an
 * action needs to get going.
 */
#include <string>

#include <gtest/gtest.h>

#include "DayTest.h"
#include "Framework/WexUtils.h"
#include "UI/Form.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

using engine::ui::Widget;

// One form in a plain running scene; everything on the built asset pack.
class FormHelpers : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
        form = Form::create(WINDOW_LINE);
        scene->addChild(form);
    }

    // Without a parent the widget goes under the form. The returned pointer does not own it, so
    // removing the widget from its parent may end its life.
    Widget* addWidget(const std::string& name, engine::Node* parent = nullptr) {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setContentSize({80, 80});
        (parent ? parent : form)->addChild(widget);
        return widget;
    }

    // Seconds of 1/60 s frames until the node has no running action.
    float secondsUntilStill(engine::Node* node) {
        // Time moves in whole frames, so the result can be off by about one; the callers therefore
        // compare with a tolerance of 1.5 frames.
        const double start = app().elapsed();
        app().stepUntil([node] { return node->getNumberOfRunningActions() == 0; });
        return static_cast<float>(app().elapsed() - start);
    }

    // Counts since the backend began recording, so tests compare it with an earlier reading where
    // the difference matters.
    int popupSounds() const {
        auto& audio =
            static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance()->getBackend());
        int count = 0;
        for (const auto& effect : audio.effects()) {
            count += effect.path.find("popup") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::Scene* scene = nullptr;
    Form* form = nullptr;
};

// The first step starts a frame after the call, so an action of d seconds
// is done d + one frame later.
constexpr float kFrame = testsupport::HeadlessApp::kFrameSeconds;

TEST_F(FormHelpers, PopInTakesThreeStepsOfItsSpeedAfterItsDelay) {
    struct Case {
        int speed;
        float steps;
    };
    // The three named speeds take 0.05, 0.1 and 0.15 s a step, three steps each. The unknown
    // values 5 and -1 are expected to behave like FORM_SHOW_NORMAL.
    for (const Case& c : {Case{FORM_SHOW_FAST, 0.15f}, Case{FORM_SHOW_NORMAL, 0.3f},
                          Case{FORM_SHOW_SLOW, 0.45f}, Case{5, 0.3f}, Case{-1, 0.3f}}) {
        Widget* node = addWidget("Pop");
        Form::delayShowNode(node, 0.2f, c.speed, false);
        EXPECT_EQ(node->getScaleX(), 0) << c.speed;
        app().advance(0.2f);
        // The delay has passed but the action began a frame late, so the node is still at 0. That
        // frame is what gets added to the remaining time below.
        EXPECT_EQ(node->getScaleX(), 0) << c.speed;
        EXPECT_NEAR(secondsUntilStill(node), c.steps + kFrame, 1.5f * kFrame) << c.speed;
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f) << c.speed;
        node->removeFromParent();
    }
}

TEST_F(FormHelpers, PopInWithBreathKeepsBreathingAfterwards) {
    Widget* node = addWidget("Breathing");
    Form::delayShowNode(node, 0, FORM_SHOW_NORMAL, true);
    app().advance(0.3f + 2 * kFrame);
    // The pop is over after 0.3 s, so the one action left is the breathing.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    app().advance(1.0f);
    EXPECT_NEAR(node->getScaleX(), 1.1f, 0.01f);
}

TEST_F(FormHelpers, RestoringPlacesAtOnceForNoTimeAndMovesForATime) {
    for (float t : {0.0f, -1.0f, 0.3f}) {
        Widget* node = addWidget("Dragged");
        // The home position is kept as text, written here in the form that restoreWidgetPosition
        // reads back.
        node->setHomeText(wex::WexUtils::pointToString({120, 80}));
        node->setPosition({500, 400});
        Form::restoreWidgetPosition(node, t);
        if (t <= 0) {
            EXPECT_EQ(node->getPosition(), engine::Vec2(120, 80)) << t;
            continue;
        }
        app().advance(0.15f + kFrame);
        // Half of the 0.3 s has gone, so x is midway between 500 and 120: 310. The other half is
        // measured next.
        EXPECT_NEAR(node->getPositionX(), 310, 8);
        EXPECT_NEAR(secondsUntilStill(node), 0.15f, 1.5f * kFrame);
        EXPECT_EQ(node->getPosition(), engine::Vec2(120, 80));
    }
}

TEST_F(FormHelpers, RestoreAndDisableGoesHomeOnTheNextFrameAndComesBackWhole) {
    Widget* node = addWidget("Sticker");
    node->setTouchEnabled(true);
    node->setHomeText(wex::WexUtils::pointToString({50, 60}));
    node->setPosition({300, 300});
    // Everything the helper is to put right is first put wrong: hidden, transparent, away from
    // home and with a tagged child attached.
    node->setVisible(false);
    node->setOpacity(0);
    node->addChild(engine::Node::create(), 0, Form::kRestoreRemovesTag);
    Form::restoreAndDisableWidget(node, 0);
    // Touch is cut off within the call, whereas the move waits for a frame even with a delay of 0.
    EXPECT_FALSE(node->isTouchEnabled());
    EXPECT_EQ(node->getPosition(), engine::Vec2(300, 300));
    app().step();
    EXPECT_EQ(node->getPosition(), engine::Vec2(50, 60));
    EXPECT_TRUE(node->isTouchEnabled());
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getChildByTag(Form::kRestoreRemovesTag), nullptr);
}

TEST_F(FormHelpers, AnEmptyHomeIsTheOrigin) {
    Widget* node = addWidget("Homeless");
    node->setPosition({300, 300});
    Form::restoreWidgetPosition(node, 0);
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
}

TEST_F(FormHelpers, DelayedCallLocksAWidgetUntilItRunsAndDiesWithItsActions) {
    Widget* widget = addWidget("Later");
    widget->setTouchEnabled(true);
    int calls = 0;
    Form::delayExecute(widget, 0.2f, [&] {
        // Checked inside the call, because the widget has to be unlocked before the callback runs
        // and not after it.
        EXPECT_TRUE(widget->isTouchEnabled());
        ++calls;
    });
    EXPECT_FALSE(widget->isTouchEnabled());
    app().advance(0.2f);
    // 0.2 s is not quite enough, again because of the late first frame; two more frames bring the
    // call.
    EXPECT_EQ(calls, 0);
    app().step(2);
    EXPECT_EQ(calls, 1);

    Form::delayExecute(form, 0.2f, [&] { ++calls; });
    // The delay is itself an action on the form, so stopping the actions cancels the call and
    // calls stays at 1.
    form->stopAllActions();
    app().advance(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormHelpers, PopUpOpensToItsScaleInTwoTenthsWithItsSound) {
    auto* panel = addWidget("Panel_Pop");
    Widget* dialog = addWidget("Img_Dialog", panel);
    const int sounds = popupSounds();
    form->showFormAction(form, "Panel_Pop", "Img_Dialog", 0.9f);
    EXPECT_EQ(dialog->getScaleX(), 0);
    EXPECT_EQ(popupSounds(), sounds + 1);
    EXPECT_NEAR(secondsUntilStill(dialog), 0.2f + kFrame, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(dialog->getScaleX(), 0.9f);

    // With no dialog to scale, the sound is still played.
    form->showFormAction(form, "Panel_Pop", "Img_Missing", 1);
    EXPECT_EQ(popupSounds(), sounds + 2);
}

TEST_F(FormHelpers, PopUpCloseCallsBackAfterThreeTenthsThenRemovesThePanelOrTheForm) {
    struct Case {
        bool removeForm;
    };
    // The case that keeps the form runs first, since the other one detaches it. By the second
    // round the first panel is gone, so the name Panel_Pop finds the new one.
    for (const Case& c : {Case{false}, Case{true}}) {
        Widget* panel = addWidget("Panel_Pop");
        Widget* dialog = addWidget("Img_Dialog", panel);
        // Held so that the parents can still be read after the removal, which could otherwise
        // destroy both objects.
        const engine::RefPtr<Widget> keptPanel(panel);
        const engine::RefPtr<Form> keptForm(form);
        double calledAt = -1;
        const double start = app().elapsed();
        form->closeFormAction(form, c.removeForm, "Panel_Pop", "Img_Dialog", [&](engine::Node* node) {
            EXPECT_EQ(node, dialog);
            calledAt = app().elapsed() - start;
        });
        EXPECT_FLOAT_EQ(dialog->getScaleX(), 0.8f);
        app().advance(0.5f);
        EXPECT_NEAR(calledAt, 0.3 + kFrame, 1.5 * kFrame) << c.removeForm;
        // Exactly one of the two is detached: the panel when the form stays, or the form with the
        // panel still inside it.
        EXPECT_EQ(panel->getParent() == nullptr, !c.removeForm);
        EXPECT_EQ(form->getParent() == nullptr, c.removeForm);
    }
}

TEST_F(FormHelpers, PopUpCloseWithoutItsDialogOnlyPlaysTheSound) {
    Widget* panel = addWidget("Panel_Pop");
    const int sounds = popupSounds();
    bool called = false;
    // Asks for the form to be removed, yet without the dialog neither removal nor callback takes
    // place.
    form->closeFormAction(form, true, "Panel_Pop", "Img_Missing", [&](engine::Node*) { called = true; });
    app().advance(0.5f);
    EXPECT_EQ(popupSounds(), sounds + 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(panel->getParent(), form);
    EXPECT_EQ(form->getParent(), scene);
}

TEST_F(FormHelpers, PressAnimationsEndAtScaleOneAndAttentionRepeats) {
    Widget* squashed = addWidget("Squash");
    Form::ButtonAction(squashed);
    EXPECT_NEAR(secondsUntilStill(squashed), 0.3f + kFrame, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(squashed->getScaleY(), 1.0f);

    Widget* pulsed = addWidget("Pulse");
    Form::ButtonAction2(pulsed);
    app().advance(0.1f + kFrame);
    // The swell peaks at 1.2 after 0.1 s and takes 0.2 s to settle.
    EXPECT_NEAR(pulsed->getScaleX(), 1.2f, 0.01f);
    EXPECT_NEAR(secondsUntilStill(pulsed), 0.2f, 1.5f * kFrame);

    Widget* elastic = addWidget("Elastic");
    bool opened = false;
    Form::elasticPanelAction(elastic, [&] { opened = true; });
    EXPECT_EQ(elastic->getScaleX(), 0);
    EXPECT_NEAR(secondsUntilStill(elastic), 0.3f + kFrame, 1.5f * kFrame);
    EXPECT_TRUE(opened);

    Widget* repeating = addWidget("Attention");
    Form::RepeatButtonAction(repeating);
    app().advance(3.0f);
    // Three seconds is ten times the length of the single press animations, so an action still
    // running means it repeats.
    EXPECT_EQ(repeating->getNumberOfRunningActions(), 1u);
}

TEST_F(FormHelpers, LookupAndHidingFindWidgetsByName) {
    Widget* panel = addWidget("Panel_Items");
    Widget* first = addWidget("Img_Item1", panel);
    Widget* second = addWidget("Img_Item2", panel);
    // The item sits under the panel, so the search has to go deeper than the form's own children.
    // A null root gives null.
    EXPECT_EQ(Form::getChildWidgetByName(form, "Img_Item2"), second);
    EXPECT_EQ(Form::getChildWidgetByName(nullptr, "Img_Item2"), nullptr);
    Form::hideSubWidgetByName(form, "Img_Item1");
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // Hides what is inside the panel and leaves the panel itself visible.
    Form::hideWidgetItem(panel);
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(FormHelpers, DelayedCallsThatRemoveTheirOwnFormRunToTheirEnd) {
    app().step(); // the scene is the form's only owner
    Widget* button = addWidget("Btn_Leave");
    std::weak_ptr<Form*> handle = form->weakHandle();
    int after = 0;
    // The button is inside the form, so this call removes the very tree whose action is running
    // it. self is a plain copy of the pointer and keeps nothing alive.
    Form::delayExecute(button, 0.2f, [&, self = form] {
        self->removeFromParent();
        after = self->getWindowID(); // handler code after the removal still reads its form
    });
    // Due 0.1 s after the form has been removed, so it must go down with the form's actions.
    Form::delayExecute(form, 0.3f, [] { ADD_FAILURE() << "a removed form's call ran"; });
    app().advance(0.5f);
    EXPECT_EQ(after, WINDOW_LINE);
    EXPECT_EQ(Form::fromHandle(handle), nullptr);
}

TEST_F(FormHelpers, AHandleReadsNullOnceItsFormIsGone) {
    app().step(); // the scene is the form's only owner
    // The handle is weak and does not prolong the form's life, which is why removal from the scene
    // is enough to make it read null.
    std::weak_ptr<Form*> handle = form->weakHandle();
    EXPECT_EQ(Form::fromHandle(handle), form);
    form->removeFromParent();
    EXPECT_EQ(Form::fromHandle(handle), nullptr);
}

} // namespace
