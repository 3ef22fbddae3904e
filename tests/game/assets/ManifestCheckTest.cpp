// The manifest check (tools/check_manifest.py) on a tiny pack: it names every missing asset at once, tells
// an image file from a sprite frame and a frame's scene, and fails only for categories declared complete
// (and always for broken JSON and frame names in two sheets).
#include "RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the game asks for, matched against the pack that SetUp writes. Several entries are unmet on
// purpose: two of the three images have no file, ui_logo.png is wanted in scene 12 but its sheet
// belongs to scene 2, no fish_ani_zengyi frame exists, and ui_coin_icon.png is limited to a height
// of 3 while sheet() makes it 4 high. A change here shifts the problem counts that the tests
// expect.
const char* const kLiterals = R"({
  "configs": ["config/gather.json"],
  "ids": {"sound": [], "ani": [], "message": [], "store": [], "path": [], "role": [], "roleAction": [],
          "scene": [0], "reservedKeys": []},
  "layouts": {"ui/UI_MessageBox.json": ["Btn_Yes", "Btn_No", "Panel_Dialog/Label_Content"]},
  "tags": {"ui/UI_MessageBox.json": {"Btn_Yes": 0, "Btn_No": "nonzero"}},
  "downwardPaths": {"ui/UI_MessageBox.json": ["Panel_Path"]},
  "frames": {"ui_coin_icon.png": {"scenes": [0, 3, 4]}, "ui_logo.png": {"scenes": [12]}},
  "storeFrameScenes": [0],
  "frameSequences": ["fish_ani_zengyi_%02d.png"],
  "frameMaxHeight": {"ui_coin_icon.png": 3},
  "images": ["imgs/common/ani_common_light.png", "imgs/common/ui_reward_2.png", "imgs/sewing/ani_sewing_dot_1.png"],
  "powerOfTwoImages": [],
  "skeletons": {},
  "particles": [],
  "sheets": [],
  "armatures": [],
  "sounds": []
})";

// Builds a sprite sheet description with a single frame, 4 by 4 at (2, 2). The height of 4 is what
// the size limit test measures against its limit of 3.
std::string sheet(const std::string& texture, const std::string& frame) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>" + frame +
           "</key><dict><key>frame</key><string>{{2,2},{4,4}}</string></dict></dict><key>metadata</key><dict>"
           "<key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>";
}

// Writes a manifest and a pack into a fresh folder for each test. A test then overwrites single
// files and runs the script again with check(), which reads whatever is on disk at that moment, so
// one test can check several states in a row.
class ManifestCheck : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qm-manifest-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        write("manifest/literals.json", kLiterals);
        write("manifest/layouts.json", R"({"garmentLayouts": {"scenes": [0]}, "layouts": {}})");
        // With no category declared complete, the gaps in the pack are reported but leave the exit
        // status at 0.
        declareComplete("");
        // These rows tie each sheet to a scene: common to scene 0 and title to scene 2. The scene
        // test relies on title not being in scene 12.
        write("pack/config/gather.json", R"([{"ID": 1, "File": "imgs/sheets/common", "Scene": 0},
                                             {"ID": 2, "File": "imgs/sheets/title", "Scene": 2}])");
        write("pack/imgs/sheets/common.plist", sheet("common.png", "ui_coin_icon.png"));
        write("pack/imgs/sheets/common.png", kPng);
        write("pack/imgs/sheets/title.plist", sheet("title.png", "ui_logo.png"));
        write("pack/imgs/sheets/title.png", kPng);
        write("pack/imgs/common/ani_common_light.png", kPng);
        // The label sits inside Panel_Dialog and the tags are 0 for Btn_Yes and 1 for Btn_No,
        // which meets the manifest's demands, so layout-nodes starts without problems.
        write("pack/ui/UI_MessageBox.json", messageBox(R"({"kind": "Text", "name": "Label_Content"})", 0, 1));
    }

    // Pastes dialogChild as raw JSON into the children of Panel_Dialog. An empty string leaves
    // that list empty, and several nodes can be passed at once if commas separate them.
    static std::string messageBox(const std::string& dialogChild, int yesTag, int noTag) {
        return R"({"root": {"kind": "Panel", "children": [
                 {"kind": "Panel", "name": "Panel_Dialog", "children": [)" +
               dialogChild + R"(]},
                 {"kind": "Button", "name": "Btn_Yes", "tag": )" +
               std::to_string(yesTag) + R"(},
                 {"kind": "Button", "name": "Btn_No", "tag": )" +
               std::to_string(noTag) + "}]}}";
    }

    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& relative, const std::string& content) const {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // The text goes between the brackets of a JSON list as it is, so callers must bring the quotes
    // around each name. It replaces the whole file, including any list of landed layouts.
    void declareComplete(const std::string& categories) const {
        write("manifest/complete.json", "{\"complete\": [" + categories + "]}");
    }

    // The command passes through a shell and its paths are not quoted, so neither the source
    // folder nor the temporary one may contain spaces.
    CommandResult check(const std::string& options = "") const {
        return runCommand("python3 " + std::string(QM_SOURCE_DIR) + "/tools/check_manifest.py --pack " +
                          (root / "pack").string() + " --manifest " + (root / "manifest").string() + " " +
                          options);
    }

    static bool has(const CommandResult& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }

    // Just the eight bytes of the PNG signature. The files hold no picture data, so frame heights
    // in these tests come from the plist files alone.
    const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8);
    fs::path root;
};

TEST_F(ManifestCheck, OpenCategoryReportsEveryMissingNameButPasses) {
    const CommandResult result = check();
    // Two images are missing, yet the run passes because "images" is not in the complete list.
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(has(result, "[open]   images: 2 problem(s)")) << result.output;
    EXPECT_TRUE(has(result, "imgs/common/ui_reward_2.png is missing")) << result.output;
    EXPECT_TRUE(has(result, "imgs/sewing/ani_sewing_dot_1.png is missing")) << result.output;
    EXPECT_TRUE(has(result, "[ok]      json")) << result.output;
}

TEST_F(ManifestCheck, CompleteCategoryFailsOnAnyMissingName) {
    declareComplete("\"images\"");
    const CommandResult result = check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(has(result, "[FAILED] images: 2 problem(s)")) << result.output;
    // The complete list names only images here, so the failure of frames must come from the
    // option.
    EXPECT_TRUE(has(check("--all"), "[FAILED] frames")) << "--all fails every open category";
}

TEST_F(ManifestCheck, FrameOutsideTheScenesOfItsScreenIsNamedWithWhereItIs) {
    const CommandResult result = check();
    // The message gives both sides: scene 12 is what the literals ask for, and scene 2 is what
    // gather.json gives the title sheet.
    EXPECT_TRUE(has(result, "frame \"ui_logo.png\" must be in a sheet of scene [12]; it is only in "
                            "imgs/sheets/title (scenes [2])"))
        << result.output;
    // The coin icon is listed for scenes 0, 3 and 4 and its sheet belongs to scene 0 alone, which
    // must not be reported.
    EXPECT_FALSE(has(result, "\"ui_coin_icon.png\" must")) << result.output;
}

TEST_F(ManifestCheck, SpriteFrameIsNotAnImageFile) {
    std::string literals = kLiterals;
    const std::string file = "imgs/common/ui_reward_2.png";
    // Swaps one entry of the images list for a name that exists only as a frame in common.plist.
    // The path occurs once in the literals, so the first match is the right one.
    literals.replace(literals.find(file), file.size(), "ui_coin_icon.png");
    write("manifest/literals.json", literals);
    EXPECT_TRUE(has(check(), "ui_coin_icon.png is only a sprite frame, but it is loaded as an image file"));
}

TEST_F(ManifestCheck, BrokenJsonAndFramesInTwoSheetsAlwaysFail) {
    // The comma before the last brace is what strict JSON forbids.
    write("pack/ui/UI_Broken.json", "{\"root\": {},}");
    // Title now carries the same frame name as common, which makes the name ambiguous.
    write("pack/imgs/sheets/title.plist", sheet("title.png", "ui_coin_icon.png"));
    const CommandResult result = check();
    // The complete list is still empty, so this status shows that these two categories fail
    // without being declared.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(has(result, "[FAILED] json: 1 problem(s)")) << result.output;
    EXPECT_TRUE(has(result, "ui/UI_Broken.json: not strict JSON")) << result.output;
    EXPECT_TRUE(has(result, "[FAILED] frames-unique")) << result.output;
    EXPECT_TRUE(
        has(result, "frame \"ui_coin_icon.png\" is in 2 sheets: imgs/sheets/common, imgs/sheets/title"))
        << result.output;
}

TEST_F(ManifestCheck, LayoutNeedsItsNodesUnderTheirParentsWithTheirAuthoredTags) {
    EXPECT_TRUE(has(check(), "[ok]      layout-nodes"));
    // Label_Content outside Panel_Dialog is not the one the message box finds.
    write("pack/ui/UI_MessageBox.json", messageBox("", 1, 0));
    // The one layout now breaks three rules: the label is gone from Panel_Dialog, Btn_Yes has 1
    // where 0 is needed, and Btn_No has 0 where anything else is needed. All three must be
    // reported together.
    const CommandResult result = check();
    EXPECT_TRUE(has(result, "ui/UI_MessageBox.json: no node Label_Content under Panel_Dialog"))
        << result.output;
    EXPECT_TRUE(has(result, "ui/UI_MessageBox.json: Btn_Yes needs tag 0, has 1")) << result.output;
    EXPECT_TRUE(has(result, "ui/UI_MessageBox.json: Btn_No needs a tag other than 0, has 0"))
        << result.output;
}

TEST_F(ManifestCheck, ALandedLayoutFailsItsLayoutCategoriesWhileTheyAreOpen) {
    // The tags stay correct, so the missing label is the single problem counted below.
    write("pack/ui/UI_MessageBox.json", messageBox("", 0, 1));
    EXPECT_EQ(check().status, 0) << "the layout categories are open";
    // Written directly because declareComplete() has no landedLayouts entry. The complete list
    // stays empty, so only the landing can make the run fail.
    write("manifest/complete.json", R"({"complete": [], "landedLayouts": ["ui/UI_MessageBox.json"]})");
    const CommandResult result = check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(has(result, "[FAILED] layout-nodes: 1 problem(s)")) << result.output;
    EXPECT_TRUE(
        has(result, "ui/UI_MessageBox.json: no node Label_Content under Panel_Dialog (a landed layout)"))
        << result.output;
    // Putting the label back while the layout is still listed as landed shows that landing alone
    // is no failure.
    write("pack/ui/UI_MessageBox.json", messageBox(R"({"kind": "Text", "name": "Label_Content"})", 0, 1));
    EXPECT_EQ(check().status, 0) << check().output;
}

TEST_F(ManifestCheck, SewingPathRunsDownwardOnWholeNumbers) {
    // Makes a Panel_Path node whose points are numbered from 1 in the order given, each position
    // being JSON text such as "[100, 300]". Label_Content is added after it because the result
    // replaces the usual child of Panel_Dialog, and without the label layout-nodes would report a
    // problem of its own.
    const auto path = [](const std::vector<std::string>& positions) {
        std::string points;
        for (size_t n = 0; n < positions.size(); ++n) {
            points += std::string(n ? "," : "") + R"({"kind": "ImageView", "name": "Img_Point)" +
                      std::to_string(n + 1) + R"(", "position": )" + positions[n] + "}";
        }
        return R"({"kind": "Panel", "name": "Panel_Path", "children": [)" + points +
               R"(]}, {"kind": "Text", "name": "Label_Content"})";
    };
    // Down, sideways both ways, slanted down: all fine.
    write("pack/ui/UI_MessageBox.json",
          messageBox(path({"[100, 300]", "[100, 200]", "[40, 200]", "[90, 200]", "[60, 150]"}), 0, 1));
    // The heights are 300, 200, 200, 200 and 150: y never grows from one point to the next, and
    // equal heights are allowed.
    EXPECT_TRUE(has(check(), "[ok]      layout-nodes"));

    // The heights 300, 320 and 330.5 rise twice, and the last one is not whole, so one path must
    // give three separate messages.
    write("pack/ui/UI_MessageBox.json", messageBox(path({"[100, 300]", "[100, 320]", "[80, 330.5]"}), 0, 1));
    const CommandResult result = check();
    EXPECT_TRUE(has(result, "Panel_Path: Img_Point1 to Img_Point2 runs upward")) << result.output;
    EXPECT_TRUE(has(result, "Panel_Path: Img_Point2 to Img_Point3 runs upward")) << result.output;
    EXPECT_TRUE(has(result, "Panel_Path: Img_Point3 must have whole-number coordinates")) << result.output;

    // A single point has no step that could run upward, so the minimum of two needs a rule of its
    // own.
    write("pack/ui/UI_MessageBox.json", messageBox(path({"[100, 300]"}), 0, 1));
    EXPECT_TRUE(has(check(), "Panel_Path: needs the points Img_Point1 and Img_Point2 at least"));
}

TEST_F(ManifestCheck, NumberedFramesRunFromOneWithoutGapsAndSizeLimitsHold) {
    // The untouched pack has no frame of the numbered sequence, so the first number, 01, is the
    // one reported.
    CommandResult result = check();
    EXPECT_TRUE(has(result, "frame \"fish_ani_zengyi_01.png\" is missing")) << result.output;
    EXPECT_TRUE(has(result, "frame \"ui_coin_icon.png\" is 4 high; the game needs at most 3"))
        << result.output;

    std::string frames = sheet("title.png", "fish_ani_zengyi_01.png");
    const std::string entry = "<key>fish_ani_zengyi_01.png</key>";
    // Puts frame 03 in front of the key of frame 01, which keeps its own dict behind it. The sheet
    // then has 01 and 03 but not 02, and the gap must be named although a later frame exists.
    frames.replace(
        frames.find(entry), entry.size(),
        "<key>fish_ani_zengyi_03.png</key><dict><key>frame</key><string>{{8,2},{4,4}}</string></dict>" +
            entry);
    write("pack/imgs/sheets/title.plist", frames);
    result = check();
    EXPECT_TRUE(has(result, "frame \"fish_ani_zengyi_02.png\" is missing, so the frames after it never play"))
        << result.output;
}

TEST_F(ManifestCheck, UnknownCategoryInTheCompleteListFails) {
    // A misspelt category must be an error. Otherwise the category that was meant would quietly
    // stay open.
    declareComplete("\"imgaes\"");
    const CommandResult result = check();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(has(result, "unknown category imgaes")) << result.output;
}

} // namespace
