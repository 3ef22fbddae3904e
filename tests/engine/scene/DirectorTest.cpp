/*
 * Drives the director through scene changes, fades, stopped time and the mapping of window points.
 * Replacing, pushing and popping only file a request that the next app().step() carries out, so
 * the tests step before they look at the result. Journal scenes write their hooks in order to one
 * shared list, which is cleared after set-up so that only the change under test is compared. A
 * plain change lets the old scene exit before the new one enters, while a fade lets the two
 * overlap.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LifeJournal.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineTest.h"

using engine::Director;
using engine::Scene;

namespace {

using JournalScene = LifeJournal<Scene>;

class DirectorTest : public testsupport::EngineTest {
protected:
    Director& director() { return *Director::getInstance(); }
    // The scenes of a test get a pointer to this list, so the order of hooks across different
    // scenes can be compared.
    Journal journal;
};

TEST_F(DirectorTest, FirstSceneEntersAtOnce) {
    app().runScene(JournalScene::create("title", &journal));
    EXPECT_EQ(journal, (Journal{"title enter", "title entered"}));
    EXPECT_NE(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrameAndDestroysTheOldSceneAfterTheNewEnters) {
    app().runScene(JournalScene::create("old", &journal));
    journal.clear();
    JournalScene* next = JournalScene::create("new", &journal);
    director().replaceScene(next);
    // Until the frame runs, the old scene stays the running one and gets no hook, so code that
    // asks for a change can finish its work in it.
    EXPECT_NE(director().getRunningScene(), next);
    EXPECT_TRUE(journal.empty());
    app().step();
    EXPECT_EQ(director().getRunningScene(), next);
    // The old scene is destroyed last, so it is still alive while the new one enters.
    EXPECT_EQ(journal, (Journal{"old leaving", "old exit", "new enter", "new entered", "old destroyed"}));
}

TEST_F(DirectorTest, PushPausesTheCoveredSceneAndPopResumesItWithItsHooks) {
    JournalScene* below = JournalScene::create("below", &journal);
    app().runScene(below);
    int fired = 0;
    // Both ways of waiting are covered, an action here and a scheduled task below, each with a
    // delay of 0.1 s.
    below->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                              engine::CallFunc::create([&] { ++fired; })));
    below->scheduleOnce([&](float) { ++fired; }, 0.1f, "task");
    journal.clear();

    director().pushScene(JournalScene::create("above", &journal));
    app().step();
    // The list holds no destruction of the covered scene, because the stack keeps it for the later
    // pop.
    EXPECT_EQ(journal, (Journal{"below leaving", "below exit", "above enter", "above entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    // Two seconds are far more than the 0.1 s delays, so anything that was not paused would have
    // fired by now.
    app().advance(2);
    EXPECT_EQ(fired, 0) << "the covered scene is paused";
    // Scheduled while covered: waits too.
    below->scheduleOnce([&](float) { ++fired; }, 0.1f, "while covered");
    app().advance(1);
    EXPECT_EQ(fired, 0);

    journal.clear();
    director().popScene();
    app().step();
    EXPECT_EQ(journal,
              (Journal{"above leaving", "above exit", "below enter", "below entered", "above destroyed"}));
    EXPECT_EQ(director().getRunningScene(), below);
    app().advance(0.1f);
    // One more frame makes sure that delays ending right at the 0.1 s mark have passed. The three
    // counts are the action, the first task and the one scheduled while covered.
    app().step();
    EXPECT_EQ(fired, 3);
}

TEST_F(DirectorTest, ReplaceWorksOnTheTopOfTheStack) {
    JournalScene* host = JournalScene::create("host", &journal);
    app().runScene(host);
    director().pushScene(JournalScene::create("a", &journal));
    app().step();
    // Only the top of the stack is exchanged, so the host stays below and is what the pop comes
    // back to.
    director().replaceScene(JournalScene::create("b", &journal));
    app().step();
    journal.clear();
    director().popScene();
    app().step();
    EXPECT_EQ(director().getRunningScene(), host);
    EXPECT_EQ(journal, (Journal{"b leaving", "b exit", "host enter", "host entered", "b destroyed"}));
}

TEST_F(DirectorTest, PushWithAFadeKeepsTheCoveredSceneAndAPopDuringItEndsTheFadeFirst) {
    JournalScene* below = JournalScene::create("below", &journal);
    app().runScene(below);
    director().pushScene(engine::TransitionFade::create(1.0f, JournalScene::create("above", &journal)));
    // Ten frames are about a sixth of the one second fade, so the pop below is asked for in the
    // middle of it.
    app().step(10);
    journal.clear();
    director().popScene();
    app().step();
    // The first two entries finish the fade, and the rest belong to the pop. The hooks that opened
    // the fade were cleared above. The covered scene exits here but is not destroyed, as it was
    // pushed over and not replaced.
    EXPECT_EQ(journal, (Journal{"below exit", "above entered", "above leaving", "above exit", "below enter",
                                "below entered", "above destroyed"}));
    EXPECT_EQ(director().getRunningScene(), below);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(below->isRunning());
}

TEST_F(DirectorTest, SceneThatMovesOnWhenItEntersDoesSoAtTheNextFrame) {
    class Loading : public Scene {
    public:
        static Loading* create(int* entries) {
            auto* scene = initAndAutorelease(new Loading());
            // The pointer is set after creation, which is early enough because it is first used
            // when the scene enters.
            scene->_entries = entries;
            return scene;
        }
        void onEnter() override {
            Scene::onEnter();
            ++*_entries;
            // The request is made from inside the enter hook. If it took effect at once, each new
            // scene would enter and ask again without end; waiting for the frame gives one entry
            // per step.
            Director::getInstance()->replaceScene(Loading::create(_entries));
        }
        int* _entries = nullptr;
    };
    int entries = 0;
    app().runScene(Loading::create(&entries));
    EXPECT_EQ(entries, 1);
    app().step();
    EXPECT_EQ(entries, 2);
    app().step();
    EXPECT_EQ(entries, 3);
}

TEST_F(DirectorTest, PoppingTheLastSceneIsRefused) {
    JournalScene* only = JournalScene::create("only", &journal);
    app().runScene(only);
    // There is no scene below to go back to, so the request must leave the running scene as it is
    // and still running.
    director().popScene();
    app().step();
    EXPECT_EQ(director().getRunningScene(), only);
    EXPECT_TRUE(only->isRunning());
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtTheStartAndFinishesItAtTheEnd) {
    app().runScene(JournalScene::create("old", &journal));
    journal.clear();
    JournalScene* next = JournalScene::create("new", &journal);
    director().replaceScene(engine::TransitionFade::create(0.5f, next));
    // This frame starts the fade at progress 0: the old scene is told that it is leaving but has
    // not exited, and the new one has entered but not finished.
    app().step();
    EXPECT_EQ(journal, (Journal{"old leaving", "new enter"}));
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next) << "the incoming scene counts as running during the fade";
    // Two questions get different answers during a fade: the running scene is the incoming one,
    // while the scene to draw is the transition itself.
    EXPECT_EQ(director().getSceneToDraw(), director().getTransition());

    journal.clear();
    // A fade of 0.5 s takes 30 frames of 1/60 s, so 29 more leave it one frame short of its end
    // and no hook may run yet.
    app().step(29);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(director().getTransition()->getProgress(), 29.0f / 30, 1e-4f);
    app().step(1);
    EXPECT_EQ(journal, (Journal{"old exit", "new entered", "old destroyed"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getSceneToDraw(), next);
}

TEST_F(DirectorTest, AfterTransitionDelaysCountFromTheEndOfTheFade) {
    app().runScene(Scene::create());
    class Morning : public Scene {
    public:
        static Morning* create(double* firedAt) {
            auto* scene = initAndAutorelease(new Morning());
            scene->_firedAt = firedAt;
            return scene;
        }
        void onEnterTransitionDidFinish() override {
            Scene::onEnterTransitionDidFinish();
            // The delay starts in the hook that runs when the fade is over. Started in onEnter, it
            // would run from the start of the fade instead.
            scheduleOnce([this](float) { *_firedAt = Director::getInstance()->getElapsedTime(); }, 0.5f,
                         "morning");
        }
        double* _firedAt = nullptr;
    };
    double firedAt = -1;
    director().replaceScene(engine::TransitionFade::create(1.0f, Morning::create(&firedAt)));
    const double start = app().elapsed();
    app().advance(3);
    // The sum is 1 s of fade, 0.5 s of delay and one frame for the step that starts the change,
    // about 1.517 s after the request.
    EXPECT_NEAR(firedAt - start, 1.5 + 1.0 / 60, 1e-3);
}

TEST_F(DirectorTest, FadeProgressAndOverlay) {
    app().runScene(Scene::create());
    auto* fade = engine::TransitionFade::create(1.0f, Scene::create(), {255, 255, 255});
    director().replaceScene(fade);
    // The first frame starts the fade at progress 0, so the later steps count from here.
    app().step();
    EXPECT_FALSE(fade->isShowingInScene());
    EXPECT_EQ(fade->getOverlayOpacity(), 0);
    // At 15 of 60 frames the first half is half done, so the overlay is at about 255 / 2 and the
    // old scene is still the one shown.
    app().step(15);
    EXPECT_FALSE(fade->isShowingInScene());
    EXPECT_NEAR(fade->getOverlayOpacity(), 128, 1);
    // Frame 31 is one past the middle, so the scenes have been swapped and the overlay is on its
    // way down: 255 * 2 * (1 - 31 / 60) is about 247.
    app().step(16);
    EXPECT_TRUE(fade->isShowingInScene());
    EXPECT_NEAR(fade->getOverlayOpacity(), 247, 1);
    // Frame 45 mirrors frame 15, with the overlay at half strength again but over the new scene.
    app().step(14);
    EXPECT_NEAR(fade->getOverlayOpacity(), 128, 1);
    EXPECT_EQ(fade->getFadeColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(DirectorTest, InputIsBlockedDuringAFade) {
    Scene* first = Scene::create();
    app().runScene(first);
    int began = 0;
    int cancelled = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++began;
        // Returning true claims the touch, so that the listener can be told later that it was
        // cancelled.
        return true;
    };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { ++cancelled; };
    // A fixed priority ties the listener to no scene. It stays in place through the change, so a
    // touch it misses was held back by the fade.
    director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    app().touchBegan({10, 10});
    director().replaceScene(engine::TransitionFade::create(0.5f, Scene::create()));
    app().step();
    EXPECT_EQ(cancelled, 1) << "the touch in progress is cancelled";
    app().tap({10, 10});
    // The single count comes from the touch before the fade; the tap during the fade adds nothing.
    EXPECT_EQ(began, 1);
    // This is the full length of the fade, so the next tap comes after its end and gets through.
    app().advance(0.5f);
    app().tap({10, 10});
    EXPECT_EQ(began, 2);
}

TEST_F(DirectorTest, ChangeAskedDuringAFadeEndsTheFadeFirst) {
    app().runScene(JournalScene::create("a", &journal));
    director().replaceScene(engine::TransitionFade::create(1.0f, JournalScene::create("b", &journal)));
    app().step(10);
    journal.clear();
    director().replaceScene(JournalScene::create("c", &journal));
    app().step();
    // The first three entries bring the running fade to its end, which destroys the scene it
    // replaced. Only then does the change to the third scene run, as a plain one from the second.
    EXPECT_EQ(journal, (Journal{"a exit", "b entered", "a destroyed", "b leaving", "b exit", "c enter",
                                "c entered", "b destroyed"}));
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, StoppedTimeIsNotCounted) {
    Scene* scene = Scene::create();
    app().runScene(scene);
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 1.0f, "second");
    // The main loop is given its times by hand, so the test decides how long each frame is. This
    // first one only sets the starting point.
    director().mainLoopAt(100.0);
    director().mainLoopAt(100.5);
    director().stopAnimation();
    director().mainLoopAt(200.0); // nothing runs while stopped
    director().startAnimation();
    director().mainLoopAt(300.0); // the first frame after a start has no length
    EXPECT_EQ(fired, 0);
    // The counted time is 0.5 s before the stop and 0.4 s after the restart, 0.9 s in all, so the
    // one second task must still wait. The next frame brings it to 1.1 s and the task fires once.
    director().mainLoopAt(300.4);
    EXPECT_EQ(fired, 0);
    director().mainLoopAt(300.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    // Null is tried both before there is a scene and after, as the two cases start from different
    // states: the first must stay empty and the second must keep its one scene.
    director().runWithScene(nullptr);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    app().runScene(Scene::create());
    director().replaceScene(nullptr);
    director().pushScene(nullptr);
    app().step();
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    // A fade without a scene to lead to is not created, so the caller gets null back.
    EXPECT_EQ(engine::TransitionFade::create(1, nullptr), nullptr);
}

TEST_F(DirectorTest, FrameRendererGetsTheSceneToDrawOncePerFrame) {
    std::vector<Scene*> drawn;
    director().setFrameRenderer([&](Scene& scene) { drawn.push_back(&scene); });
    Scene* scene = Scene::create();
    app().runScene(scene);
    app().step(2);
    // Two steps give exactly two entries, so starting the scene does not draw by itself.
    EXPECT_EQ(drawn, (std::vector<Scene*>{scene, scene}));
}

// --- Window and design resolution ---------------------------------------

class DesignResolutionTest : public testsupport::EngineTest {
protected:
    // Only the frame size is given. The design size stays unset, which makes the window size fall
    // back to the frame size.
    testsupport::HeadlessApp::Options options() const override { return {{1280, 720}, {}}; }
};

TEST_F(DesignResolutionTest, WindowSizeIsTheFrameSizeUntilTheDesignSizeIsSet) {
    Director& director = *Director::getInstance();
    EXPECT_EQ(director.getWinSize(), engine::Size(1280, 720));
    // The width is 640 * 1280 / 720, so the design size has the same aspect as the frame.
    director.setDesignResolutionSize(1137.7778f, 640);
    EXPECT_EQ(director.getWinSize(), engine::Size(1137.7778f, 640));
    EXPECT_EQ(director.getFrameSize(), engine::Size(1280, 720));
    Scene* scene = Scene::create();
    // The scene is made after the design size is set and takes its content size from it, not from
    // the frame.
    EXPECT_EQ(scene->getContentSize(), engine::Size(1137.7778f, 640));
}

// Pairs a point in the frame, with y counted down from the top, with the design point it must map
// to, with y counted up from the bottom.
struct ShowAllCase {
    engine::Size frame;
    engine::Size design;
    engine::Vec2 framePoint;
    engine::Vec2 designPoint;
};

class ShowAllTest : public testing::TestWithParam<ShowAllCase> {};

TEST_P(ShowAllTest, FramePointsMapToDesignPoints) {
    const ShowAllCase& c = GetParam();
    // Each case builds its own app because the sizes are given when the app is made.
    testsupport::HeadlessApp app({c.frame, c.design});
    const engine::Vec2 mapped = Director::getInstance()->convertFramePointToDesign(c.framePoint);
    EXPECT_NEAR(mapped.x, c.designPoint.x, 1e-3f);
    EXPECT_NEAR(mapped.y, c.designPoint.y, 1e-3f);
}

// The scale is the smaller of the two ratios, and what is left over is split into two equal bars.
// For a 960 by 960 frame it is min(1, 1.5) = 1, with bars of (960 - 640) / 2 = 160, so frame y 160
// is the top of the design, 640. Points inside a bar map to values outside the design area, such
// as a negative x.
INSTANTIATE_TEST_SUITE_P(Frames, ShowAllTest,
                         testing::Values(
                             // Same aspect: a uniform scale, y flipped.
                             ShowAllCase{{1920, 1280}, {960, 640}, {0, 0}, {0, 640}},
                             ShowAllCase{{1920, 1280}, {960, 640}, {1920, 1280}, {960, 0}},
                             // Wider frame: bars left and right (100 px each at scale 1.125).
                             ShowAllCase{{1280, 720}, {960, 640}, {100, 720}, {0, 0}},
                             ShowAllCase{{1280, 720}, {960, 640}, {640, 360}, {480, 320}},
                             ShowAllCase{{1280, 720}, {960, 640}, {0, 360}, {-88.8889f, 320}},
                             // Taller frame: bars above and below.
                             ShowAllCase{{960, 960}, {960, 640}, {480, 160}, {480, 640}},
                             ShowAllCase{{960, 960}, {960, 640}, {480, 800}, {480, 0}}));

TEST(DesignTouchTest, TouchesArriveInDesignCoordinates) {
    testsupport::HeadlessApp app({{1280, 720}, {960, 640}});
    Scene* scene = Scene::create();
    app.runScene(scene);
    engine::Vec2 seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        seen = touch->getLocation();
        // The touch is not claimed, as only the place where it begins matters in this part.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    app.frameTouch(engine::TouchPhase::Began, {640, 360});
    EXPECT_NEAR(seen.x, 480, 1e-3f);
    EXPECT_NEAR(seen.y, 320, 1e-3f);
    // The first touch is ended before another begins, so that the next one starts as a new touch.
    app.frameTouch(engine::TouchPhase::Ended, {640, 360});

    // A touch that begins in a bar never reaches the game.
    seen = {-1, -1};
    // The bars are 100 wide here, so x 50 lies inside the left one. Had the touch been delivered,
    // the location would be about -44 and not the -1 set as a mark.
    app.frameTouch(engine::TouchPhase::Began, {50, 360});
    EXPECT_EQ(seen, engine::Vec2(-1, -1));
    // One that begins inside and moves into a bar is followed there.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Moves are followed for a claimed touch, which is why the began callback was changed to
    // return true first.
    listener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) { seen = touch->getLocation(); };
    app.frameTouch(engine::TouchPhase::Began, {640, 360});
    app.frameTouch(engine::TouchPhase::Moved, {0, 360});
    // The location is not clamped to the design area: (0 - 100) / 1.125 is about -88.89.
    EXPECT_NEAR(seen.x, -88.8889f, 1e-3f);
}

} // namespace
