/*
 * Drives the mouse-hitting game through taps, back-key presses and simulated time to check what
 * the shared base layer does when a game is paused, resumed, restarted, quit or ended. The fixture
 * opens game 0 with a fixed random seed and runs it for 3 seconds, so each test starts in a game
 * under way. Tests act first and then step the app, because key presses and scene changes may need
 * a frame or more before their effect shows. Sound volumes, the ad records and the host's input
 * counters are read as evidence beside the layer's own state.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "../ui/WindowShapeFixture.h"
#include "MiniGameFixture.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "support/PixelProbe.h"

using minitest::MiniGameTest;

namespace {

class BaseLayerTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The seed must be set before startGame, so that the random draws of the game repeat from
        // run to run.
        std::srand(7);
        startGame(0);
        layer = game<MiniHitMouseScene>();
        ASSERT_NE(layer, nullptr);
        app().advance(3.0f);
    }

    MiniHitMouseScene* layer = nullptr;
};

TEST_F(BaseLayerTest, BackKeyPausesAndTheBackKeyOfThePausedGameResumesIt) {
    app().pressBack();
    app().step();
    EXPECT_EQ(layer->getState(), MiniBaseLayer::kPausedState);
    ASSERT_NE(widget("Img_Title"), nullptr);
    const int time = layer->getTimeLeft();
    app().advance(3.0f);
    EXPECT_EQ(layer->getTimeLeft(), time);
    // The game's own touch listener is paused with it.
    app().tap(engine::Vec2(300, layer->getLaneCentre(2)));
    EXPECT_EQ(layer->getStruckLane(), -1);

    // The same key now has to reach the open panel and not pause again, which the vanished title
    // confirms.
    app().pressBack();
    app().step();
    EXPECT_EQ(layer->getState(), MiniBaseLayer::kPlaying);
    EXPECT_EQ(widget("Img_Title"), nullptr);
    // The extra 0.05 s lets one clock tick fall inside the stretch, while the 3 seconds spent
    // paused must not be charged afterwards.
    app().advance(1.05f);
    EXPECT_EQ(layer->getTimeLeft(), time - 1);
    EXPECT_EQ(hostKeyCount, 0);
    EXPECT_EQ(hostTouchCount, 0);
}

// Volumes are saved on pausing and set to 0. A second pause that saved them again would store 0
// over 0.8 and 0.6, and the game would stay silent after resuming.
TEST_F(BaseLayerTest, PausingTwiceRestoresTheVolumesOnResume) {
    auto* audioEngine = engine::AudioEngine::getInstance();
    // Two different values, neither of them 1, show that the volumes are restored separately and
    // not reset to a default.
    audioEngine->setBackgroundMusicVolume(0.8f);
    audioEngine->setEffectsVolume(0.6f);
    const int sounds = effectCount("button");
    tapWidget("Button_Pause");
    app().step();
    EXPECT_FLOAT_EQ(audioEngine->getBackgroundMusicVolume(), 0);
    // The close button only covers the pause button after its pop-in.
    tapWidget("Button_Pause");
    app().step();
    // Two more button sounds prove that the second tap did reach the pause button, so the layer
    // really was asked to pause twice.
    EXPECT_EQ(effectCount("button"), sounds + 2);
    app().advance(1.2f);
    tapWidget("Button_Close");
    app().step();
    EXPECT_EQ(layer->getState(), MiniBaseLayer::kPlaying);
    EXPECT_FLOAT_EQ(audioEngine->getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audioEngine->getEffectsVolume(), 0.6f);
}

TEST_F(BaseLayerTest, QuittingWhilePausedRestoresTheVolumes) {
    tapWidget("Button_Pause");
    app().advance(1.0f);
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_NE(runningScene()->findDescendantByName("Image_Loading"), nullptr);
}

TEST_F(BaseLayerTest, CloseButtonCoversThePauseButton) {
    // The pause button is measured before the panel opens, and the close button after 1.2 s, when
    // its pop-in has ended and its position is final.
    const engine::Vec2 pause = testsupport::HeadlessApp::worldCentre(widget("Button_Pause"));
    tapWidget("Button_Pause");
    app().advance(1.2f);
    const engine::Vec2 close = testsupport::HeadlessApp::worldCentre(widget("Button_Close"));
    EXPECT_NEAR(close.x, pause.x, 0.5f);
    EXPECT_NEAR(close.y, pause.y, 0.5f);
}

TEST_F(BaseLayerTest, NativeAdSlotsOpenHalfASecondAfterThePanel) {
    adLoaded = true;
    const int hides = adHides;
    tapWidget("Button_Pause");
    // The checks at 0.4 s and 0.6 s lie on either side of the half second, so an ad opened with
    // the panel or much later fails.
    app().advance(0.4f);
    EXPECT_TRUE(adRects.empty());
    app().advance(0.2f);
    ASSERT_EQ(adRects.size(), 1u);
    // With an ad showing, the upper board moves up to the height of the lower one; without an ad
    // it stays at 300.
    EXPECT_FLOAT_EQ(widget("Panel_Board_Top")->getPositionY(),
                    widget("Panel_Board")->getContentSize().height);
    // Closing the panel must hide the ad within the key press itself, as no frame is stepped
    // before the count is read.
    app().pressBack();
    EXPECT_EQ(adHides, hides + 1);
}

TEST_F(BaseLayerTest, WithoutAnAdTheBoardsKeepTheirPlaces) {
    tapWidget("Button_Pause");
    app().advance(1.0f);
    EXPECT_TRUE(adRects.empty());
    EXPECT_FLOAT_EQ(widget("Panel_Board_Top")->getPositionY(), 300);
}

TEST_F(BaseLayerTest, BackKeyOnTheGameOverPanelQuits) {
    layer->showGameOverPanel();
    // Both presses come before the next step. Neither may fall through to the host while the quit
    // is still pending.
    app().pressBack();
    app().pressBack();
    app().step(2);
    EXPECT_NE(runningScene()->findDescendantByName("Image_Loading"), nullptr);
    EXPECT_EQ(hostKeyCount, 0);
}

// On a 21:9 window the shade behind the pause and game-over boards darkens the field up to the
// window's right edge, past the 1400 points it is drawn on.
using BaseLayerOnWindow = OnWindowShape<BaseLayerTest>;

TEST_P(BaseLayerOnWindow, PanelShadesReachTheRightEdge) {
    pixelprobe::installFrameRenderer();
    app().step();
    // Two pixels inside the right edge and halfway up: for 2520 by 1080 this is (2518, 540), well
    // past the drawn 1400 points.
    const int x = static_cast<int>(GetParam().width) - 2;
    const int y = static_cast<int>(GetParam().height) / 2;
    // This sample is taken before a panel opens and stays the reference for both shades.
    const engine::Color4B field = pixelprobe::framePixel(x, y);
    const auto shaded = [&](const char* panel) {
        app().advance(1.0f);
        const engine::Color4B seen = pixelprobe::framePixel(x, y);
        // The sum of the three colour channels must fall by more than 60, so a small change in the
        // moving field does not pass as a shade.
        EXPECT_LT(seen.r + seen.g + seen.b, field.r + field.g + field.b - 60)
            << panel << ": " << seen << " over " << field;
    };
    tapWidget("Button_Pause");
    shaded("pause");
    layer->showGameOverPanel();
    shaded("game over");
}

INSTANTIATE_TEST_SUITE_P(VeryWideWindows, BaseLayerOnWindow, testing::Values(WindowShape{2520, 1080}),
                         shapeParamName);

TEST_F(BaseLayerTest, RestartTappedTwiceReplacesTheGameOnce) {
    tapWidget("Button_Pause");
    app().advance(1.0f);
    engine::Scene* before = runningScene();
    // Both taps land in the same frame, before the first one has replaced the scene.
    tapWidget("Button_Restart");
    tapWidget("Button_Restart");
    app().step();
    engine::Scene* after = runningScene();
    ASSERT_NE(after, before);
    // Two further frames give a second, queued replacement time to show itself as another scene
    // pointer.
    app().step(2);
    EXPECT_EQ(runningScene(), after);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

} // namespace
