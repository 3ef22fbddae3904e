/*
 * Plays the cleaning of the floor at the start of a day through touches: grabbing the cleaner,
 * sweeping chips, letting go and tapping the gate. Each test begins in a hall whose morning has
 * started and has the cleaner's resting position to compare with. A chip carries its state in its
 * tag, 1 while untouched and 0 once the cleaner has passed over it; a second pass, after the shake
 * has ended, takes it off the trash list. Emptying that list is what makes the gate touchable, so
 * the shop can't be opened before the sweeping is done.
 */
#include "Entity/SoundList.h"
#include "HallFixture.h"
#include "UI/UIGuideForm.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Panel.h"

namespace {

class HallFloor : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        startHall(0);
        // A fatal failure here also skips the test body, so the tests may use the first chip
        // without checking for an empty list.
        ASSERT_FALSE(hall->getTrash().empty());
        cleaner = hall->getCleaner();
        home = cleaner->getPosition();
    }
    // Keeps only the first chip of the floor, at a point of the hall.
    engine::Sprite* oneChipAt(const engine::Vec2& point) {
        std::vector<engine::Sprite*> trash = hall->getTrash();
        engine::Sprite* chip = trash.front();
        chip->setPosition(chip->getParent()->convertToNodeSpace(point));
        // The others are moved out of reach, not removed: the list stays filled, so sweeping the
        // one chip doesn't finish the floor.
        for (size_t k = 1; k < trash.size(); ++k) {
            trash[k]->setPosition(-500, -500);
        }
        return chip;
    }
    // Leaves the finger down. The sweepAt calls that follow are moves of this same touch until the
    // test ends it.
    void grabCleaner() {
        app().touchBegan(testsupport::HeadlessApp::worldCentre(cleaner));
        app().step();
    }
    engine::ui::Widget* gate() { return node("Panel_11"); }
    UIGuideForm* guide() { return GameScene::running()->getGuideForm(); }

    engine::ui::Widget* cleaner = nullptr;
    engine::Vec2 home;
};

TEST_F(HallFloor, TheMorningStrewsTrashAndPointsFromTheCleanerToTheFloor) {
    const size_t chips = hall->getTrash().size();
    EXPECT_GE(chips, 10u);
    EXPECT_LE(chips, 19u);
    const engine::Rect floor = GTools::getInstance()->toWorldRect(node("Panel_12"));
    for (engine::Sprite* chip : hall->getTrash()) {
        EXPECT_TRUE(floor.containsPoint(worldOf(chip)));
        EXPECT_EQ(chip->getTag(), 1);
    }
    EXPECT_TRUE(guide()->isGuideActive());
    EXPECT_TRUE(guide()->getCircle()->isVisible());
    EXPECT_FALSE(gate()->isTouchEnabled());
    EXPECT_EQ(cleaner->getOpacity(), 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(HallFloor, AChipShakesUnderTheFirstPassAndIsSweptByALaterOne) {
    const engine::Vec2 spot(500, 200);
    engine::Sprite* chip = oneChipAt(spot);
    // The chip is still examined after the hall has dropped it, so the test needs its own
    // reference to keep the sprite alive.
    engine::RefPtr<engine::Sprite> keep(chip);
    grabCleaner();
    EXPECT_EQ(cleaner->getLocalZOrder(), 9);
    EXPECT_TRUE(played(HallForm::kCleanerSound));
    // sweepAt adds the finger's offset: the touch goes to (600, 320) to bring the sweeping zone to
    // (500, 200).
    sweepAt(spot);
    EXPECT_EQ(chip->getTag(), 0);
    EXPECT_NE(chip->getActionByTag(10000), nullptr);
    // Half a second falls inside the shake; the second half further down takes the chip past its
    // end.
    app().advance(0.5f);
    sweepAt(spot + engine::Vec2(2, 0));
    EXPECT_NE(std::find(hall->getTrash().begin(), hall->getTrash().end(), chip), hall->getTrash().end())
        << "still shaking: left alone";
    app().advance(0.5f);
    sweepAt(spot);
    EXPECT_EQ(std::find(hall->getTrash().begin(), hall->getTrash().end(), chip), hall->getTrash().end());
    // The list drops the chip at once, while its node is given 0.3 s to leave the scene.
    app().advance(0.3f);
    EXPECT_EQ(chip->getParent(), nullptr);
}

TEST_F(HallFloor, AChipNearTheCleanerDriftsTenPointsTowardIt) {
    const engine::Vec2 spot(500, 200);
    // The chip lies at (610, 200), 110 points right of the swept spot: too far for its tag to turn
    // 0, yet near enough to be pulled.
    engine::Sprite* chip = oneChipAt(spot + engine::Vec2(110, 0));
    grabCleaner();
    sweepAt(spot);
    EXPECT_EQ(chip->getTag(), 1) << "outside the sweeping zone";
    const engine::Vec2 before = worldOf(chip);
    app().advance(1.1f);
    // The pull is measured toward the cleaner's own position, not toward the sweeping zone below
    // it.
    const engine::Vec2 cleanerAt = GTools::getInstance()->toWorldPoint(cleaner);
    EXPECT_NEAR(worldOf(chip).distance(before), 10, 0.5f);
    EXPECT_LT(worldOf(chip).distance(cleanerAt), before.distance(cleanerAt));
}

TEST_F(HallFloor, LiftingTheFingerBringsTheCleanerHomeAndStopsItsSound) {
    SoundManage::getInstance()->setSoundLookup(SoundList::lookupSoundFile);
    grabCleaner();
    EXPECT_NE(SoundManage::getInstance()->currentEffectId(), 0u);
    EXPECT_TRUE(SoundManage::getInstance()->currentLoops());
    sweepAt({700, 100});
    app().touchEnded({800, 170});
    EXPECT_EQ(cleaner->getPosition(), home);
    EXPECT_EQ(cleaner->getLocalZOrder(), 4);
    EXPECT_EQ(cleaner->getOpacity(), 255);
    EXPECT_EQ(SoundManage::getInstance()->currentEffectId(), 0u);
    EXPECT_TRUE(guide()->isGuideActive()) << "the way to the floor again";
}

TEST_F(HallFloor, ACleanFloorPaysOnceOpensTheGateAndTheGateOpensTheShop) {
    app().tapNode(gate());
    EXPECT_EQ(hall->getHallState(), HALL_STATE_CLOSED) << "untouchable before the floor is clean";
    // Starts the count afresh: sound 95 must come once from this sweep and still stand at one
    // after the second.
    sounds.clear();
    sweepFloor();
    EXPECT_TRUE(hall->isFloorClean());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 95), 1);
    EXPECT_TRUE(gate()->isTouchEnabled());
    EXPECT_TRUE(guide()->getTapHand()->isVisible());
    EXPECT_EQ(cleaner->getPosition(), home);

    grabCleaner(); // still draggable, but nothing more is paid
    sweepAt({400, 200});
    app().touchEnded({400, 200});
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 95), 1);

    app().tapNode(gate());
    EXPECT_EQ(hall->getHallState(), HALL_STATE_OPEN);
    EXPECT_FALSE(gate()->isTouchEnabled());
    EXPECT_TRUE(played(96));
    EXPECT_EQ(hall->getWaiterDialog()->isVisible(), true);
    grabCleaner();
    EXPECT_EQ(cleaner->getLocalZOrder(), 4) << "an open shop's cleaner ignores touches";
    app().touchEnded({0, 0});
}

TEST_F(HallFloor, NothingReachesTheHallWhileTheSignSwingsOpen) {
    sweepFloor();
    app().tapNode(gate());
    // Cleared after the gate's tap, so a sound 11 heard from here on comes from a tap on Panel_2.
    sounds.clear();
    app().advance(0.5f);
    app().tapNode(node("Panel_2"));
    EXPECT_FALSE(played(11));
    // Now 2.9 s after the gate's tap (0.5 + 2.4), when touches get through again.
    app().advance(2.4f);
    app().tapNode(node("Panel_2"));
    EXPECT_TRUE(played(11));
}

TEST_F(HallFloor, AFloorWithoutSizeStrewsAtItsCornerAndTwoChipsGoInOneMove) {
    node("Panel_12")->setContentSize({0, 0});
    post(ENotify_ChangeNewDay);
    GameScene::running()->showWinForm(WINDOW_HALL); // the morning begins again
    app().advance(0.6f);
    const engine::Vec2 corner = GTools::getInstance()->toWorldPoint(node("Panel_12"));
    size_t atCorner = 0;
    for (engine::Sprite* chip : hall->getTrash()) {
        atCorner += worldOf(chip) == corner ? 1 : 0;
    }
    EXPECT_GE(atCorner, 10u);

    std::vector<engine::Sprite*> trash = hall->getTrash();
    for (engine::Sprite* chip : trash) {
        // Tag 0 with no shake running is the state of a chip ready to go, so a single move over
        // the shared spot clears the list.
        chip->setTag(0);
        chip->setPosition(chip->getParent()->convertToNodeSpace(engine::Vec2(400, 200)));
    }
    grabCleaner();
    sweepAt({400, 200});
    EXPECT_TRUE(hall->getTrash().empty());
    EXPECT_TRUE(hall->isFloorClean());
}

} // namespace
