/*
 * Buys locked items for coins in the unlock pop-up and checks the balance, the permission, the
 * pictures and how the windows close. A purchase takes the price first and then puts an award
 * inside the pop-up; tapping the award away closes both and posts one refresh of the items. The
 * tests open the pop-up over a running day, tap the price button and let time pass, because
 * showing, awarding and closing are spread over several frames.
 */
#include "UI/UnlockForm.h"
#include "Entity/Permission.h"
#include "MenuBarFixture.h"
#include "UI/AlertDialog.h"
#include "UI/BuySuccessForm.h"
#include "UI/NavMenuForm.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

namespace {

class CoinUnlock : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        startDay();
    }

    // Opens the pop-up and waits until its coin panel has popped in.
    UnlockForm* open(int id, int type) {
        UnlockForm* unlock = UnlockForm::create(id, type);
        unlock->show();
        app().advance(1.0f);
        return unlock;
    }
    void tapPrice(UnlockForm* unlock) { app().tapNode(find(unlock, "Img_Unlock_Item1")); }
    static std::vector<BuySuccessForm*> awards(UnlockForm* unlock) {
        return childrenOf<BuySuccessForm>(unlock);
    }
    // The awarded picture: the sprite drawn over the light.
    static engine::Sprite* awardPicture(BuySuccessForm* award) {
        for (engine::Node* child : find(award, "Panel_BuySuccess")->getChildren()) {
            // The picture is told from the other children by its drawing order alone. Null comes
            // back when no child has order 1, or when the first that has it is not a sprite.
            if (child->getLocalZOrder() == 1) {
                return dynamic_cast<engine::Sprite*>(child);
            }
        }
        return nullptr;
    }
    std::string price(UnlockForm* unlock) {
        return static_cast<engine::ui::TextAtlas*>(find(unlock, "Label_Coin"))->getString();
    }
};

TEST_F(CoinUnlock, ADoubleTapPaysOnceAndTheAwardClosesThePopUpAndRefreshesTheLocks) {
    setCoins(100);
    // Set up before the pop-up opens, so the count of 1 at the end covers the whole purchase and
    // not just its close.
    PostCounter refreshed(ENotify_RefreshItem);
    UnlockForm* unlock = open(5, PERMISSION_MATERIAL);
    EXPECT_EQ(price(unlock), "30");
    tapPrice(unlock);
    app().advance(0.1f);
    // The second tap comes while the first purchase is still being shown. If it counted as well,
    // the balance would be 100 - 30 - 30 = 40 and not 70.
    tapPrice(unlock);
    app().advance(0.5f);
    EXPECT_EQ(coins(), 70);
    EXPECT_TRUE(Permission::getInstance()->getItemPermission(5, PERMISSION_MATERIAL));
    ASSERT_EQ(awards(unlock).size(), 1u);
    EXPECT_EQ(static_cast<engine::ui::TextAtlas*>(find(GameScene::running()->getNavForm(), "Label_Coin"))
                  ->getString(),
              "70");

    // Closing takes the pop-up off the scene, which may be its last owner. This reference keeps it
    // valid for the parent check below.
    engine::RefPtr<UnlockForm> keep(unlock);
    app().tapNode(find(awards(unlock)[0], "Panel_BuySuccess"));
    app().advance(0.05f);
    // The award is still there 0.05 s after the first tap, so it can be hit again; the refresh
    // must go out only once all the same.
    app().tapNode(find(awards(unlock)[0], "Panel_BuySuccess"));
    app().advance(0.5f);
    EXPECT_EQ(refreshed.count, 1);
    EXPECT_EQ(unlock->getParent(), nullptr);
    EXPECT_EQ(coins(), 70);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CoinUnlock, TakesThePriceShowsThePictureAndAwardsItAtItsScale) {
    // The first row has exactly the price, 30 of 30, so an exact balance is enough. The others pay
    // 15, 20 and 45. The two scales are separate because the same picture is drawn at different
    // sizes in the pop-up and in the award: a decoration at 1.0 and then at 0.4.
    const struct {
        int id;
        int type;
        int coins;
        int left;
        const char* picture;
        float iconScale;
        float awardScale;
    } cases[] = {
        {5, PERMISSION_MATERIAL, 30, 0, "imgs/material/swatch/material_swatch_5.png", 0.7f, 1.0f},
        {2, PERMISSION_CLOTH, 100, 85, "imgs/cloth/icon/cloth_icon_2.png", 0.7f, 1.0f},
        {3, PERMISSION_AVATAR, 50, 30, "imgs/avatar/avatar_3_icon.png", 1.0f, 1.0f},
        {4, PERMISSION_DECORATION, 100, 55, "imgs/decoration/deco_4_icon.png", 1.0f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        setCoins(c.coins);
        UnlockForm* unlock = open(c.id, c.type);
        auto* icon = static_cast<engine::ui::ImageView*>(find(unlock, "Img_Item_Icon"));
        EXPECT_EQ(icon->getTextureName(), c.picture);
        EXPECT_FLOAT_EQ(icon->getScaleX(), c.iconScale);
        tapPrice(unlock);
        app().advance(0.3f);
        EXPECT_EQ(coins(), c.left);
        ASSERT_EQ(awards(unlock).size(), 1u);
        engine::Sprite* picture = awardPicture(awards(unlock)[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.awardScale);
        // Taken away by hand, without closing the award, so that the next row starts with no
        // pop-up on the scene.
        unlock->removeFromParent();
    }
}

TEST_F(CoinUnlock, TooFewCoinsShowMessageThreeAndTheButtonWorksAgain) {
    setCoins(20);
    UnlockForm* unlock = open(5, PERMISSION_MATERIAL);
    tapPrice(unlock);
    app().advance(0.3f);
    EXPECT_EQ(coins(), 20);
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(5, PERMISSION_MATERIAL));
    EXPECT_TRUE(awards(unlock).empty());
    ASSERT_EQ(onScene<AlertDialog>().size(), 1u);
    EXPECT_EQ(onScene<AlertDialog>()[0]->getMsgID(), 3);
    // A refused purchase has to give the button back, or the player could not try again after
    // earning coins.
    EXPECT_TRUE(find(unlock, "Img_Unlock_Item1")->isTouchEnabled());
}

TEST_F(CoinUnlock, AnItemWithoutARecordCostsNothingAndShowsNothing) {
    for (int type : {PERMISSION_MATERIAL, PERMISSION_CLOTH, PERMISSION_AVATAR, PERMISSION_DECORATION}) {
        // There are plenty of coins, so it is the absent record and not the balance that stops the
        // purchase.
        setCoins(100);
        UnlockForm* unlock = open(999, type);
        EXPECT_EQ(static_cast<engine::ui::ImageView*>(find(unlock, "Img_Item_Icon"))->getTextureName(),
                  "imgs/ui/common/ui_blank.png");
        tapPrice(unlock);
        app().advance(0.3f);
        EXPECT_EQ(coins(), 100) << "type " << type;
        EXPECT_TRUE(awards(unlock).empty());
        unlock->removeFromParent();
    }
}

TEST_F(CoinUnlock, TheBackKeyClosesThePopUpButNotTheAwardAboveIt) {
    setCoins(100);
    // The pop-up is gone from the scene by the last check, so a counted reference has to hold it.
    engine::RefPtr<UnlockForm> unlock(open(5, PERMISSION_MATERIAL));
    tapPrice(unlock.get());
    app().advance(0.3f);
    app().pressBack();
    app().advance(0.5f);
    // The first press of the back key leaves the pop-up open because the award is above it. With
    // the award removed, the same key closes it.
    EXPECT_NE(unlock->getParent(), nullptr);
    awards(unlock.get())[0]->removeFromParent();
    app().pressBack();
    app().advance(0.5f);
    EXPECT_EQ(unlock->getParent(), nullptr);
}

TEST_F(CoinUnlock, OpeningItHidesTheMenuBarsAdPanel) {
    NavMenuForm* menuBar = GameScene::running()->getNavForm();
    // Asserted first, so that the panel being hidden afterwards can only come from opening the
    // pop-up.
    ASSERT_TRUE(find(menuBar, "Panel_AdLayout")->isVisible());
    open(5, PERMISSION_MATERIAL);
    EXPECT_FALSE(find(menuBar, "Panel_AdLayout")->isVisible());
}

} // namespace
