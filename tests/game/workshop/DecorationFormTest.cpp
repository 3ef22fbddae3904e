/*
 * Plays the decorating step from the outside: a garment is ordered, the window opened, touches are
 * sent to named widgets, and the form's data, widget states, sounds and player items are read
 * back. The shared fixture keeps the current form in a pointer that its helpers work on, so a form
 * has to be opened before they are used. One derived fixture swaps in a form built on a trimmed
 * catalogue. Another installs a host that journals its calls and carries the flow through to the
 * summary, where saving pictures is checked. Helpers step or advance the app so that results can
 * be read straight afterwards.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Entity/ItemData.h"
#include "Entity/Permission.h"
#include "Framework/ConfigDataCenter.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "StepFixture.h"
#include "UI/NavMenuForm.h"
#include "UI/UnlockForm.h"
#include "Workshop/ClothRender.h"
#include "Workshop/DecorationForm.h"
#include "Workshop/DecorationNode.h"
#include "engine/event/NotificationCenter.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "support/PixelProbe.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr int kStickerPlacedSound = 47;
constexpr int kSummarySound = 105;

class DecoratingStep : public StepFixture {
protected:
    // The plain host goes back before the base teardown. A PhotoHost left in the singleton would
    // keep a raw pointer to the journal, which dies with the fixture.
    void TearDown() override {
        WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
        StepFixture::TearDown();
    }
    // Gives null when the window shown is not a DecorationForm. Each call replaces the stored
    // form, so widgets and stickers fetched earlier belong to the previous screen and must be
    // looked up again.
    DecorationForm* open(int clothID = 1, int materialID = 2) {
        order(clothID, materialID);
        day->showWinForm(WINDOW_DECORATION);
        form = dynamic_cast<DecorationForm*>(day->getCurrentForm());
        app().advance(0.5f);
        return form;
    }
    // Numbers start at 1 as in the widget names, while the catalogue counts classes from 0: button
    // 1 shows what getDecorationByClass(0) lists.
    void chooseClass(int number) {
        app().tapNode(find("Btn_Tools_Class" + std::to_string(number)));
        app().advance(0.5f);
    }
    Widget* find(const std::string& name) const { return Form::getChildWidgetByName(form, name); }
    Widget* slot(int number) const { return find("Img_Tools_Item" + std::to_string(number)); }
    // Uses at(), so asking for a sticker that was not placed throws instead of reading past the
    // end.
    DecorationNode* sticker(size_t index) const { return form->getDecorationData().at(index)._node; }
    // Drags the slot's own picture to the point and releases it there; the extra frame lets the
    // form act on the drop before a test looks.
    void dropSlot(int number, const Vec2& where) {
        dragTo(slot(number), where);
        app().step();
    }
    void pressNext() {
        app().tapNode(find("Button_Next"));
        app().step();
    }
    // Searches from the summary layout rather than the form, so a widget of the same name
    // elsewhere on the screen is not picked up.
    Widget* summary(const char* name) const {
        return Form::getChildWidgetByName(form->getSummaryLayout(), name);
    }

    // Not owned here. It is null until a screen has been opened.
    DecorationForm* form = nullptr;
};

TEST_F(DecoratingStep, EveryGarmentStandsWithItsDecorationCentreOnItsStandAndOpaqueThere) {
    for (int clothID : {1, 7, 13, 19, 25}) {
        DecorationForm* screen = open(clothID);
        ASSERT_NE(screen, nullptr) << clothID;
        const int stand = ClothClassList::getInstance()->getClothByID(clothID)->DecorationStand;
        // Stands count from 0 and the centre widgets from 1, so stand 0, the rack, belongs to
        // Img_Center_1.
        const Vec2 standCentre = at(find("Img_Center_" + std::to_string(stand + 1)));
        ASSERT_NE(screen->getClothRender(), nullptr);
        // Opacity at this point matters to the other tests: a sticker is accepted only on the
        // garment, and they drop theirs on the stand's centre.
        EXPECT_NE(screen->getClothRender()->getColorInRender(standCentre).a, 0) << clothID;
        EXPECT_EQ(find("Img_YiJia")->isVisible(), stand == 0) << clothID;
        // Only the table under the shown stand's centre shows, and none under the rack.
        for (int centre = 1; centre <= 3; ++centre) {
            Widget* table =
                Form::getChildWidgetByName(find("Img_Center_" + std::to_string(centre)), "Img_Zhuozi");
            // A centre without a table gives null and has nothing to check.
            if (table) {
                // With stand 1 this holds for centre 2 only; with stand 0 the first half is false,
                // so a table under any centre must be hidden.
                EXPECT_EQ(table->isVisible(), stand != 0 && centre == stand + 1)
                    << clothID << " centre " << centre;
            }
        }
        EXPECT_FALSE(find("Button_Next")->isVisible());
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DecoratingStep, AStickerDroppedBesideTheGarmentIsNotPlacedAndOneDroppedOnItIs) {
    open();
    chooseClass(1);
    // The slot itself travels with the finger, so its resting place is noted to prove that it
    // returns after a refused drop and after an accepted one.
    const Vec2 home = slot(1)->getPosition();
    const Vec2 beside = form->getWorkPoint() + Vec2(-250, 250);
    // Guards the test: were this point opaque, the drop would land on the garment and the refusal
    // below would prove nothing.
    ASSERT_EQ(form->getClothRender()->getColorInRender(beside).a, 0);
    dropSlot(1, beside);
    EXPECT_TRUE(form->getDecorationData().empty());
    EXPECT_EQ(slot(1)->getPosition(), home);
    EXPECT_FALSE(find("Button_Next")->isVisible());

    const Vec2 standCentre = at(find("Img_Center_1"));
    dropSlot(1, standCentre);
    ASSERT_EQ(form->getDecorationData().size(), 1u);
    // The slot's tag carries the ID of the decoration it currently offers.
    EXPECT_EQ(form->getDecorationData()[0]._decorationID, slot(1)->getTag());
    EXPECT_EQ(sticker(0)->getPosition(), standCentre);
    EXPECT_TRUE(sticker(0)->isSelected());
    EXPECT_EQ(slot(1)->getPosition(), home);
    EXPECT_TRUE(find("Button_Next")->isVisible());
    // Two drops have been made by now, so a count of one also shows that the refused drop stayed
    // silent.
    EXPECT_EQ(played(kStickerPlacedSound), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DecoratingStep, AMovedStickerStaysOnTheGarmentAndJumpsBackFromBesideIt) {
    open();
    chooseClass(2);
    const Vec2 first = at(find("Img_Center_1"));
    dropSlot(1, first);
    DecorationNode* node = sticker(0);
    // A tap deselects it, so the next drag moves it.
    app().tapNode(node);
    app().step();
    ASSERT_FALSE(node->isSelected());

    const Vec2 elsewhere = first + Vec2(0, -30);
    // The target must be opaque, or the move would be undone and the test would fail for the wrong
    // reason.
    ASSERT_NE(form->getClothRender()->getColorInRender(elsewhere).a, 0);
    trace({first, elsewhere});
    EXPECT_EQ(node->getPosition(), elsewhere);
    EXPECT_FALSE(find("Img_Trash")->isVisible());

    const Vec2 beside = form->getWorkPoint() + Vec2(-250, 250);
    trace({elsewhere, beside});
    // The sticker returns to where this drag began, not to where it was first placed.
    EXPECT_EQ(node->getPosition(), elsewhere);
    EXPECT_EQ(form->getDecorationData().size(), 1u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DecoratingStep, TwoStickersAtMostAndTheBinMakesRoomAndHidesNextWhenEmpty) {
    open();
    chooseClass(1);
    const Vec2 spot = at(find("Img_Center_1"));
    dropSlot(1, spot);
    dropSlot(2, spot + Vec2(0, -40));
    // The third drop lands on the garment like the others, so only the limit of two can refuse it.
    dropSlot(1, spot + Vec2(0, -20));
    ASSERT_EQ(form->getDecorationData().size(), 2u);
    EXPECT_EQ(form->getPlaceCount(), 2);

    // The one on top takes the touches: a selected sticker claims every touch that reaches it.
    for (int k = 0; k < 2; ++k) {
        DecorationNode* node = form->getDecorationData().back()._node;
        // Holds a reference across the removal, so that the node can still be asked for its parent
        // after the form has let go of it.
        const engine::RefPtr<DecorationNode> keep(node);
        app().tapNode(node);
        app().step();
        // The false keeps the finger down at the end of the path, because the bin has to be seen
        // while the sticker is still held over it. The release follows separately.
        trace({at(node), at(find("Img_Trash"))}, false);
        EXPECT_TRUE(find("Img_Trash")->isVisible());
        app().touchEnded(at(find("Img_Trash")));
        // Gives the removal time to finish before the parent is checked.
        app().advance(0.6f);
        EXPECT_EQ(node->getParent(), nullptr) << "sticker " << k;
    }
    EXPECT_TRUE(form->getDecorationData().empty());
    EXPECT_FALSE(find("Button_Next")->isVisible());
    EXPECT_FALSE(find("Img_Trash")->isVisible());

    chooseClass(1);
    dropSlot(1, spot);
    EXPECT_EQ(form->getDecorationData().size(), 1u);
    // The place count covers successful placements and does not drop when a sticker is binned: two
    // placed, two binned and one more placed make 3, while the data holds 1.
    EXPECT_EQ(form->getPlaceCount(), 3);
    EXPECT_TRUE(find("Button_Next")->isVisible());
}

TEST_F(DecoratingStep, TheRecordedStickersCarryTheirOwnScaleAndRotationAndNextScoresOnce) {
    open();
    chooseClass(1);
    const Vec2 spot = at(find("Img_Center_1"));
    dropSlot(1, spot);
    DecorationNode* node = sticker(0);
    // Turn and scale from outside the circle: a quarter turn, half as far out again.
    const float radius = node->getCircleSprite()->getContentSize().width / 2;
    // The finger goes from r + 10 on the right to 1.5 times that distance straight below. The
    // ratio of the distances gives scale 1.5, and right to down is a clockwise quarter, so
    // rotation 90.
    trace({spot + Vec2(radius + 10, 0), spot + Vec2(0, -1.5f * (radius + 10))});
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-2);
    // The qualified call reads the base node's own scale, which stays 1. Turning and scaling act
    // on the picture inside, and the sticker's getScale reports that picture's value.
    EXPECT_FLOAT_EQ(node->engine::Node::getScaleX(), 1);

    pressNext();
    // The second press must change nothing: one item and one summary sound are expected below.
    pressNext();
    const std::vector<ItemData*>& items = Player::getInstance()->getItemDatas();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->_type, ITEM_DATA_DECORATION);
    EXPECT_EQ(items[0]->_itemID, form->getDecorationData()[0]._decorationID);
    EXPECT_FLOAT_EQ(items[0]->_scale, node->getScale());
    EXPECT_FLOAT_EQ(items[0]->_rotation, node->getRotation());
    // Positions are recorded in the space of the rendered garment's sprite, not of the screen, so
    // the drop point is converted before comparing.
    const Vec2 inPicture = form->getClothRender()->getSprite()->convertToNodeSpace(spot);
    EXPECT_NEAR(items[0]->_position.x, inPicture.x, 1e-3);
    EXPECT_NEAR(items[0]->_position.y, inPicture.y, 1e-3);
    EXPECT_EQ(played(kSummarySound), 1);
    EXPECT_FALSE(find("Button_Next")->isVisible());
    EXPECT_FALSE(day->getNavForm()->getIsCanBack());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DecoratingStep, OkGoesToTheHallWhichHearsOfTheCheckoutAfterItHasEntered) {
    open();
    chooseClass(1);
    dropSlot(1, at(find("Img_Center_1")));
    pressNext();
    // Lets the summary come in, so that its OK button can be pressed.
    app().advance(1.6f);
    int posted = 0;
    bool hallShown = false;
    // Serves only as the key under which the callback is registered and later removed.
    const engine::RefPtr<engine::Node> observer(engine::Node::create());
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&](engine::Ref*) {
            ++posted;
            // Sampled inside the callback, since what counts is the state at the moment of the
            // notification; after the call returns it could have changed.
            hallShown = day->getCurrentWindowID() == WINDOW_HALL && day->getHallForm()->isRunning();
        },
        ENotify_GotoCheckOut);
    Widget* ok = summary("Btn_Ok");
    ASSERT_TRUE(ok->isVisible());
    // Press and release are sent without stepping a frame, so the checks below can tell what
    // happens at once (the window change) from what comes on later frames (the notification).
    app().touchBegan(testsupport::HeadlessApp::worldCentre(ok));
    app().touchEnded(testsupport::HeadlessApp::worldCentre(ok));
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_HALL);
    EXPECT_EQ(posted, 0);
    app().advance(0.2f);
    // The callback refers to locals of this test, so it has to be removed before they go out of
    // scope.
    engine::NotificationCenter::getInstance()->removeObserver(observer.get(), ENotify_GotoCheckOut);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(hallShown);
    EXPECT_TRUE(day->getNavForm()->getIsCanBack());
    // The item was recorded by Next; OK must not record it again.
    EXPECT_EQ(Player::getInstance()->getItemDatas().size(), 1u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DecoratingStep, LocksFollowTheClassAndALockedStickerOpensTheCoinUnlock) {
    open();
    // Before any class is chosen there are no locks to redraw.
    engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshItem, nullptr);
    chooseClass(1);
    const std::vector<const Decoration*> list = ClothClassList::getInstance()->getDecorationByClass(0);
    // Every slot indexes the list directly, so the full catalogue needs at least kSlotCount
    // decorations in this class.
    for (int i = 0; i < DecorationForm::kSlotCount; ++i) {
        Widget* lock = Form::getChildWidgetByName(slot(i + 1), "Img_Item_Lock");
        EXPECT_EQ(slot(i + 1)->getTag(), list[i]->DecorationID);
        EXPECT_EQ(lock->isVisible(), list[i]->IsLock != 0) << "slot " << i + 1;
    }
    // Slot 3 shows list[2], which this test relies on being locked in the catalogue.
    dropSlot(3, at(find("Img_Center_1")));
    EXPECT_TRUE(form->getDecorationData().empty());
    int unlocks = 0;
    for (engine::Node* child : day->getChildren()) {
        // The comparison adds 1 for each child that is an UnlockForm, so a doubled dialog would
        // show up as 2.
        unlocks += dynamic_cast<UnlockForm*>(child) != nullptr;
    }
    EXPECT_EQ(unlocks, 1);

    Permission::getInstance()->unlockItem(list[2]->DecorationID, PERMISSION_DECORATION);
    // The open screen redraws its locks on this notification, so it is posted after the permission
    // has changed.
    engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshItem, nullptr);
    EXPECT_FALSE(Form::getChildWidgetByName(slot(3), "Img_Item_Lock")->isVisible());
}

// The game's catalogue with the first sticker class cut down to four.
class ShortClass : public DecoratingStep {
protected:
    void SetUp() override {
        DecoratingStep::SetUp();
        const ConfigDataCenter* config = ConfigDataCenter::getInstance();
        decorations.SetArray();
        for (const rapidjson::Value& row : config->decoration()->GetArray()) {
            // Rows of other classes pass whole; of class 0 only Index 0 to 3 remain, which makes
            // four.
            if (row["ClassID"].GetInt() != 0 || row["Index"].GetInt() < 4) {
                // A rapidjson value cannot be copied implicitly. This deep copy uses the new
                // document's allocator, so the row does not depend on the config's memory.
                decorations.PushBack(rapidjson::Value(row, decorations.GetAllocator()),
                                     decorations.GetAllocator());
            }
        }
        catalogue = std::make_unique<ClothClassList>(ClothClassList::Tables{
            .cloth = config->cloth(), .material = config->material(), .decoration = &decorations});
        order(1, 2);
        // Created directly instead of through showWinForm, so that it can be handed the trimmed
        // catalogue.
        form = DecorationForm::create(catalogue.get());
        day->addChild(form, GameScene::kStepZ);
        app().advance(0.5f);
    }

    // The catalogue is given a pointer to this document. Members are destroyed in reverse order,
    // so declaring the document first keeps it alive for as long as the catalogue.
    rapidjson::Document decorations;
    std::unique_ptr<ClothClassList> catalogue;
};

TEST_F(ShortClass, SlotsBeyondTheClassAreHiddenAndTakeNoTouch) {
    ASSERT_EQ(catalogue->getDecorationByClass(0).size(), 4u);
    // A full class comes first, so the slots hidden below were visible before and must be switched
    // off by the change of class.
    chooseClass(2);
    EXPECT_TRUE(slot(6)->isVisible());
    chooseClass(1);
    for (int n = 1; n <= DecorationForm::kSlotCount; ++n) {
        EXPECT_EQ(slot(n)->isVisible(), n <= 4) << "slot " << n;
        EXPECT_EQ(slot(n)->isTouchEnabled(), n <= 4) << "slot " << n;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The desktop host with a chosen photo path and native ad, noting what it is handed.
class PhotoHost : public DesktopSdkHost {
public:
    // The journal is borrowed and has to outlive the host.
    PhotoHost(std::string path, bool nativeAd, std::vector<std::string>* journal)
        : _path(std::move(path)), _nativeAd(nativeAd), _journal(journal) {}
    std::string getCaptureImgPath() override { return _path; }
    void flushCameraEnviroment(const std::string& path) override { _journal->push_back("flush " + path); }
    bool hasNaiveAd() override { return _nativeAd; }
    void showNativeAd(int x, int y, int width, int height) override {
        _journal->push_back("native " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(width) + " " + std::to_string(height));
    }

private:
    std::string _path;
    bool _nativeAd;
    std::vector<std::string>* _journal;
};

class SummaryOfTheJob : public DecoratingStep {
protected:
    // The host is installed before the screen opens, so that the whole flow runs against it. A
    // test may call this repeatedly: host and screen are replaced each time, but the journal keeps
    // its lines.
    void openSummary(const std::string& photoPath, bool nativeAd = false) {
        WexSDK::getInstance()->setHost(std::make_unique<PhotoHost>(photoPath, nativeAd, &journal));
        open();
        chooseClass(1);
        dropSlot(1, at(find("Img_Center_1")));
        pressNext();
        app().advance(1.6f);
    }
    // Does not step the app, which lets a test leave the screen between the press and the end of
    // the save.
    void pressSave() {
        Widget* save = summary("Btn_Save");
        app().touchBegan(testsupport::HeadlessApp::worldCentre(save));
        app().touchEnded(testsupport::HeadlessApp::worldCentre(save));
    }
    // Waits for the pending writes first, then runs two frames so that their results reach the
    // game before the journal is read.
    void finishSaves() {
        engine::RenderTexture::waitForPendingSaves();
        app().step(2);
    }
    long flushes() const {
        // rfind with position 0 matches only at the start of a line, so lines about native ads are
        // not counted.
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.rfind("flush ", 0) == 0; });
    }
    std::vector<std::string> journal;
};

TEST_F(SummaryOfTheJob, SavingWritesTheFramedPictureAndHandsThePathWrittenToTheAlbum) {
    openSummary("photos/summary.jpg");
    pressSave();
    finishSaves();
    // The host supplies a relative path; the file lands under the data folder, and the album must
    // receive the full path.
    const std::string written = app().dataFolder() + "photos/summary.jpg";
    ASSERT_EQ(flushes(), 1);
    EXPECT_EQ(journal.back(), "flush " + written);
    const engine::ImageData picture = engine::loadJpegFile(written);
    EXPECT_EQ(picture.width, static_cast<int>(summary("Img_Frame")->getContentSize().width));
    // The garment is in the middle of the frame.
    EXPECT_NE(pixelprobe::pixelAt(picture, picture.width / 2, picture.height / 2),
              pixelprobe::pixelAt(picture, 40, 40));
    app().advance(0.2f);
    EXPECT_TRUE(summary("Btn_Save")->isVisible());
    // The picture is back at its place on the summary: 0.65 * 640 = 416 high.
    EXPECT_EQ(at(summary("Img_Summary")), Vec2(480, 0.65f * 640));
    // The button can be used again.
    pressSave();
    finishSaves();
    // The journal was not cleared, so this is the first save plus the second.
    EXPECT_EQ(flushes(), 2);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The paths include one that climbs out of the folder, one whose file name has 304 characters,
// beyond the usual limit of 255, and an absolute one.
TEST_F(SummaryOfTheJob, APathThatCannotBeWrittenSavesNothingAndTellsTheAlbumNothing) {
    for (const std::string& path :
         {std::string(), std::string("../x.jpg"), "photos/" + std::string(300, 'a') + ".jpg",
          std::string("/etc/summary.jpg")}) {
        journal.clear();
        openSummary(path);
        pressSave();
        finishSaves();
        EXPECT_EQ(flushes(), 0) << path;
    }
}

TEST_F(SummaryOfTheJob, AFailedWriteTellsTheAlbumNothingAndAScreenGoneMeanwhileIsNotTouched) {
    openSummary("photos/taken.jpg");
    // A directory with the target's name makes the write itself fail, although the path is a valid
    // one.
    std::filesystem::create_directories(app().dataFolder() + "photos/taken.jpg");
    pressSave();
    finishSaves();
    EXPECT_EQ(flushes(), 0);

    openSummary("photos/after.jpg");
    pressSave();
    // Leaves the screen while the save may still be running. The picture is still written and
    // handed to the album, which brings the count to 1, since the failed save added nothing.
    day->showWinForm(WINDOW_HALL);
    app().step();
    finishSaves();
    EXPECT_EQ(flushes(), 1);
}

TEST_F(SummaryOfTheJob, WithANativeAdThePictureSitsHighAndSmallAndTheAdFillsTheLowerMiddle) {
    openSummary("photos/summary.jpg", true);
    Widget* picture = summary("Img_Summary");
    EXPECT_EQ(at(picture), Vec2(480, 640 - 150));
    EXPECT_NEAR(picture->getScale(), 0.58f, 1e-4);
    // x = 0.25 W + 60, y = 20, w = 0.5 W - 120, h = 0.5 H - 80.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "native 300 20 360 240"), journal.end());
}
} // namespace
