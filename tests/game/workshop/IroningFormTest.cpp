/*
 * Plays the ironing step with simulated touches and checks mask opacity, work left, sounds, the
 * progress display and the window that follows. IroningStep opens the form through the day scene
 * and keeps it in `ironing`, which its other helpers read, so a form must be entered first. A
 * press or steam run is played by carrying an iron onto a block, letting time pass and releasing
 * it. OddIronData reuses those helpers on a form built from an altered garment table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Framework/ConfigDataCenter.h"
#include "Framework/GameDefines.h"
#include "StepFixture.h"
#include "Workshop/ClothRender.h"
#include "Workshop/IroningForm.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetSearch.h"
#include "support/HeadlessApp.h"
#include "support/PixelProbe.h"

using engine::Color4B;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// Sum of the three colour channels with alpha left out, good for comparing two readings of the
// same spot.
int lightness(Color4B c) {
    return c.r + c.g + c.b;
}

// The ironing step of an order, played through touches on the irons.
class IroningStep : public StepFixture {
protected:
    // One test reports a finished video, and Permission is a singleton, so the locks are put back
    // before the next test.
    void TearDown() override {
        Permission::getInstance()->resetVideoLocks();
        StepFixture::TearDown();
    }

    // The order has to be in Player before the window opens. If another kind of form comes up, the
    // cast gives null, which enter stores and hands back for the test to assert on.
    IroningForm* open(int clothID, int materialID = 1) {
        order(clothID, materialID);
        day->showWinForm(WINDOW_IRONING);
        return enter(dynamic_cast<IroningForm*>(day->getCurrentForm()));
    }
    IroningForm* enter(IroningForm* form) {
        ironing = form;
        app().advance(0.5f);
        return form;
    }
    Widget* find(const std::string& name) const { return Form::getChildWidgetByName(ironing, name); }
    Widget* flatIron() const { return find("Img_Tools_Iron1"); }
    Widget* steamIron() const { return find("Img_Tools_Iron2"); }

    // The index counts from 0, while the comments in the tests number blocks from 1. The result is
    // in world coordinates, as the touches need.
    Vec2 blockCentre(int index) const {
        const engine::Rect box = GTools::getInstance()->toWorldRect(ironing->getIronBlocks()[index]);
        return {box.midX(), box.midY()};
    }
    // Where the finger must be for the iron's ironing spot to be centred on `target`.
    Vec2 fingerFor(const Widget* iron, const Vec2& target) const {
        // The finger holds the iron's centre, but the ironing spot lies elsewhere on it, so the
        // target is shifted by centre minus spot. With the centre at (100, 100) and the spot at
        // (80, 90), a target of (300, 300) puts the finger at (320, 310).
        const Widget* spot = engine::ui::findChildWidgetByName(iron, "Control_Collision");
        const engine::Rect area = GTools::getInstance()->toWorldRect(spot);
        return target + (testsupport::HeadlessApp::worldCentre(iron) - Vec2(area.midX(), area.midY()));
    }
    // Picks the iron up and carries its spot onto `target` in a few moves.
    void carry(Widget* iron, const Vec2& target) {
        const Vec2 from = testsupport::HeadlessApp::worldCentre(iron);
        app().touchBegan(from);
        app().step();
        // Worked out after the touch-down has had its frame, so the offset is that of the iron as
        // it is held. The loop then goes a third of the way at a time, with a frame after each
        // move.
        const Vec2 to = fingerFor(iron, target);
        for (int k = 1; k <= 3; ++k) {
            app().touchMoved(from + (to - from) * (k / 3.0f));
            app().step();
        }
    }
    // One more move of the held iron, a pixel aside.
    void rub(Widget* iron, float dx = 1) {
        // Taken from where the iron stands now, so calls with alternating signs keep it over the
        // same block.
        const Vec2 at = testsupport::HeadlessApp::worldCentre(iron) + Vec2(dx, 0);
        app().touchMoved(at);
        app().step();
    }
    void release(Widget* iron) {
        // Called even where the form has already put the iron down by itself, so that the
        // simulated finger is up before the next carry.
        app().touchEnded(testsupport::HeadlessApp::worldCentre(iron));
        app().step();
    }

    int opacityOf(int block) const { return ironing->getIronData()[block].maskSprite->getOpacity(); }
    int remainingOf(int block) const { return ironing->getIronData()[block].remaining; }
    Color4B colourOf(int block) const {
        // Read from the composed garment rather than from the mask, so a change here shows that
        // the mask's opacity reaches the picture.
        return ironing->getClothRender()->getColorInRender(blockCentre(block));
    }
    std::string statusFrame() const {
        return dynamic_cast<engine::ui::ImageView*>(find("Img_Progress_Status"))->getTextureName();
    }
    float percent() const {
        return dynamic_cast<engine::ui::LoadingBar*>(find("Progress_Ironing"))->getPercent();
    }

    // Irons every block clean with the steam iron.
    void steamAll() {
        for (size_t block = 0; block < ironing->getIronData().size(); ++block) {
            carry(steamIron(), blockCentre(static_cast<int>(block)));
            // A steam run is over within 3.1 seconds, so this outlasts it. The shorter wait after
            // the release brings the iron back to the tool bar before it is picked up again.
            app().advance(3.2f);
            release(steamIron());
            app().advance(0.3f);
        }
    }

    IroningForm* ironing = nullptr;
};

TEST_F(IroningStep, EachFlatPressLightensTheBlockUntilTheGarmentShowsNoWrinkle) {
    // Garment 4 needs three units a block: the flat iron takes one a press.
    open(4);
    ASSERT_NE(ironing, nullptr);
    ASSERT_EQ(ironing->getIronData().size(), 3u);
    for (int block = 0; block < 3; ++block) {
        // The starting opacity does not come from maskOpacity, which gives 127 for three units.
        // The first press therefore drops it from 255 straight to 85, the value for two units.
        EXPECT_EQ(opacityOf(block), 255) << "a fresh mask is dark whatever the work";
        EXPECT_EQ(remainingOf(block), 3);
    }
    // Readings are collected from the darkest on, and the loop further down requires each to be
    // lighter than the one before.
    std::vector<int> light{lightness(colourOf(0))};

    carry(flatIron(), blockCentre(0));
    EXPECT_EQ(played(27), 1);
    EXPECT_EQ(opacityOf(0), 85);
    light.push_back(lightness(colourOf(0)));
    // Outlasts the press animation. Without the wait the rub would fall into the running press and
    // take nothing off.
    app().advance(0.6f);
    rub(flatIron());
    EXPECT_EQ(opacityOf(0), 42);
    light.push_back(lightness(colourOf(0)));
    app().advance(0.6f);
    rub(flatIron());
    EXPECT_EQ(opacityOf(0), 0);
    EXPECT_EQ(remainingOf(0), 0);
    light.push_back(lightness(colourOf(0)));
    for (size_t k = 1; k < light.size(); ++k) {
        EXPECT_GT(light[k], light[k - 1]) << "press " << k << " lightens the garment";
    }
    // -1 stands for no iron held; the flat iron is index 0.
    EXPECT_EQ(ironing->getCurrentIron(), -1) << "a clean block puts the iron down";
    EXPECT_EQ(opacityOf(1), 255);
    EXPECT_EQ(statusFrame(), "ui_iron_progress_5.png");
    // One clean block of three is 33.3 percent, shown as the whole number 33.
    EXPECT_FLOAT_EQ(percent(), 33);
    release(flatIron());

    // At opacity 0 the block reads exactly as the bare garment.
    ClothRender* bare = engine::createObject<ClothRender>();
    ASSERT_NE(bare, nullptr);
    day->addChild(bare);
    // Gives the second renderer a frame to compose in before its image is read. It draws the same
    // order without any wrinkle masks.
    app().step();
    const engine::ImageData plain = bare->newImage();
    const engine::ImageData ironed = ironing->getClothRender()->newImage();
    const engine::Sprite* mask = ironing->getIronData()[0].maskSprite;
    const engine::Rect box = mask->getBoundingBox();
    int differing = 0;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            // Node coordinates grow upward and image rows downward. In a picture 640 pixels high,
            // y 0 is read from row 639.
            const int row = plain.height - 1 - y;
            differing += !(pixelprobe::pixelAt(plain, x, row) == pixelprobe::pixelAt(ironed, x, row));
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Arriving on the block takes the first unit, from three to two. The six rubs take one frame each
// and all fall within that press animation, so the count must stay at two.
TEST_F(IroningStep, RubbingWhileThePressPlaysIronsNothingMoreAndAReleaseKeepsTheWork) {
    open(4);
    carry(flatIron(), blockCentre(0));
    ASSERT_EQ(remainingOf(0), 2);
    for (int k = 0; k < 6; ++k) {
        rub(flatIron(), k % 2 ? 2.0f : -2.0f);
    }
    EXPECT_EQ(remainingOf(0), 2) << "one press per press animation";
    release(flatIron());
    EXPECT_EQ(ironing->getCurrentIron(), -1);
    app().advance(1.2f);
    EXPECT_FALSE(find("Img_Progress_Bg")->isVisible()) << "the progress hides a second after the release";

    carry(flatIron(), blockCentre(0));
    EXPECT_EQ(remainingOf(0), 1) << "the next press goes on from what was left";
    release(flatIron());
}

TEST_F(IroningStep, OneSteamRunCleansABlockAndTheIronsIgnoreTouchesMeanwhile) {
    open(4);
    // Noted before the iron is touched, because the end of the test expects it back on exactly
    // this point.
    const Vec2 home = testsupport::HeadlessApp::worldCentre(steamIron());
    carry(steamIron(), blockCentre(0));
    ASSERT_TRUE(ironing->isSteaming());
    EXPECT_EQ(played(28), 1);
    EXPECT_TRUE(find("Img_Progress_Bg")->isVisible());
    // An iron that followed this move would have its centre at x 100, so the bound of 150 below
    // tells following from ignoring.
    app().touchMoved({100, 100});
    app().step();
    EXPECT_GT(testsupport::HeadlessApp::worldCentre(steamIron()).x, 150) << "moves are ignored";
    app().touchEnded({100, 100});
    app().step();
    EXPECT_TRUE(ironing->isSteaming()) << "so is the release";

    // Work comes off while the steam runs, not at its end: three units are down to one after a
    // second and to none after two. One unit left gives opacity 42.
    app().advance(1.0f);
    EXPECT_EQ(remainingOf(0), 1);
    EXPECT_EQ(opacityOf(0), 42);
    app().advance(1.0f);
    EXPECT_EQ(remainingOf(0), 0);
    app().advance(1.1f);
    EXPECT_FALSE(ironing->isSteaming());
    EXPECT_EQ(played(21), 1);
    EXPECT_EQ(ironing->getCurrentIron(), -1);
    EXPECT_EQ(statusFrame(), "ui_iron_progress_5.png");
    EXPECT_EQ(remainingOf(1), 3) << "only the block under the iron";
    app().advance(0.3f);
    EXPECT_EQ(testsupport::HeadlessApp::worldCentre(steamIron()), home) << "back in the tool bar";
    EXPECT_EQ(steamIron()->getOpacity(), 255);
}

TEST_F(IroningStep, ACleanBlockIsSkippedForTheNextDirtyBlockUnderTheIron) {
    // Blocks 2 and 3 of garment 1 overlap; the iron's spot lies on both.
    open(1);
    const engine::Rect second = GTools::getInstance()->toWorldRect(ironing->getIronBlocks()[1]);
    const engine::Rect third = GTools::getInstance()->toWorldRect(ironing->getIronBlocks()[2]);
    ASSERT_TRUE(second.intersectsRect(third));
    // Centre of the overlap: halfway between the larger minimum and the smaller maximum on each
    // axis. Blocks spanning x 100 to 200 and 160 to 260 overlap from 160 to 200, which gives 180.
    const Vec2 both((std::max(second.minX(), third.minX()) + std::min(second.maxX(), third.maxX())) / 2,
                    (std::max(second.minY(), third.minY()) + std::min(second.maxY(), third.maxY())) / 2);

    carry(steamIron(), both);
    app().advance(3.2f);
    release(steamIron());
    // With both blocks dirty, the steam run worked on the earlier one alone; the later one still
    // has the two units it began with.
    ASSERT_EQ(remainingOf(1), 0);
    ASSERT_EQ(remainingOf(2), 2);
    app().advance(0.3f);

    carry(flatIron(), both);
    EXPECT_EQ(remainingOf(2), 1);
    EXPECT_EQ(remainingOf(0), 2);
    release(flatIron());
}

TEST_F(IroningStep, EveryBlockCleanShowsNextWhichOpensDecorating) {
    open(7);
    const size_t blocks = ironing->getIronData().size();
    ASSERT_EQ(blocks, 3u);
    std::vector<std::string> frames;
    for (size_t block = 0; block < blocks; ++block) {
        EXPECT_FALSE(find("Button_Next")->isVisible());
        carry(steamIron(), blockCentre(static_cast<int>(block)));
        app().advance(3.2f);
        release(steamIron());
        app().advance(0.3f);
        frames.push_back(statusFrame());
    }
    // The frame changes with the share ironed: one block of three shows picture 5, two show
    // picture 6, and all three stay on 6.
    EXPECT_EQ(frames, (std::vector<std::string>{"ui_iron_progress_5.png", "ui_iron_progress_6.png",
                                                "ui_iron_progress_6.png"}));
    EXPECT_EQ(ironing->getIroningState(), 2);
    EXPECT_FLOAT_EQ(percent(), 100);
    ASSERT_TRUE(find("Button_Next")->isVisible());

    // Sound 27 belongs to the flat iron, and so far this test has used the steam iron alone. A
    // count of zero therefore shows that the press was refused.
    carry(flatIron(), blockCentre(0));
    EXPECT_EQ(played(27), 0) << "the irons rest once the garment is ironed";
    release(flatIron());

    app().tapNode(find("Button_Next"));
    // The window changes between 0.2 and 0.4 seconds after the tap, so it is checked on both sides
    // of that moment.
    app().advance(0.2f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_IRONING);
    app().advance(0.2f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_DECORATION);
}

TEST_F(IroningStep, LeavingWhileAnIronIsHeldStopsItsSound) {
    // The game's own sound files, played into the recorder.
    SoundManage::getInstance()->setSoundLookup(nullptr);
    // The cast is unchecked and relies on the recording backend being installed for the test run.
    const auto& audio =
        static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance()->getBackend());
    SoundManage* sound = SoundManage::getInstance();
    // SoundManage is a singleton, so the player's setting is noted here and put back at the end.
    const bool wasOn = sound->isSoundOn();
    sound->setSoundOn(true);
    open(1);
    carry(flatIron(), {100, 300});
    ASSERT_EQ(ironing->getCurrentIron(), 0);
    ASSERT_FALSE(audio.effects().empty());
    EXPECT_NE(audio.effects().back().path.find("iron_flat"), std::string::npos);
    // The window is left without a touch end. The sound must be stopped by the leaving itself, not
    // by a release.
    day->showWinForm(WINDOW_HALL);
    app().step();
    EXPECT_TRUE(audio.effects().back().stopped);
    sound->setSoundOn(wasOn);
}

TEST_F(IroningStep, TheSteamIronsLockGoesWithAVideoForItsKey) {
    open(1);
    EXPECT_FALSE(Form::getChildWidgetByName(flatIron(), "Img_Lock")->isVisible());
    Widget* lock = Form::getChildWidgetByName(steamIron(), "Img_Lock");
    EXPECT_TRUE(lock->isVisible());
    carry(steamIron(), blockCentre(0));
    EXPECT_TRUE(ironing->isSteaming()) << "the lock is only a look";
    // The notification alone stands for a watched video; the key in it tells the form which lock
    // to take off.
    engine::NotificationCenter::getInstance()->postNotification(
        ENotify_Finish_WatchVideo, engine::BoxedString::create(IroningForm::kIronUnlockKey));
    EXPECT_FALSE(lock->isVisible());
    // Lets the run finish before the release, since a release during steaming is ignored.
    app().advance(3.2f);
    release(steamIron());
}

TEST(IroningMask, OpacityFollowsTheWorkLeftWithinOneByte) {
    // The expected value is 255 times the work left, divided by 6, without the fraction: 3 units
    // give 127.5, so 127. Results are held between 0 and 255. Seven units would give 297, which as
    // a single byte would wrap round to 41 and look almost clean.
    const struct {
        int remaining;
        int opacity;
    } cases[] = {{6, 255}, {3, 127}, {2, 85}, {1, 42}, {0, 0}, {7, 255}, {8, 255}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IroningForm::maskOpacity(c.remaining), c.opacity) << c.remaining << " left";
    }
    EXPECT_EQ(IroningForm::getControlConfig(1).strength, 2);
    // Index 7, well past the two irons used here, is expected to answer with the press animation
    // of index 0.
    EXPECT_EQ(IroningForm::getControlConfig(7).pressAnimation,
              IroningForm::getControlConfig(0).pressAnimation);
}

// Garment 1 with other block counts and work.
struct IronTable {
    const char* name;
    // What the garment table asks for, which may be more blocks than the layout holds.
    int blockCount;
    int work;
    // How many blocks the form should really end up with.
    size_t blocks;
    // Whether opening the form should leave something in `problems`.
    bool warns;
};

class OddIronData : public IroningStep, public testing::WithParamInterface<IronTable> {
protected:
    void SetUp() override {
        IroningStep::SetUp();
        const rapidjson::Value* real = ConfigDataCenter::getInstance()->cloth();
        ASSERT_TRUE(real && real->IsArray());
        // A deep copy in this document's own allocator, so the edits below leave the shared
        // configuration as it was for other tests.
        cloth.CopyFrom(*real, cloth.GetAllocator());
        cloth[0]["IronBlockCount"].SetInt(GetParam().blockCount);
        cloth[0]["UseIronCount"].SetInt(GetParam().work);
        const ConfigDataCenter* config = ConfigDataCenter::getInstance();
        catalogue = std::make_unique<ClothClassList>(
            ClothClassList::Tables{.cloth = &cloth, .material = config->material()});
        order(1, 2);
        // A scene of its own: the day's hall would go on with its customers.
        engine::Scene* scene = engine::Scene::create();
        app().runScene(scene);
        // The day scene no longer runs, so the pointer to it is dropped. Helpers that go through
        // `day`, such as open, cannot be used in these tests.
        day = nullptr;
        IroningForm* form = IroningForm::create(catalogue.get());
        scene->addChild(form);
        enter(form);
    }

    // The catalogue is given the address of this document. Members are destroyed in reverse order,
    // so declaring the document first keeps it alive for as long as the catalogue.
    rapidjson::Document cloth;
    std::unique_ptr<ClothClassList> catalogue;
};

TEST_P(OddIronData, BlocksThatAreMissingOrOverworkedNeverStopTheStep) {
    ASSERT_EQ(ironing->getIronData().size(), GetParam().blocks);
    EXPECT_EQ(!problems.empty(), GetParam().warns);
    if (GetParam().blocks == 0) {
        EXPECT_FLOAT_EQ(percent(), 100);
        EXPECT_TRUE(find("Button_Next")->isVisible()) << "nothing to iron: the step is done";
        return;
    }
    EXPECT_EQ(opacityOf(0), 255);
    carry(flatIron(), blockCentre(0));
    // With two units a block, one press leaves one and opacity 42. With eight it leaves seven,
    // which is still capped at 255, so that press changes nothing to the eye.
    EXPECT_EQ(opacityOf(0), IroningForm::maskOpacity(GetParam().work - 1));
    release(flatIron());
    app().advance(0.3f);
    // Two rounds, in case a block with much work is not finished by a single steam run. Next must
    // be showing after them.
    steamAll();
    steamAll();
    EXPECT_TRUE(find("Button_Next")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cloth, OddIronData,
                         testing::Values(IronTable{"NoBlocks", 0, 2, 0, false},
                                         IronTable{"BlocksMissingFromTheLayout", 5, 2, 3, true},
                                         IronTable{"EightUnitsABlock", 3, 8, 3, false}),
                         [](const testing::TestParamInfo<IronTable>& info) { return info.param.name; });

} // namespace
