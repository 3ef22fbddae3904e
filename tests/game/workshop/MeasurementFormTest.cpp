/*
 * Plays the measuring step: choose a fabric, lay the ruler, pull the tape, cut and press OK, then
 * checks what Player records and which window follows. The helpers of MeasuringStep do the touches
 * and keep the screen in `form`. Their order matters, since the tape waits for the ruler and the
 * scissors refuse a tape that is too short. The asked length is random, so tests read it from the
 * form instead of expecting a fixed number. Other tests cover locked fabrics, touches under the
 * loading overlay and the layout with an ad.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/WexSDK.h"
#include "MeasuringStep.h"
#include "UI/AlertDialog.h"
#include "UI/BuySuccessForm.h"
#include "UI/NavMenuForm.h"
#include "UI/UnlockForm.h"
#include "Workshop/MeasurementForm.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr int kRefusedSound = 90;
constexpr int kExactCutSound = 108;
constexpr int kWrongCutSound = 89;

// A host with a native ad loaded, writing down where the game shows it.
class NativeAdHost : public DesktopSdkHost {
public:
    // The journal is not owned and must still exist whenever an ad is shown.
    explicit NativeAdHost(std::vector<std::string>* journal) : _journal(journal) {}
    bool hasNaiveAd() override { return true; }
    void showNativeAd(int x, int y, int width, int height) override {
        _journal->push_back("ad " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(width) + " " + std::to_string(height));
    }

private:
    std::vector<std::string>* _journal;
};

TEST_F(MeasuringStep, WhileTheLoadingOverlayShowsNoTouchReachesTheStepOrTheMenuBar) {
    // Opened by hand instead of through open(), because this test needs the overlay still in
    // place.
    day->showWinForm(WINDOW_MEASUREMENT);
    form = dynamic_cast<MeasurementForm*>(day->getCurrentForm());
    ASSERT_NE(form, nullptr);
    Widget* back = Form::getChildWidgetByName(day->getNavForm(), "Btn_Back");
    ASSERT_NE(back, nullptr);
    app().advance(1.5f);
    ASSERT_NE(loadingOverlay(), nullptr);
    chooseFabric(3);
    app().tapNode(back);
    app().advance(0.7f);
    // Fabric 1 is the one selected from the start, so it shows that the drag onto the board did
    // nothing.
    EXPECT_EQ(form->getSelectedMaterial(), 1);
    EXPECT_EQ(popup<AlertDialog>(), nullptr);

    ASSERT_TRUE(app().stepUntil([this] { return !loadingOverlay(); }, 3));
    // The same touches are repeated once the overlay is gone. That they work now shows that the
    // overlay was what held them back before.
    chooseFabric(3);
    EXPECT_EQ(form->getSelectedMaterial(), 3);
    app().tapNode(back);
    app().advance(0.7f);
    EXPECT_NE(popup<AlertDialog>(), nullptr) << "the leave box";
}

TEST_F(MeasuringStep, TheAskedLengthIsFourHalfTheTimeAndAlwaysFourToNine) {
    // Ten entries let a length from 4 to 9 serve directly as the index.
    std::vector<int> counts(10);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        // Held by a RefPtr so that a screen is let go at the end of its round.
        const engine::RefPtr<MeasurementForm> screen(MeasurementForm::create());
        ASSERT_GE(screen->getTargetLength(), 4);
        ASSERT_LE(screen->getTargetLength(), 9);
        ++counts[screen->getTargetLength()];
    }
    // Half of 60 is 30, and 19 to 41 are accepted. The seeds are fixed, so a given C library gives
    // the same counts on each run.
    EXPECT_GT(counts[4], 18);
    EXPECT_LT(counts[4], 42);
}

TEST_F(MeasuringStep, AnExactMeasureIsRecordedAndOpensMarkingAndCutting) {
    ASSERT_NE(open(), nullptr);
    const int target = form->getTargetLength();
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(find("AtlasLabel_Length"))->getString(),
              std::to_string(target));
    chooseFabric(3);
    EXPECT_EQ(form->getSelectedMaterial(), 3);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(find("Image_Material"))->getTextureName(),
              ClothClassList::getInstance()->getMaterialByID(3)->BgFile);
    EXPECT_FALSE(tapeBar()->isVisible());
    layRuler();
    ASSERT_TRUE(tapeBar()->isVisible());
    pullTapeToMark(target);
    EXPECT_EQ(form->getRuleIndex(), target);
    EXPECT_TRUE(find("Image_Line_Correct")->isVisible());
    ASSERT_NE(day->getNavForm(), nullptr);
    EXPECT_TRUE(day->getNavForm()->getIsCanBack());
    cut();
    EXPECT_EQ(played(kExactCutSound), 1);
    // The step may not be left from the cut until OK.
    EXPECT_FALSE(day->getNavForm()->getIsCanBack());
    ASSERT_NE(form->getResultLayout(), nullptr);
    EXPECT_EQ(number("Atlas_Coin"), std::to_string(target));
    // An exact cut shows its number in Atlas_Current_1 and a wrong one in Atlas_Current. The other
    // label has to stay hidden.
    EXPECT_TRUE(result("Atlas_Current_1")->isVisible());
    EXPECT_FALSE(result("Atlas_Current")->isVisible());
    EXPECT_EQ(number("Atlas_Current_1"), std::to_string(target));
    EXPECT_EQ(result("Panel_Content")->getPositionY(), 268);
    pressOK();
    EXPECT_TRUE(day->getNavForm()->getIsCanBack());
    // The next window comes between 0.9 and 1.1 seconds after OK.
    app().advance(0.9f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_MEASUREMENT);
    app().advance(0.2f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_LINE);
    const Player* player = Player::getInstance();
    EXPECT_EQ(player->getRequiredLength(), target);
    EXPECT_EQ(player->getMeasuredLength(), target);
    EXPECT_EQ(player->getMaterialID(), 3);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MeasuringStep, ALongerMeasureIsCutAndRecordedAsMeasured) {
    open();
    const int target = form->getTargetLength();
    layRuler();
    pullTapeToMark(target + 1);
    EXPECT_FALSE(find("Image_Line_Correct")->isVisible());
    cut();
    EXPECT_EQ(played(kWrongCutSound), 1);
    EXPECT_TRUE(result("Atlas_Current")->isVisible());
    EXPECT_FALSE(result("Atlas_Current_1")->isVisible());
    EXPECT_EQ(number("Atlas_Current"), std::to_string(target + 1));
    pressOK();
    app().advance(1.1f);
    EXPECT_EQ(Player::getInstance()->getRequiredLength(), target);
    EXPECT_EQ(Player::getInstance()->getMeasuredLength(), target + 1);
    // No fabric was chosen in this test, so the one selected at the start is recorded.
    EXPECT_EQ(Player::getInstance()->getMaterialID(), 1);
}

TEST_F(MeasuringStep, TheMarkerIsRedShortGreenExactAndYellowLong) {
    open();
    const int target = form->getTargetLength();
    layRuler();
    struct Case {
        int mark;
        engine::Color3B colour;
    };
    for (const Case& c :
         {Case{target - 1, {184, 8, 2}}, Case{target, {12, 111, 7}}, Case{target + 1, {255, 248, 40}}}) {
        pullTapeToMark(c.mark);
        ASSERT_EQ(form->getRuleIndex(), c.mark);
        int shown = 0;
        // Any of the five markers may be the one in use, so the visible ones are counted and
        // exactly one is required.
        for (int i = 0; i < 5; ++i) {
            Widget* marker = find("Image_Line" + std::to_string(i));
            if (marker->isVisible()) {
                ++shown;
                EXPECT_EQ(marker->getColor(), c.colour) << c.mark;
                EXPECT_FLOAT_EQ(marker->getPositionX(), markX(c.mark));
            }
        }
        EXPECT_EQ(shown, 1) << c.mark;
    }
}

TEST_F(MeasuringStep, AShortTapeRefusesTheScissors) {
    open();
    layRuler();
    pullTapeToMark(form->getTargetLength() - 1);
    // Counted just before the cut, so refusals from earlier steps cannot make the next check pass.
    const long refusals = played(kRefusedSound);
    cut();
    EXPECT_GT(played(kRefusedSound), refusals);
    EXPECT_EQ(form->getResultLayout(), nullptr);
    // The tape can still be pulled on.
    pullTapeToMark(form->getTargetLength());
    EXPECT_EQ(form->getRuleIndex(), form->getTargetLength());
}

TEST_F(MeasuringStep, TheTapeReadsZeroToTenAndStopsFiftyPastTheLastMark) {
    open();
    layRuler();
    // Pulled to the left of the zero mark, the tape must stop on the mark itself.
    pullTapeTo(markX(0) - 100);
    EXPECT_EQ(form->getRuleIndex(), 0);
    EXPECT_NEAR(find("Img_Tape")->getPositionX(), markX(0), 0.01);
    pullTapeTo(markX(12) + 200);
    EXPECT_EQ(form->getRuleIndex(), 10);
    EXPECT_NEAR(find("Img_Tape")->getPositionX(), markX(10) + 50, 0.01);
    // The bar fills up to the end of the tape, as a share of its own width. With mark 10 at x 700
    // and a bar 1000 wide, the end is at 750 and the bar at 75 percent.
    EXPECT_NEAR(tapeBar()->getPercent(), (markX(10) + 50) / tapeBar()->getContentSize().width * 100, 0.01);
}

TEST_F(MeasuringStep, TheTapeWaitsForTheRulerAndStaysOnceTheCutStarts) {
    open();
    const Vec2 tape = at(find("Img_Tape"));
    // A pull before the ruler is laid must leave the reading at 0.
    trace({tape, tape + Vec2(300, 0)});
    EXPECT_EQ(form->getRuleIndex(), 0);
    layRuler();
    pullTapeToMark(form->getTargetLength());
    startCut();
    // Half a second into the cut, the position is noted and a pull back to mark 2 is tried.
    // Neither the tape nor its reading may change.
    app().advance(0.5f);
    const float x = find("Img_Tape")->getPositionX();
    pullTapeToMark(2);
    EXPECT_EQ(find("Img_Tape")->getPositionX(), x);
    EXPECT_EQ(form->getRuleIndex(), form->getTargetLength());
}

TEST_F(MeasuringStep, ACoinLockedFabricGoesBackHomeAndOffersTheCoinUnlock) {
    open();
    ASSERT_TRUE(ClothClassList::getInstance()->getMaterialByID(5)->IsLock);
    Widget* swatch = find("Img_Cloth5");
    EXPECT_TRUE(Form::getChildWidgetByName(swatch, "Img_Lock")->isVisible());
    const Vec2 home = swatch->getPosition();
    chooseFabric(5);
    // Time for the swatch to travel back before its position is compared.
    app().advance(0.3f);
    EXPECT_EQ(form->getSelectedMaterial(), 1);
    EXPECT_EQ(swatch->getPosition(), home);
    UnlockForm* unlock = popup<UnlockForm>();
    ASSERT_NE(unlock, nullptr);
    // Paid for, the fabric can be laid on the board at once.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 500);
    app().advance(1.0f);
    app().tapNode(Form::getChildWidgetByName(unlock, "Img_Unlock_Item1"));
    app().advance(0.5f);
    // Looked up inside the unlock window, which is where the award box appears.
    BuySuccessForm* award = popup<BuySuccessForm>(unlock);
    ASSERT_NE(award, nullptr);
    app().tapNode(Form::getChildWidgetByName(award, "Panel_BuySuccess"));
    app().advance(1.0f);
    EXPECT_FALSE(Form::getChildWidgetByName(swatch, "Img_Lock")->isVisible());
    chooseFabric(5);
    EXPECT_EQ(form->getSelectedMaterial(), 5);
}

TEST_F(MeasuringStep, AVideoLockedFabricOpensOnceTheVideoIsWatched) {
    open();
    const GMaterial* video = ClothClassList::getInstance()->getMaterialByID(9);
    ASSERT_EQ(video->LockType, 1);
    Widget* lock = Form::getChildWidgetByName(find("Img_Cloth9"), "Img_Lock");
    EXPECT_TRUE(lock->isVisible());
    chooseFabric(9);
    EXPECT_EQ(form->getSelectedMaterial(), 1);
    AlertDialog* box = popup<AlertDialog>();
    ASSERT_NE(box, nullptr);
    app().tapNode(Form::getChildWidgetByName(box, "Btn_Video"));
    // The lock goes when the video reports its end, so the test steps until then, for two seconds
    // at most.
    EXPECT_TRUE(app().stepUntil([&] { return !lock->isVisible(); }, 2));
    chooseFabric(9);
    EXPECT_EQ(form->getSelectedMaterial(), 9);
    EXPECT_TRUE(Permission::getInstance()->isVideoUnlock(video->Key));
}

TEST_F(MeasuringStep, WithANativeAdTheContentMovesUpAndTheAdFillsItsPanel) {
    std::vector<std::string> ads;
    // Set before the step opens, because the loading overlay already asks this host for an ad.
    WexSDK::getInstance()->setHost(std::make_unique<NativeAdHost>(&ads));
    open();
    layRuler();
    pullTapeToMark(form->getTargetLength());
    cut();
    app().advance(0.6f);
    // 150 higher than the 268 expected without an ad, which makes room for the ad panel.
    EXPECT_EQ(result("Panel_Content")->getPositionY(), 418);
    EXPECT_EQ(result("Panel_Ad")->getPosition(), Vec2(400, 280));
    // The loading overlay over the step showed the first one.
    ASSERT_EQ(ads.size(), 2u);
}

} // namespace
