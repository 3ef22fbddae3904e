// The built skeletons, armatures and particles parse with the engine's readers and carry the names,
// skins, events and finite one-shots the game waits for.
#include "engine/anim/ArmatureJson.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/FileText.h"
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Ends in a slash because names are appended to it directly. QM_BINARY_DIR has to be a string
// macro supplied by the build.
const std::string kPack = std::string(QM_BINARY_DIR) + "/assets/";

// The name is relative to the pack and includes the extension.
std::string readText(const std::string& name) {
    return testsupport::readFileText(kPack + name);
}

// A parse failure is recorded without stopping the test, so callers must check the result for null
// before using it.
std::shared_ptr<const engine::SkeletonData> loadSkeleton(const std::string& stem) {
    std::string error;
    auto data = engine::parseSkeletonJson(readText(stem + ".json"), error);
    EXPECT_TRUE(data) << stem << ": " << error;
    return data;
}

// What is required of one skeleton. stem is the path in the pack without extension, shared by the
// .json and .atlas files. The lists are minimums: further animations, skins or events in a file do
// not fail the test.
struct SkeletonCase {
    std::string stem;
    std::vector<std::string> animations;
    std::vector<std::string> skins;
    std::vector<std::string> events;
    // One-shots the game waits for, with the longest wait that still feels right.
    std::vector<std::pair<std::string, float>> oneShots;
};

// An empty list checks nothing. In the shouyin row, for example, all five animations must exist,
// and open and close must each last more than 0.1 and at most 1.5 seconds.
const std::vector<SkeletonCase> kSkeletons = {
    {"imgs/skeleton/hall/diannei_jingse", {"stand"}, {}, {}, {}},
    {"imgs/skeleton/hall/diannei_008",
     {"close_stand", "open", "open_stand", "close"},
     {"001", "002"},
     {},
     {}},
    {"imgs/skeleton/hall/diannei_001", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_002", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_003", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_004", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_005", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_006", {"jing", "dong"}, {}, {}, {{"dong", 2}}},
    {"imgs/skeleton/hall/diannei_007", {"stand"}, {}, {}, {}},
    {"imgs/skeleton/menpai/menpai", {"animation_open"}, {}, {}, {{"animation_open", 3.5f}}},
    {"imgs/skeleton/shouyin/shouyin",
     {"close_stand01", "open", "open_stand", "close", "close_stand02"},
     {},
     {},
     {{"open", 1.5f}, {"close", 1.5f}}},
    {"imgs/skeleton/home/beijing", {"beijing"}, {}, {}, {}},
    {"imgs/skeleton/home/door",
     {"door_close_stand", "door_open", "door_open_stand", "door_close"},
     {},
     {},
     {}},
    {"imgs/skeleton/home/shop", {"shop"}, {}, {}, {}},
    {"imgs/skeleton/home/bird", {"bird"}, {}, {"chirp"}, {}},
    {"imgs/skeleton/home/qianjing", {"qianjing"}, {}, {}, {}},
    {"imgs/skeleton/night/zhouyejiaoti",
     {"heizhuanbai", "baizhuanhei"},
     {},
     {},
     {{"heizhuanbai", 4}, {"baizhuanhei", 4}}},
    {"imgs/skeleton/sewing/fengrenji",
     {"wu", "stand", "work"},
     {"xian_red", "xian_yellow", "xian_green", "xian_wu"},
     {},
     {{"wu", 3}, {"work", 3}}},
    {"imgs/skeleton/button/skeleton", {"animation"}, {}, {}, {{"animation", 2}}},
    {"skeleton/baohe/baohe",
     {"baohe01", "baohe03", "baohe04"},
     {"skins", "skins1", "skins2", "skins3"},
     {},
     {{"baohe03", 2}, {"baohe04", 2}}},
    {"skeleton/ui/ui", {"xiaoyouxi_chuxian", "xiaoyouxi_stand"}, {}, {"event"}, {{"xiaoyouxi_chuxian", 2}}},
};

TEST(SkeletonFiles, CarryTheAnimationsSkinsAndEventsTheGameUses) {
    for (const auto& c : kSkeletons) {
        const auto data = loadSkeleton(c.stem);
        if (!data) {
            // The failure is already recorded by loadSkeleton; going on lets the other skeletons
            // be checked in the same run.
            continue;
        }
        // The atlas must have some content here, but it is not parsed.
        EXPECT_FALSE(readText(c.stem + ".atlas").empty()) << c.stem;
        for (const auto& name : c.animations) {
            EXPECT_NE(data->findAnimation(name), nullptr) << c.stem << " lacks animation " << name;
        }
        for (const auto& name : c.skins) {
            EXPECT_NE(data->findSkin(name), nullptr) << c.stem << " lacks skin " << name;
        }
        for (const auto& name : c.events) {
            bool fired = false;
            // An event counts when at least one animation carries it in its own event list; which
            // animation that is does not matter.
            for (const auto& [_, animation] : data->animations) {
                for (const auto& event : animation.events) {
                    fired = fired || event.name == name;
                }
            }
            EXPECT_TRUE(fired) << c.stem << " never fires event " << name;
        }
        for (const auto& [name, longest] : c.oneShots) {
            const auto* animation = data->findAnimation(name);
            // Fatal because the pointer is dereferenced next. It leaves the whole test, so the
            // skeletons after this one are not checked in that run.
            ASSERT_NE(animation, nullptr) << c.stem << " " << name;
            // The lower bound catches an animation that exists but is empty or nearly so, which a
            // check of the upper bound alone would let through.
            EXPECT_GT(animation->duration, 0.1f) << c.stem << " " << name;
            EXPECT_LE(animation->duration, longest) << c.stem << " " << name;
        }
    }
}

// Joins two tables: the rows of RoleAction.json that share a role's ID list its actions, and each
// ActionName must be an animation in that role's skeleton.
TEST(SkeletonFiles, CustomersHaveEveryActionOfTheirRoleAndOneShotsEnd) {
    rapidjson::Document roles, actions;
    roles.Parse(readText("config/Role.json").c_str());
    actions.Parse(readText("config/RoleAction.json").c_str());
    ASSERT_TRUE(roles.IsArray() && actions.IsArray());
    // ActionID values whose animations must last more than 0.1 and at most 3 seconds. Other
    // actions have to exist but may have any length.
    const std::set<int> oneShotIds = {1, 2, 3, 6, 7, 8};
    for (const auto& role : roles.GetArray()) {
        std::string stem = role["Json"].GetString();
        // Drops the last five characters, so "a/b.json" becomes "a/b". The value is expected to
        // end in ".json", since loadSkeleton puts that extension back on.
        stem = stem.substr(0, stem.size() - std::string(".json").size());
        EXPECT_EQ(std::string(role["Atals"].GetString()), stem + ".atlas");
        const auto data = loadSkeleton(stem);
        if (!data) {
            continue;
        }
        for (const auto& action : actions.GetArray()) {
            // ID is not unique among the action rows: it names the role, and ActionID tells the
            // actions of one role apart.
            if (action["ID"].GetInt() != role["ID"].GetInt()) {
                continue;
            }
            const auto* animation = data->findAnimation(action["ActionName"].GetString());
            ASSERT_NE(animation, nullptr) << stem << " lacks " << action["ActionName"].GetString();
            if (oneShotIds.count(action["ActionID"].GetInt())) {
                EXPECT_GT(animation->duration, 0.1f) << stem << " " << animation->name;
                EXPECT_LE(animation->duration, 3.0f) << stem << " " << animation->name;
            }
        }
    }
}

// Every sprite frame of every sheet in the pack.
std::set<std::string> allFrames() {
    // As a set, it counts a frame name found in several sheets once.
    std::set<std::string> frames;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kPack)) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        const auto plist = engine::parsePlistFile(entry.path().string());
        // Particle descriptions are .plist files too; a file without a frames dictionary adds
        // nothing.
        if (plist["frames"].isDict()) {
            for (const auto& [name, _] : plist["frames"].asDict()) {
                frames.insert(name);
            }
        }
    }
    return frames;
}

// A failure is recorded but does not stop the test, so callers must be ready for an empty list.
std::vector<std::shared_ptr<const engine::ArmatureData>> loadArmatures(const std::string& file) {
    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    std::string error;
    EXPECT_TRUE(engine::parseArmatureJson(readText(file), armatures, error)) << file << ": " << error;
    return armatures;
}

// Returns the first match, or null if there is none. The pointer is borrowed: it stays valid while
// the list keeps the armature, which is why callers hold the list in a local of its own.
const engine::ArmatureData* findArmature(const std::vector<std::shared_ptr<const engine::ArmatureData>>& list,
                                         const std::string& name) {
    for (const auto& armature : list) {
        if (armature->name == name) {
            return armature.get();
        }
    }
    return nullptr;
}

// Follows each row of Ani.json from file to armature to movement. The frame check then covers all
// bones of that armature, not just what the named movement shows.
TEST(ArmatureFiles, TableRowsNameArmaturesAndMovementsWhoseFramesAreInSheets) {
    rapidjson::Document rows;
    rows.Parse(readText("config/Ani.json").c_str());
    ASSERT_TRUE(rows.IsArray());
    // Gathered once before the loop, because it walks the whole pack and parses each .plist in it.
    const auto frames = allFrames();
    for (const auto& row : rows.GetArray()) {
        const auto armatures = loadArmatures(row["FilePath"].GetString());
        const auto* armature = findArmature(armatures, row["FileName"].GetString());
        ASSERT_NE(armature, nullptr) << row["FilePath"].GetString() << " lacks "
                                     << row["FileName"].GetString();
        // findMovement gives an index, so 0 is a valid hit and a negative value means the name is
        // missing.
        EXPECT_GE(armature->findMovement(row["AniName"].GetString()), 0)
            << armature->name << " lacks " << row["AniName"].GetString();
        for (const auto& bone : armature->bones) {
            for (const auto& display : bone.displays) {
                EXPECT_TRUE(frames.count(display.frame))
                    << armature->name << " shows missing frame " << display.frame;
            }
        }
    }
    const auto logo = loadArmatures("animation/armature/title_logo.json");
    ASSERT_FALSE(logo.empty());
    EXPECT_GE(logo[0]->movements.size(), 4u) << "the logo plays movement index 3 after landing";
    const auto iron = loadArmatures("animation/armature/iron_flat.json");
    ASSERT_FALSE(iron.empty());
    const int press = iron[0]->findMovement("press");
    // Must be fatal, as press is used as an index into movements next.
    ASSERT_GE(press, 0);
    EXPECT_FALSE(iron[0]->movements[press].loop) << "the iron press must end";
}

// Movements are picked by number here, so the count has to match exactly: one added or removed
// could shift the meaning of the indices after it.
TEST(ArmatureFiles, MiniGameArmaturesHaveTheirMovementsByIndex) {
    const auto frames = allFrames();
    struct Case {
        std::string file, name;
        size_t movements;
        // Indices of movements that may not loop, because something waits for them to complete.
        std::vector<int> mustEnd;
    };
    for (const auto& c :
         std::vector<Case>{{"Minigames/FindCat/FindCatAni.json", "FindCatAni", 7, {0, 1, 4, 5, 6}},
                           {"Minigames/HitMouse/HitMouseAni.json", "HitMouseAni", 8, {0, 3, 5, 7}}}) {
        const auto armatures = loadArmatures(c.file);
        const auto* armature = findArmature(armatures, c.name);
        ASSERT_NE(armature, nullptr) << c.file;
        // Fatal because it also keeps the mustEnd indices in range: the highest are 6 of 7
        // movements and 7 of 8.
        ASSERT_EQ(armature->movements.size(), c.movements) << c.name;
        for (const int index : c.mustEnd) {
            EXPECT_FALSE(armature->movements[index].loop)
                << c.name << " movement " << index << " must complete";
        }
        for (const auto& bone : armature->bones) {
            for (const auto& display : bone.displays) {
                EXPECT_TRUE(frames.count(display.frame))
                    << c.name << " shows missing frame " << display.frame;
            }
        }
    }
}

TEST(ParticleFiles, BurstsAreFiniteAndTexturesExist) {
    // The flag says whether the effect has to end. The two files marked false are checked just for
    // being readable and having their texture.
    const std::vector<std::pair<std::string, bool>> files = {
        {"animation/effect_wancheng.plist", true},
        {"animation/effect_jiesuo.plist", true},
        {"animation/effect_huodedaoju_star2.plist", true},
        {"animation/effect_star_l.plist", true},
        {"animation/effect_star_r.plist", true},
        {"animation/effect_changjingxiaowujian.plist", true},
        {"animation/effect_start.plist", true},
        {"animation/effect_huaxianwancheng_star.plist", true},
        {"animation/effect_quanbuwancheng.plist", true},
        {"animation/effect_tuowei.plist", false},
        {"Minigames/Fishing/effect_diaoyu_paopao.plist", false},
        {"Minigames/HitMouse/effect_dalaoshu_bao_add.plist", true},
        {"Minigames/HitMouse/effect_dalaoshu_star.plist", true},
    };
    for (const auto& [file, finite] : files) {
        const auto plist = engine::parsePlistFile(kPack + file);
        ASSERT_TRUE(plist.isDict()) << file;
        if (finite) {
            // A negative duration marks an emitter that runs on without end, so zero or more is
            // required of a burst.
            EXPECT_GE(plist["duration"].asReal(), 0.0) << file << " must end";
            EXPECT_TRUE(plist["autoRemoveOnFinish"].asBool()) << file;
        }
        // The texture name is relative to the folder of its own plist: for
        // animation/effect_start.plist the picture is looked for in the animation folder of the
        // pack.
        const std::string folder = std::filesystem::path(file).parent_path().string();
        const std::string texture = plist["textureFileName"].asString();
        EXPECT_TRUE(std::filesystem::exists(kPack + folder + "/" + texture))
            << file << " texture " << texture;
    }
}

} // namespace
