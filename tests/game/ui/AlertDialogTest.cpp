/*
 * Opens message boxes on a running scene, presses their buttons and checks which answer comes
 * back, when it comes and what happens to a native ad meanwhile. A box goes through show, an
 * opening time, a tap and a closing time, and its callback is expected only after the last of
 * these. The fixture collects the answers in one vector and the ad calls in one record, which the
 * installed host writes to through a pointer. Waits are given in app time, so the order of tap,
 * advance and check matters.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/MessageList.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/WexSDK.h"
#include "UI/AlertDialog.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "game/entity/TableFolder.h"
#include "support/PackSceneTest.h"

namespace {

struct AdRect {
    int x, y, width, height;
};

// A host with a native ad ready or not, keeping what the game asks of it.
class AdHost : public DesktopSdkHost {
public:
    // Lives in the fixture and not in the host, because the host is handed over to WexSDK and the
    // tests still need to set ready and read the calls.
    struct Record {
        bool ready = false;
        int asked = 0;
        std::vector<AdRect> shown;
        int hidden = 0;
    };
    explicit AdHost(Record* record) : _record(record) {}
    // Counts the question as well as answering it, so a test can tell "never asked" from "asked
    // and told no".
    bool hasNaiveAd() override {
        ++_record->asked;
        return _record->ready;
    }
    void showNativeAd(int x, int y, int width, int height) override {
        _record->shown.push_back({x, y, width, height});
    }
    void hideNativeAd() override { ++_record->hidden; }

private:
    Record* _record;
};

// Opening is waited out before a test taps anything; closing is the time between the tap and the
// answer.
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.3f;

class MessageBox : public testsupport::PackSceneTest {
protected:
    void SetUp() override {
        PackSceneTest::SetUp();
        WexSDK::getInstance()->setHost(std::make_unique<AdHost>(&ads));
    }
    void TearDown() override {
        // The host holds a raw pointer to ads, so it is taken out while the fixture's members
        // still exist.
        WexSDK::getInstance()->setHost(nullptr);
        PackSceneTest::TearDown();
    }

    AlertDialog* open(AlertDialog* box) {
        box->show();
        app().advance(kOpenSeconds);
        return box;
    }
    // The callback appends to answers, so a box that reports twice leaves two entries and fails an
    // exact comparison.
    AlertDialog* openMessage(int kind, bool confirm) {
        return open(AlertDialog::createDialog(
            kind, confirm, [this](AlertDialogButtonEnum button) { answers.push_back(button); }));
    }
    AlertDialog* openVideoBox() {
        return open(AlertDialog::createWatchVideoDialog(
            [this](AlertDialogButtonEnum button) { answers.push_back(button); }));
    }
    static engine::ui::Widget* widget(const AlertDialog* box, const std::string& name) {
        return engine::ui::findWidgetByName(box, name);
    }
    // A widget that does not exist counts as not shown, and one that exists must also be
    // reachable.
    static bool shown(const AlertDialog* box, const std::string& name) {
        const engine::ui::Widget* found = widget(box, name);
        return found != nullptr && found->isReachable();
    }
    // The label is searched for beneath the given panel, not in the whole box. Panel and label
    // must both exist, as the result is used without a null check.
    static std::string text(const AlertDialog* box, const std::string& panel) {
        return static_cast<engine::ui::Text*>(
                   engine::ui::findWidgetByName(widget(box, panel), "Label_Content"))
            ->getString();
    }
    // Compares addresses and does not look inside the box, so it can be asked about a box that has
    // already been removed and destroyed.
    bool isOpen(const AlertDialog* box) const {
        for (const engine::Node* child : scene->getChildren()) {
            if (child == box) {
                return true;
            }
        }
        return false;
    }

    AdHost::Record ads;
    std::vector<int> answers;
};

} // namespace

TEST_F(MessageBox, EveryKindShowsItsButtonsAndReportsThePressedOneOnceAfterClosing) {
    struct Case {
        int kind;
        bool confirm;
        bool video;
        const char* press;
        int answer;
        std::vector<std::string> buttons;
    };
    // Kind 1 appears twice to press each of its two buttons. The kind is also the ID under which
    // the expected text is looked up in the message list.
    const Case cases[] = {
        {1, true, false, "Btn_Yes", ALERT_BUTTON_YES, {"Btn_Yes", "Btn_No"}},
        {1, true, false, "Btn_No", ALERT_BUTTON_NO, {"Btn_Yes", "Btn_No"}},
        {3, false, false, "Btn_OK", 2, {"Btn_OK"}},
        {5, false, false, "Btn_OK", 2, {"Btn_OK"}},
        {22, false, false, "Btn_OK", 2, {"Btn_OK"}},
        {8, false, true, "Btn_Video", ALERT_BUTTON_VIDEO, {"Btn_Video", "Btn_Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.press);
        answers.clear();
        AlertDialog* box = c.video ? openVideoBox() : openMessage(c.kind, c.confirm);
        // Goes through all the names, not just the expected ones, so a button too many fails as
        // well. Btn_RATE and Img_Star are in no case's list and must stay hidden throughout.
        for (const char* name :
             {"Btn_Yes", "Btn_No", "Btn_OK", "Btn_Video", "Btn_Close", "Btn_RATE", "Img_Star"}) {
            const bool expected = std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
            EXPECT_EQ(shown(box, name), expected) << name;
        }
        const char* panel = c.video ? "Panel_Video" : "Panel_Dialog";
        EXPECT_EQ(text(box, panel), MessageList::getInstance()->getMessageByID(c.kind)->MessageName);

        app().tapNode(widget(box, c.press));
        // 0.3 - 0.05 = 0.25 s after the tap the box is still closing; 0.1 s later, at 0.35 s, the
        // answer must be there.
        app().advance(kCloseSeconds - 0.05f);
        EXPECT_TRUE(answers.empty()) << "not before the box has closed";
        app().advance(0.1f);
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_FALSE(isOpen(box));
        app().advance(1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(MessageBox, TheFirstAnswerHoldsWhileTheBoxCloses) {
    AlertDialog* box = openMessage(1, true);
    app().tapNode(widget(box, "Btn_Yes"));
    app().advance(0.1f);
    // Falls 0.1 s into the 0.3 s of closing, while the other button can still be tapped.
    app().tapNode(widget(box, "Btn_No"));
    app().advance(1);
    EXPECT_EQ(answers, std::vector<int>{ALERT_BUTTON_YES});
}

TEST_F(MessageBox, ClosingTheVideoBoxAnswersNothing) {
    AlertDialog* box = openVideoBox();
    app().tapNode(widget(box, "Btn_Close"));
    app().advance(0.1f);
    // A press on the video button during closing must not turn the silent close into an answer.
    app().tapNode(widget(box, "Btn_Video"));
    app().advance(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(isOpen(box));
    EXPECT_EQ(ads.hidden, 0) << "the close button leaves the native ad alone";
}

TEST_F(MessageBox, AQuestionMakesRoomForANativeAdBelowIt) {
    // Must be set before the box opens, since the host is asked on the way.
    ads.ready = true;
    AlertDialog* box = openMessage(1, true);
    const engine::ui::Widget* dialog = widget(box, "Img_Dialog");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(dialog->getPositionY(), window.height * 0.75f);
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.82f);
    ASSERT_EQ(ads.shown.size(), 1u);
    const engine::Size box_ = dialog->getContentSize();
    // The ad fills what the window leaves under the box, less a margin of 50. With a window 640
    // high and a box 400 high, below is 190, the box is centred at 480 and the ad starts at 480 -
    // 200 - 190 = 90, ending at 280, the box's lower edge. The box's unscaled size counts here,
    // although it is drawn at 0.82.
    const float below = window.height - box_.height - 50;
    EXPECT_EQ(ads.shown[0].x, static_cast<int>(window.width * 0.5f - box_.width * 0.5f));
    EXPECT_EQ(ads.shown[0].y, static_cast<int>(window.height * 0.75f - box_.height * 0.5f - below));
    EXPECT_EQ(ads.shown[0].width, static_cast<int>(box_.width));
    EXPECT_EQ(ads.shown[0].height, static_cast<int>(below));

    app().tapNode(widget(box, "Btn_Yes"));
    EXPECT_EQ(ads.hidden, 1) << "at once";
    EXPECT_TRUE(answers.empty());
    app().advance(0.35f);
    EXPECT_EQ(answers, std::vector<int>{ALERT_BUTTON_YES});
}

TEST_F(MessageBox, NoticesNeverAskForANativeAd) {
    // An ad is ready, so its absence can only come from the kind of box.
    ads.ready = true;
    AlertDialog* box = openMessage(3, false);
    EXPECT_EQ(ads.asked, 0);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_FLOAT_EQ(widget(box, "Img_Dialog")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(widget(box, "Img_Dialog")->getPositionY(), 320);
}

TEST_F(MessageBox, WithoutItsTextABoxStillAnswers) {
    TableFolder folder;
    // An empty table gives a list in which no kind has a text. It is passed by address, so it is
    // declared outside the loop to outlast the boxes.
    const MessageList noMessages(folder.table("[]"));
    for (const int kind : {1, 3, 5, 8, 22}) {
        SCOPED_TRACE(kind);
        answers.clear();
        AlertDialog* box =
            kind == 8 ? AlertDialog::createWatchVideoDialog(
                            [this](AlertDialogButtonEnum button) { answers.push_back(button); })
                      : AlertDialog::createDialog(kind, kind == 1, [this](AlertDialogButtonEnum button) {
                            answers.push_back(button);
                        });
        // Comes before open, so the box is shown with the empty list already in place.
        box->setMessageList(&noMessages);
        open(box);
        EXPECT_EQ(text(box, kind == 8 ? "Panel_Video" : "Panel_Dialog"), "");
        const char* press = kind == 8 ? "Btn_Video" : kind == 1 ? "Btn_Yes" : "Btn_OK";
        app().tapNode(widget(box, press));
        app().advance(0.5f);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_FALSE(isOpen(box));
    }
}

TEST_F(MessageBox, TwoBoxesEachAnswerWithTheirOwnButtonsAndTheBackKeyChangesNothing) {
    // The lower box writes to its own vector, so an answer that went to the wrong box would show
    // up in the wrong place.
    std::vector<int> lower;
    AlertDialog* under = open(AlertDialog::createDialog(
        1, true, [&lower](AlertDialogButtonEnum button) { lower.push_back(button); }));
    AlertDialog* over = openMessage(5, false);
    app().pressBack();
    // A second is well beyond the closing time, so a box that had begun to close on the back key
    // would be gone by now.
    app().advance(1);
    EXPECT_TRUE(isOpen(under));
    EXPECT_TRUE(isOpen(over));

    app().tapNode(widget(over, "Btn_OK"));
    app().advance(0.5f);
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_TRUE(lower.empty());
    app().tapNode(widget(under, "Btn_No"));
    app().advance(0.5f);
    EXPECT_EQ(lower, std::vector<int>{ALERT_BUTTON_NO});
}

TEST_F(MessageBox, ABoxWithAnEmptyCallbackStillCloses) {
    AlertDialog* box = open(AlertDialog::createDialog(3, false, nullptr));
    app().tapNode(widget(box, "Btn_OK"));
    app().advance(0.5f);
    EXPECT_FALSE(isOpen(box));
}
