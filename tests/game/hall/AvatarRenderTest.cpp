/*
 * Checks that the assistant's figure and the save store stay in step: an outfit is saved, a render
 * is created or changed, and then the layers, the store and getPart are read back. An outfit holds
 * one item ID per part, with 0 for nothing worn. Part n is drawn on layer n + 1, while layer 0
 * holds the default clothing. The last tests step time to follow the idle and speaking movements.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Framework/SaveManage.h"
#include "Hall/AvatarRender.h"
#include "engine/anim/Armature.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WidgetSearch.h"
#include "game/entity/TableFolder.h"
#include "support/PackSceneTest.h"

namespace {

using Outfit = std::array<int, kAvatarPartCount>;

// Outfit items of the pack: dresses 1-6, tops 7-12, bottoms 13-18, cats
// 19-24, items 25-30; the first of each class has the lowest ID.
constexpr int kFirstTop = 7;
// This and kFirstTop are what gets filled in when only one half of a top and bottom is chosen, so
// they must follow the pack's table.
constexpr int kFirstBottom = 13;

// Must run before a render is created or refreshed, as those are the moments when the store is
// read.
void saveOutfit(const Outfit& outfit) {
    for (int part = 0; part < kAvatarPartCount; ++part) {
        SaveManage::getInstance()->setIntSave(static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part),
                                              outfit[part]);
    }
}

// Reads with -1 as the default, so a part that was never written differs from one saved as 0.
Outfit savedOutfit() {
    Outfit outfit{};
    for (int part = 0; part < kAvatarPartCount; ++part) {
        outfit[part] =
            SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part), -1);
    }
    return outfit;
}

std::string picture(int avatarID) {
    return "imgs/avatar/avatar_" + std::to_string(avatarID) + ".png";
}

class Assistant : public testsupport::PackSceneTest {
protected:
    // Adding the render to the scene is part of the setup, because entering a scene starts its
    // idle loop. The scene keeps it alive until removeFromParent.
    AvatarRender* addRender(const ClothClassList* catalogue = nullptr) {
        AvatarRender* render = AvatarRender::create(catalogue);
        scene->addChild(render);
        return render;
    }
    static engine::ui::ImageView* layer(const AvatarRender* render, int n) {
        return static_cast<engine::ui::ImageView*>(
            engine::ui::findWidgetByName(render, "Img_Avatar_" + std::to_string(n)));
    }
    // Which of Img_Avatar_0..5 are shown, as "0" and "1" characters.
    static std::string shownLayers(const AvatarRender* render) {
        std::string shown;
        // Runs to kAvatarPartCount inclusive, since there is one layer more than there are parts.
        // Outfit {0, 8, 14, 0, 0} gives "001100": layers 2 and 3 for top and bottom, the default
        // clothing hidden.
        for (int n = 0; n <= kAvatarPartCount; ++n) {
            shown += layer(render, n)->isVisible() ? '1' : '0';
        }
        return shown;
    }
    // Finds the figure by type among the direct children and gives null when there is none.
    static engine::Armature* body(const AvatarRender* render) {
        for (engine::Node* child : render->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                return armature;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(Assistant, AFreshInstallShowsTheDefaultClothingAndNoAccessories) {
    AvatarRender* render = addRender();
    EXPECT_EQ(shownLayers(render), "100000");
    // The store was empty, so reading 0 and not -1 proves that creating the render wrote the
    // outfit.
    EXPECT_EQ(savedOutfit(), (Outfit{0, 0, 0, 0, 0})) << "the outfit is written back";
    ASSERT_NE(body(render), nullptr);
    EXPECT_EQ(body(render)->getArmatureName(), "assistant");
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "stand");
}

TEST_F(Assistant, ShowsTheOutfitWrittenToTheStore) {
    struct Case {
        Outfit saved;
        const char* shown;
    };
    // In the last case dress 2 lights layer 1 and item 30 lights layer 5, giving "010001".
    for (const Case& c : {Case{{3, 0, 0, 0, 0}, "010000"}, Case{{0, 8, 14, 0, 0}, "001100"},
                          Case{{0, 8, 14, 20, 26}, "001111"}, Case{{2, 0, 0, 0, 30}, "010001"}}) {
        SCOPED_TRACE(testing::PrintToString(c.saved));
        saveOutfit(c.saved);
        AvatarRender* render = addRender();
        EXPECT_EQ(shownLayers(render), c.shown);
        for (int part = 0; part < kAvatarPartCount; ++part) {
            if (c.saved[part] > 0) {
                EXPECT_EQ(layer(render, part + 1)->getTextureName(), picture(c.saved[part]));
            }
        }
        render->removeFromParent();
    }
}

TEST_F(Assistant, EveryRedrawReadsTheStoreSoTwoRendersAgree) {
    AvatarRender* hall = addRender();
    AvatarRender* dressUp = addRender();
    dressUp->setAvatarItem(AVATAR_PART_SUIT, 4);
    // The change made through one render reaches the store at once, but the other keeps its old
    // layers until refreshAvatar.
    EXPECT_EQ(shownLayers(hall), "100000") << "until it redraws";
    hall->refreshAvatar();
    EXPECT_EQ(shownLayers(hall), "010000");
    EXPECT_EQ(layer(hall, 1)->getTextureName(), picture(4));
    EXPECT_EQ(hall->getPart(AVATAR_PART_SUIT), 4);
}

TEST_F(Assistant, WearingAnItemFollowsTheDressTopAndBottomRules) {
    struct Case {
        const char* what;
        Outfit before;
        int part;
        int id;
        Outfit after;
    };
    // Columns are the outfit before, the part, the item put on and the outfit after. Part 5 is one
    // past the last valid index and must change nothing.
    const Case cases[] = {
        {"a top alone brings the first bottom", {0, 0, 0, 0, 0}, 1, 9, {0, 9, kFirstBottom, 0, 0}},
        {"a top over a dress removes it", {2, 0, 0, 0, 0}, 1, 9, {0, 9, kFirstBottom, 0, 0}},
        {"a top keeps the bottom worn", {0, 8, 15, 0, 0}, 1, 9, {0, 9, 15, 0, 0}},
        {"a bottom alone brings the first top", {0, 0, 0, 0, 0}, 2, 16, {0, kFirstTop, 16, 0, 0}},
        {"a dress clears top and bottom", {0, 8, 15, 21, 0}, 0, 5, {5, 0, 0, 21, 0}},
        {"a cat", {1, 0, 0, 0, 0}, 3, 22, {1, 0, 0, 22, 0}},
        {"no item", {1, 0, 0, 22, 27}, 4, 0, {1, 0, 0, 22, 0}},
        {"no such part", {1, 0, 0, 22, 27}, 5, 3, {1, 0, 0, 22, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveOutfit(c.before);
        // Created after the outfit is saved, so it starts from c.before.
        AvatarRender* render = addRender();
        render->setAvatarItem(c.part, c.id);
        EXPECT_EQ(savedOutfit(), c.after);
        for (int part = 0; part < kAvatarPartCount; ++part) {
            EXPECT_EQ(render->getPart(part), c.after[part]);
        }
        render->removeFromParent();
    }
}

TEST_F(Assistant, AnEmptyTopOrBottomAndAnUnknownItemKeepTheLayersPicture) {
    saveOutfit({0, 8, 14, 0, 0});
    AvatarRender* render = addRender();
    // Written behind the render's back: no top, and an unknown ID for bottom and cat.
    saveOutfit({0, 0, 999, 999, 0});
    render->refreshAvatar();
    // Layer 2 stays visible with top 8 although the saved top is 0, and layer 3 keeps picture 14
    // because 999 has none. The unknown cat still turns layer 4 on.
    EXPECT_EQ(shownLayers(render), "001110");
    EXPECT_EQ(layer(render, 2)->getTextureName(), picture(8));
    EXPECT_EQ(layer(render, 3)->getTextureName(), picture(14));
    // The refresh leaves unknown IDs in the store as they are.
    EXPECT_EQ(savedOutfit(), (Outfit{0, 0, 999, 999, 0}));
}

TEST_F(Assistant, AnEmptyClassLeavesThePartEmpty) {
    // This catalogue holds a single top and no bottoms, so putting the top on finds no bottom to
    // add and the part stays 0.
    TableFolder folder;
    const ClothClassList tops(ClothClassList::Tables{.avatar = folder.table(R"([
        {"AvatarID": 7, "ClassID": 1, "Index": 0, "AniIcon": "imgs/avatar/avatar_7.png"}
    ])")});
    AvatarRender* render = addRender(&tops);
    render->setAvatarItem(AVATAR_PART_COAT, 7);
    EXPECT_EQ(savedOutfit(), (Outfit{0, 7, 0, 0, 0}));
    EXPECT_EQ(layer(render, 2)->getTextureName(), picture(7));
}

TEST_F(Assistant, SpeakingInterruptsTheIdleLoopWhichThenRunsOnce) {
    AvatarRender* render = addRender();
    // Just past the idle wait of about 5 s; the fidget is over within the next 0.5 s.
    app().advance(5.1f);
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "fidget");
    app().advance(0.5f);
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "stand");

    render->playActorSpeakAnimation();
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "speak");
    app().advance(0.5f);
    render->playActorSpeakAnimation();
    // This is 0.7 s into the second speech but 1.2 s after the first began, so a return to
    // standing left over from the first would show here.
    app().advance(0.7f);
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "speak")
        << "the second speech still runs";
    app().advance(0.4f);
    // A second action would mean that the interrupted idle loop was still running beside the new
    // one.
    EXPECT_EQ(render->getNumberOfRunningActions(), 1u) << "one idle loop";
    app().advance(5);
    EXPECT_EQ(body(render)->getAnimation()->getCurrentMovementName(), "fidget");
    EXPECT_EQ(render->getNumberOfRunningActions(), 1u);
}

TEST_F(Assistant, EnteringTheSceneAgainStartsAFreshIdleLoop) {
    AvatarRender* render = addRender();
    // Holds a reference, because removeFromParent would otherwise release the last one and destroy
    // the render before it is added again.
    engine::RefPtr<AvatarRender> kept = render;
    render->removeFromParent();
    scene->addChild(render);
    // Exactly one action: the loop from the first entry has not piled up with the new one.
    EXPECT_EQ(render->getNumberOfRunningActions(), 1u);
}
