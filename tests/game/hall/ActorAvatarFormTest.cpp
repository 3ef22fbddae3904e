/*
 * Taps through the dress-up screen in a headless app and checks what reaches the save store, the
 * hall's assistant, the disk and the SDK host. The fixture opens the screen from the hall and
 * keeps raw pointers to the form, its layout and the host. Outfit tests compare saved part IDs.
 * Photo tests open the photo panel, tap a button, wait for the pending write and then advance
 * frames, because the form learns the outcome only after that; the host's call list and the form's
 * flags show the result.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "Entity/ClothClassList.h"
#include "Hall/ActorAvatarForm.h"
#include "Hall/AvatarRender.h"
#include "HallFixture.h"
#include "UI/AlertDialog.h"
#include "UI/UnlockForm.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ImageView.h"

namespace {

// The desktop host writing down the photo calls; the photo path can be set.
class PhotoHost : public ScriptedHost {
public:
    std::string getCaptureImgPath() override { return path ? *path : DesktopSdkHost::getCaptureImgPath(); }
    void flushCameraEnviroment(const std::string& file) override { calls.push_back("flush " + file); }
    void share() override { calls.push_back("share"); }
    void sendEmail(const std::string& file) override { calls.push_back("email " + file); }

    // Unset means the desktop host's own path. An optional is needed because the empty string is
    // itself one of the tested paths.
    std::optional<std::string> path;
    std::vector<std::string> calls;
};

// Relies on the parts' save IDs being consecutive, in part order, from the suit's ID.
SAVE_ID saveIdOf(int part) {
    return static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part);
}

// The dress-up screen opened from the open hall of day 2.
class DressUp : public HallTest {
protected:
    // The raw host pointer is taken before the move, and the host is installed before the hall
    // starts. The 0.6 s lets the screen finish opening, and the assertion stops the setup before
    // forms.front() is read from an empty list.
    void SetUp() override {
        HallTest::SetUp();
        auto photoHost = std::make_unique<PhotoHost>();
        photos = photoHost.get();
        WexSDK::getInstance()->setHost(std::move(photoHost));
        startHall(2);
        GameScene::running()->showWinForm(WINDOW_ACTOR_AVATAR);
        app().advance(0.6f);
        std::vector<ActorAvatarForm*> forms = onScene<ActorAvatarForm>();
        ASSERT_EQ(forms.size(), 1u);
        form = forms.front();
        root = form->getLayout();
    }
    // Waits first, so that no photo is still being written when the base class tears down.
    void TearDown() override {
        engine::RenderTexture::waitForPendingSaves();
        HallTest::TearDown();
    }
    engine::ui::Widget* slot(int k) const { return find(root, "Img_Item_" + std::to_string(k)); }
    // Searches the photo panel and not the layout, because an open panel hangs on the running
    // scene.
    engine::ui::Widget* photoButton(const std::string& name) const {
        return find(form->getPhotoPanel(), name);
    }
    // Parts count from 0 and buttons from 1, so part 0 is opened by Btn_Tools_1.
    void openPart(int part) {
        app().tapNode(find(root, "Btn_Tools_" + std::to_string(part + 1)));
        app().advance(0.6f);
    }
    static int saved(int part) { return SaveManage::getInstance()->getIntSave(saveIdOf(part), 0); }
    void capture() {
        app().tapNode(find(root, "Button_Capture"));
        app().advance(1.0f);
    }
    // Taps a photo button and lets the write finish and report.
    void tapAndWrite(const std::string& button) {
        app().tapNode(photoButton(button));
        // The wait only finishes the write; the frames after it let the form handle the outcome.
        engine::RenderTexture::waitForPendingSaves();
        app().advance(0.1f);
    }
    std::vector<std::filesystem::path> photoFiles() {
        std::vector<std::filesystem::path> files;
        std::error_code ignored;
        // With the error code, a data folder that cannot be opened yields an empty list instead of
        // an exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(app().dataFolder(), ignored)) {
            if (entry.path().extension() == ".jpg") {
                files.push_back(entry.path());
            }
        }
        return files;
    }
    bool alertShown(int msgId) {
        for (AlertDialog* box : onScene<AlertDialog>()) {
            if (box->getMsgID() == msgId) {
                return true;
            }
        }
        return false;
    }

    // None of these is owned here: the SDK holds the host and the scene holds the form. After a
    // test leaves the screen, form and root must not be used.
    PhotoHost* photos = nullptr;
    ActorAvatarForm* form = nullptr;
    engine::ui::Widget* root = nullptr;
};

TEST_F(DressUp, AnItemPutOnIsSavedAndTheHallsAssistantWearsIt) {
    EXPECT_TRUE(played(51));
    // The board is closed: a slot tap does nothing.
    app().tapNode(slot(1));
    app().advance(0.3f);
    EXPECT_EQ(saved(AVATAR_PART_COAT), 0);

    openPart(AVATAR_PART_COAT);
    EXPECT_TRUE(form->isBoardOpen());
    const std::vector<const Avatar*> tops = ClothClassList::getInstance()->getAvatarClass(AVATAR_PART_COAT);
    // Slots count from 1 and follow catalogue order, so slot k shows tops[k - 1]; the slot's tag
    // carries the item's ID.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(slot(k)->getTag(), tops[k - 1]->AvatarID);
        EXPECT_EQ(static_cast<engine::ui::ImageView*>(slot(k))->getTextureName(), tops[k - 1]->UIIcon);
        EXPECT_EQ(find(slot(k), "Img_Item_Lock")->isVisible(), tops[k - 1]->IsLock != 0);
    }
    app().tapNode(slot(2));
    app().advance(0.3f);
    const int firstBottom =
        ClothClassList::getInstance()->getAvatarClass(AVATAR_PART_PANTS).front()->AvatarID;
    // Only a top was tapped, yet the suit is 0 and the first bottom is saved too, since a top is
    // never worn alone.
    EXPECT_EQ(saved(AVATAR_PART_SUIT), 0);
    EXPECT_EQ(saved(AVATAR_PART_COAT), tops[1]->AvatarID);
    EXPECT_EQ(saved(AVATAR_PART_PANTS), firstBottom);
    EXPECT_TRUE(played(47));

    app().tapNode(find(root, "Button_Next"));
    app().advance(0.5f);
    EXPECT_TRUE(onScene<ActorAvatarForm>().empty());
    AvatarRender* assistant = hall->getAssistant();
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->getPart(AVATAR_PART_COAT), tops[1]->AvatarID);
    EXPECT_EQ(assistant->getPart(AVATAR_PART_PANTS), firstBottom);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DressUp, ALockedItemOpensTheCoinUnlockAndOnceUnlockedIsWorn) {
    openPart(AVATAR_PART_SUIT);
    const int lockedDress = slot(3)->getTag();
    ASSERT_TRUE(find(slot(3), "Img_Item_Lock")->isVisible());
    // The touch is split in two to catch the form already open before the finger lifts; the
    // release must not put the item on.
    app().touchBegan(testsupport::HeadlessApp::worldCentre(slot(3)));
    app().step();
    EXPECT_EQ(onScene<UnlockForm>().size(), 1u) << "opens on touch-down";
    app().touchEnded(testsupport::HeadlessApp::worldCentre(slot(3)));
    app().advance(0.6f);
    EXPECT_NE(saved(AVATAR_PART_SUIT), lockedDress);

    // The forms are removed so that they do not lie over the slot for the later tap.
    for (UnlockForm* unlock : onScene<UnlockForm>()) {
        unlock->removeFromParent();
    }
    // Unlocks through Permission instead of paying in the form, then posts the refresh before the
    // lock picture is read.
    Permission::getInstance()->unlockItem(lockedDress, PERMISSION_AVATAR);
    post(ENotify_RefreshItem);
    EXPECT_FALSE(find(slot(3), "Img_Item_Lock")->isVisible());
    app().tapNode(slot(3));
    app().advance(0.3f);
    EXPECT_EQ(saved(AVATAR_PART_SUIT), lockedDress);
}

TEST_F(DressUp, RandomDrawsOnlyOpenItemsAsADressOrATopAndBottom) {
    // The draw is random, so it is repeated to meet both the dress and the top-and-bottom outcome.
    for (int round = 0; round < 12; ++round) {
        app().tapNode(find(root, "Button_Random"));
        app().advance(0.3f);
        const bool dress = saved(AVATAR_PART_SUIT) != 0;
        // Unequal booleans act as an exclusive or. A top with no bottom and no dress gives false
        // on both sides and fails; so does a dress together with a top and a bottom.
        EXPECT_NE(dress, saved(AVATAR_PART_COAT) != 0 && saved(AVATAR_PART_PANTS) != 0);
        for (int part = 0; part < kAvatarPartCount; ++part) {
            const std::vector<int> open = ActorAvatarForm::getUnlockItemsByClass(part);
            // 0 means the part is empty, which has no entry in the open list.
            if (const int id = saved(part); id != 0) {
                EXPECT_NE(std::find(open.begin(), open.end(), id), open.end()) << "part " << part;
            }
        }
        EXPECT_EQ(form->getAssistant()->getPart(AVATAR_PART_CAT), saved(AVATAR_PART_CAT));
    }
}

TEST_F(DressUp, APhotoIsWrittenUnderTheDataFolderAndTheHostIsTold) {
    capture();
    ASSERT_NE(form->getPhotoPanel()->getParent(), nullptr);
    EXPECT_TRUE(childrenOf<engine::LayerColor>(form).empty()) << "the white flash is gone";
    tapAndWrite("Btn_SavePhoto");
    const std::vector<std::filesystem::path> files = photoFiles();
    ASSERT_EQ(files.size(), 1u);
    std::ifstream file(files.front(), std::ios::binary);
    // FF D8 is the marker that starts a JPEG file, so real image data was written and not just an
    // empty file.
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8);
    // Comparing the whole list also proves that a plain save neither shares nor e-mails.
    EXPECT_EQ(photos->calls, std::vector<std::string>{"flush " + files.front().string()});
    EXPECT_TRUE(form->isPhotoSaved());
    EXPECT_FALSE(form->isSaving());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DressUp, ASecondSaveSaysItIsSavedUntilThePanelClosesAgain) {
    capture();
    tapAndWrite("Btn_SavePhoto");
    tapAndWrite("Btn_SavePhoto");
    EXPECT_EQ(photoFiles().size(), 1u);
    EXPECT_TRUE(alertShown(ActorAvatarForm::kPhotoSavedMessage));
    for (AlertDialog* box : onScene<AlertDialog>()) {
        box->removeFromParent();
    }
    // Closing the panel and capturing again makes a new photo, which may be saved once more; hence
    // two files.
    app().tapNode(photoButton("Btn_ClosePhoto"));
    app().advance(1.0f);
    EXPECT_EQ(form->getPhotoPanel()->getParent(), nullptr);
    capture();
    tapAndWrite("Btn_SavePhoto");
    EXPECT_EQ(photoFiles().size(), 2u);
}

TEST_F(DressUp, ShareAndEmailAreServedAfterTheHostHasThePath) {
    capture();
    tapAndWrite("Btn_Share");
    ASSERT_EQ(photos->calls.size(), 2u);
    EXPECT_EQ(photos->calls[0].rfind("flush ", 0), 0u);
    EXPECT_EQ(photos->calls[1], "share");
    // Cleared so that the indexes below count from the e-mail's own calls.
    photos->calls.clear();
    tapAndWrite("Btn_Email");
    ASSERT_EQ(photos->calls.size(), 2u);
    // substr(6) drops the six characters of "flush ", leaving the path, so the e-mail must carry
    // the same file the host was told of.
    EXPECT_EQ(photos->calls[1], "email " + photos->calls[0].substr(6));
    EXPECT_FALSE(form->isPhotoSaved()) << "a share or an e-mail is not a save";
}

TEST_F(DressUp, APhotoPathThatCannotBeWrittenTellsTheHostNothing) {
    const std::string folder = app().dataFolder();
    // A regular file under this name makes blocker/x.jpg unwritable, because its parent is not a
    // folder.
    std::ofstream(folder + "blocker") << "a file, not a folder";
    // An empty path, a file name of 304 characters, beyond the usual limit of 255, a relative path
    // leading upwards, and a path through a regular file.
    const std::string cases[] = {"", folder + std::string(300, 'p') + ".jpg", "../x.jpg",
                                 folder + "blocker/x.jpg"};
    capture();
    for (const std::string& path : cases) {
        SCOPED_TRACE(path.substr(0, 60));
        photos->path = path;
        tapAndWrite("Btn_SavePhoto");
        // The list is not cleared between rounds, so one call from an earlier path would fail here
        // too.
        EXPECT_TRUE(photos->calls.empty());
        EXPECT_FALSE(form->isPhotoSaved());
        EXPECT_FALSE(form->isSaving()) << "the next save may start";
    }
    // With a usable path again, the same open panel saves at once, which shows that the failures
    // left nothing blocked.
    photos->path.reset();
    tapAndWrite("Btn_SavePhoto");
    EXPECT_EQ(photos->calls.size(), 1u);
}

TEST_F(DressUp, LeavingWhileAPhotoIsWrittenIsSafe) {
    capture();
    // No wait after this tap: the form is removed while its write may still be pending, and the
    // outcome arrives with nobody to take it.
    app().tapNode(photoButton("Btn_SavePhoto"));
    GameScene::running()->showWinForm(WINDOW_HALL);
    app().step();
    EXPECT_TRUE(onScene<ActorAvatarForm>().empty());
    engine::RenderTexture::waitForPendingSaves();
    app().advance(0.2f);
    EXPECT_TRUE(photos->calls.empty()) << "the screen that asked is gone";
}

TEST_F(DressUp, ASecondPhotoShowsNothingOfTheFirst) {
    capture();
    app().tapNode(photoButton("Btn_ClosePhoto"));
    app().advance(1.0f);
    engine::RenderTexture* texture = form->getPhotoTexture();
    texture->clear(1, 0, 0, 1); // stands for an earlier photo
    // Read back through newImage so that both sides of the later comparison went through the same
    // conversion.
    const uint32_t earlier = texture->newImage().pixel(0, 0);
    capture();
    EXPECT_EQ(form->getPhotoPanel()->getParent(), GameScene::running());
    const engine::ImageData image = texture->newImage();
    ASSERT_FALSE(image.empty());
    int leftOver = 0;
    // Every eighth pixel in both directions is enough, because the earlier photo was one flat
    // colour.
    for (int y = 0; y < image.height; y += 8) {
        for (int x = 0; x < image.width; x += 8) {
            leftOver += image.pixel(x, y) == earlier ? 1 : 0;
        }
    }
    EXPECT_EQ(leftOver, 0) << "nothing of the earlier photo shows";
    EXPECT_TRUE(childrenOf<engine::LayerColor>(form).empty());
}

} // namespace
