// The asset build (tools/build_assets.py) on small source trees: broken sources fail the build naming the
// file and the reason, sheets are packed exactly, rebuilds are incremental and deterministic.
#include "engine/io/ImageCodec.h"
#include "engine/io/PlistReader.h"

#include "RunCommand.h"

#include <gtest/gtest.h>

#include "support/FileText.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the asset build script on small source trees in a temporary folder and checks its exit
// status, its messages and the files it makes. A test writes sources with write(), starts the
// script with build() and looks at results through pack(). The pack and cache folders stay in
// place between builds of one test, so a later build meets what an earlier one left. Pictures come
// from svg(), which wraps a body in a root element sized in whole pixels; an empty body is still a
// valid picture. python3 and rsvg-convert must be on the path.
std::string svg(int width, int height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>\n";
}

// A frame's place in the sheet texture in pixels, with x and y the corner from which its own
// pixels are counted.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Reads text such as "{{2,4},{48,30}}" as x 2, y 4, width 48 and height 30. Fields that cannot be
// read stay 0, which the caller's comparison with the expected picture size then exposes.
FrameRect parseRect(const std::string& text) {
    FrameRect rect;
    std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width, &rect.height);
    return rect;
}

class AssetPipeline : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal. Each test gets a folder of its own and cannot meet
    // another test's files.
    void SetUp() override {
        char pattern[] = "/tmp/qm-asset-pipeline-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        source = root / "assets";
        fs::create_directories(source);
    }

    // googletest calls this even when an ASSERT ended the test early. Packs and caches lie under
    // root as well, so they go with it.
    void TearDown() override { fs::remove_all(root); }

    // Makes the folders on the way and replaces a file that already exists, which is how tests
    // change a source between builds.
    void write(const std::string& relative, const std::string& content) const {
        const fs::path path = source / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the content is on disk
        // before a build starts.
        std::ofstream(path, std::ios::binary) << content;
    }

    // Both names are folders under root. Repeating them gives an incremental build, while new
    // names for both start from nothing.
    CommandResult build(const std::string& out = "pack", const std::string& cache = "cache") const {
        return runCommand("python3 " + std::string(QM_SOURCE_DIR) +
                          "/tools/build_assets.py --jobs 2 --source " + source.string() + " --out " +
                          (root / out).string() + " --cache " + (root / cache).string());
    }

    // Looks only in the default pack folder; results of a build with another out name have to be
    // addressed from root.
    fs::path pack(const std::string& relative) const { return root / "pack" / relative; }

    fs::path root;
    fs::path source;
};

TEST_F(AssetPipeline, BrokenPictureFailsTheBuildNamingTheFileAndTheReason) {
    struct Case {
        const char* content;
        const char* reason;
    };
    // One fault for each case: XML cut off in the middle, no width, a width in percent, and a root
    // element that is not svg.
    const Case cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", "not well-formed XML"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"10\"/>", "has no width"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50%\" height=\"10\"/>",
         "not a whole number of pixels"},
        {"<html width=\"10\" height=\"10\"/>", "not <svg>"},
    };
    // The broken picture is overwritten in each round, so one fault at a time is present.
    // SCOPED_TRACE adds the content to any failure, as all the rounds share the same lines.
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.content);
        write("art/imgs/ok.svg", svg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"red\"/>"));
        write("art/imgs/broken.svg", broken.content);
        const CommandResult result = build();
        EXPECT_NE(result.status, 0);
        // The message must give the path from the assets folder down, followed by a colon, so that
        // it names the source and not the output.
        EXPECT_NE(result.output.find("assets/art/imgs/broken.svg: "), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(broken.reason), std::string::npos) << result.output;
        EXPECT_TRUE(fs::exists(pack("imgs/ok.png"))) << "the rest of the pack is still built";
        EXPECT_FALSE(fs::exists(pack("imgs/broken.png")));
    }
}

TEST_F(AssetPipeline, BrokenTablesAndSoundsFailTheBuildNamingTheFile) {
    struct Case {
        const char* file;
        const char* content;
        const char* reason;
    };
    // Covers tables, a layout, a plist, sounds and a committed PNG. The JSON cases are things
    // lenient parsers let through: a trailing comma, a comment, NaN and a repeated key. The PNG is
    // refused for being a binary file, so its content need not be a full picture.
    const Case cases[] = {
        {"config/Trailing.json", "[{\"ID\": 1},]", "not strict JSON"},
        {"config/Comment.json", "[{\"ID\": 1} /* one */]", "not strict JSON"},
        {"config/NotANumber.json", "[{\"Price\": NaN}]", "NaN is not allowed"},
        {"config/Twice.json", "[{\"ID\": 1, \"ID\": 2}]", "duplicate key \"ID\""},
        {"ui/UI_Broken.csb", "{\"root\": {", "not strict JSON"},
        {"anim/animation/effect_x.plist", "<plist><dict>", "not well-formed XML"},
        {"sounds/sound/bad.sox", "synth 0.1 nosuchwave 440", "sox failed"},
        {"sounds/sound/empty.sox", "# nothing but a note\n", "no sox arguments"},
        {"art/imgs/photo.png", "\x89PNG", "binary files are not committed"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.file);
        write(broken.file, broken.content);
        const CommandResult result = build();
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.output.find("assets/" + std::string(broken.file) + ": "), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find(broken.reason), std::string::npos) << result.output;
        // Without this the next round would still fail because of this file, and its nonzero
        // status would prove nothing about its own case.
        fs::remove(source / broken.file);
    }
}

TEST_F(AssetPipeline, FrameNameInTwoSheetsIsReportedWithBothSheets) {
    write("sheets/imgs/sheets/hall/ui_lockIcon.svg", svg(10, 10, ""));
    write("sheets/imgs/sheets/title/ui_lockIcon.svg", svg(12, 12, ""));
    write("sheets/imgs/sheets/title/ui_logo.svg", svg(12, 12, ""));
    const CommandResult result = build();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("frame \"ui_lockIcon.png\" is in two sheets: imgs/sheets/hall"),
              std::string::npos)
        << result.output;
    // Looked for separately from the first sheet, so the test does not fix the wording between the
    // two names.
    EXPECT_NE(result.output.find("imgs/sheets/title"), std::string::npos) << result.output;
}

TEST_F(AssetPipeline, SheetHoldsEveryFrameWithItsOwnPixels) {
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"ui_coin_icon",
         svg(48, 48, "<circle cx=\"24\" cy=\"24\" r=\"20\" fill=\"#f2b134\" stroke=\"#80501a\"/>")},
        {"ui_hall_1",
         svg(30, 70,
             "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f00\"/><stop offset=\"1\" "
             "stop-color=\"#00f\" stop-opacity=\"0.2\"/></linearGradient></defs>"
             "<rect width=\"30\" height=\"70\" fill=\"url(#g)\"/>")},
        {"ui_lockIcon",
         svg(17, 9, "<rect x=\"1\" y=\"1\" width=\"15\" height=\"7\" fill=\"#3a6\" opacity=\"0.5\"/>")},
        // A rotated radial gradient under a translucent wedge: rsvg-convert stores its rows with every
        // kind of PNG row filter, so the packer's reader meets them all.
        {"ui_hall_3",
         svg(40, 40,
             "<defs><radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#fc0\"/><stop offset=\"1\" "
             "stop-color=\"#06c\" stop-opacity=\"0.6\"/></radialGradient></defs><rect width=\"40\" "
             "height=\"40\" fill=\"url(#r)\" transform=\"rotate(17 20 20)\"/><path d=\"M0 0 L40 13 L7 "
             "40 Z\" fill=\"#c30\" opacity=\"0.7\"/>")},
        // Fully opaque: rsvg-convert writes it as RGB without alpha.
        {"ui_hall_2", svg(16, 16, "<rect width=\"16\" height=\"16\" fill=\"#a52\"/>")},
    };
    // All frames go into one folder and so into one sheet. They differ in size, transparency and
    // stored format to exercise the packer.
    for (const auto& [name, content] : frames) {
        write("sheets/imgs/sheets/common_ui/" + name + ".svg", content);
    }
    const CommandResult result = build();
    ASSERT_EQ(result.status, 0) << result.output;

    const engine::PlistValue sheet =
        engine::parsePlist(testsupport::readFileText(pack("imgs/sheets/common_ui.plist")), "sheet");
    EXPECT_EQ(sheet["metadata"]["textureFileName"].asString(), "common_ui.png");
    const engine::ImageData texture = engine::loadPngFile(pack("imgs/sheets/common_ui.png").string());
    ASSERT_FALSE(texture.empty());
    // Equal counts together with the lookup of each name below mean that no frame is missing and
    // none is extra.
    ASSERT_EQ(sheet["frames"].asDict().size(), frames.size());

    // One flag for each texture pixel, set when a frame claims it. It serves both to find overlaps
    // and, after the loop, to tell which pixels lie between frames.
    std::vector<bool> covered(static_cast<size_t>(texture.width) * texture.height, false);
    for (const auto& [name, content] : frames) {
        SCOPED_TRACE(name);
        const engine::PlistValue& entry = sheet["frames"][name + ".png"];
        const FrameRect rect = parseRect(entry["frame"].asString());
        // A zero offset and a source size equal to the rectangle mean that empty margins are not
        // trimmed. ui_lockIcon has a clear border of 1 pixel and must still take up 17 by 9.
        EXPECT_EQ(entry["offset"].asString(), "{0,0}");
        EXPECT_EQ(entry["sourceSize"].asString(),
                  "{" + std::to_string(rect.width) + "," + std::to_string(rect.height) + "}");

        // The reference is the same SVG rendered alone by rsvg-convert. It is kept in root,
        // outside the source folder, so the build does not pick it up.
        const fs::path alone = root / (name + ".png");
        std::ofstream(root / (name + ".svg")) << content;
        ASSERT_EQ(
            runCommand("rsvg-convert -o " + alone.string() + " " + (root / (name + ".svg")).string()).status,
            0);
        const engine::ImageData expected = engine::loadPngFile(alone.string());
        ASSERT_EQ(rect.width, expected.width);
        ASSERT_EQ(rect.height, expected.height);
        // The frame must lie within the texture before the loops read from it and index the flags.
        ASSERT_LE(rect.x + rect.width, texture.width);
        ASSERT_LE(rect.y + rect.height, texture.height);
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                ASSERT_EQ(texture.pixel(rect.x + x, rect.y + y), expected.pixel(x, y)) << x << "," << y;
                // The flag index uses texture coordinates: in a texture 100 wide, pixel (3, 1) of
                // a frame at (10, 20) is 21 * 100 + 13 = 2113.
                const size_t index = static_cast<size_t>(rect.y + y) * texture.width + rect.x + x;
                ASSERT_FALSE(covered[index]) << "frames overlap";
                covered[index] = true;
            }
        }
    }
    // Runs after all frames have been marked, since only then is an unset flag known to mean a
    // gap.
    for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            if (!covered[static_cast<size_t>(y) * texture.width + x]) {
                ASSERT_EQ(texture.pixel(x, y), 0u) << "space between frames stays transparent";
            }
        }
    }
}

// The top folders art, sounds and anim are dropped from the path in the pack, while config and ui
// are kept. Pictures change from .svg to .png and sounds from .sox to .ogg.
TEST_F(AssetPipeline, EachSourceKindLandsAtItsPathInThePack) {
    write("art/res/ui/imgs/measure/ui_measure_label_1.svg", svg(64, 20, ""));
    write("sounds/sound/button_click.sox", "synth 0.08 sine 1200 fade 0 0.08 0.04\n");
    write("anim/animation/effect_start.plist",
          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    write("config/Message.json", "[{\"MessageID\": 1, \"MessageName\": \"Leave?\"}]");
    write("ui/UI_Hall_Path.json", "{\"root\": {\"kind\": \"Panel\"}}");
    write("manifest/literals.json", "{}");
    write("art/notes.md", "not a picture");
    const CommandResult result = build();
    ASSERT_EQ(result.status, 0) << result.output;

    const engine::ImageData label =
        engine::loadPngFile(pack("res/ui/imgs/measure/ui_measure_label_1.png").string());
    EXPECT_EQ(label.width, 64);
    EXPECT_EQ(label.height, 20);
    // An Ogg stream begins with these four characters, so this shows that the sound was encoded
    // and not just copied under a new name.
    EXPECT_EQ(testsupport::readFileText(pack("sound/button_click.ogg")).substr(0, 4), "OggS");
    // Tables must arrive byte for byte, without being formatted again.
    EXPECT_EQ(testsupport::readFileText(pack("config/Message.json")),
              testsupport::readFileText(source / "config/Message.json"));
    EXPECT_TRUE(fs::exists(pack("animation/effect_start.plist")));
    EXPECT_TRUE(fs::exists(pack("ui/UI_Hall_Path.json")));
    // The test writes no font, so the build has to add this one itself.
    EXPECT_TRUE(fs::exists(pack("fonts/DejaVuSans.ttf")));
    EXPECT_FALSE(fs::exists(pack("manifest/literals.json"))) << "the manifest is for the check only";
    // A file of another kind among the pictures is left out and does not fail the build, whose
    // status was asserted above.
    EXPECT_FALSE(fs::exists(pack("notes.md")));
}

TEST_F(AssetPipeline, RebuildDoesOnlyWhatChangedAndDropsWhatWasRemoved) {
    write("art/imgs/a.svg", svg(8, 8, ""));
    write("art/imgs/b.svg", svg(8, 8, ""));
    write("sheets/imgs/sheets/hall/ui_hall_1.svg", svg(8, 8, ""));
    // This first build fills the pack and the cache that the next two builds are measured against.
    ASSERT_EQ(build().status, 0);

    const CommandResult unchanged = build();
    EXPECT_EQ(unchanged.status, 0);
    // The report uses the word "rebuilt" only when something was made again, so its absence shows
    // that no work was done.
    EXPECT_EQ(unchanged.output.find("rebuilt"), std::string::npos) << unchanged.output;

    write("art/imgs/a.svg", svg(16, 8, ""));
    fs::remove(source / "art/imgs/b.svg");
    fs::remove_all(source / "sheets/imgs/sheets/hall");
    const CommandResult changed = build();
    EXPECT_EQ(changed.status, 0);
    // The one rebuilt file is a.png. The three removed are b.png and the sheet's texture and
    // plist, since one sheet folder yields two files.
    EXPECT_NE(changed.output.find("1 file(s) rebuilt, 3 removed"), std::string::npos) << changed.output;
    EXPECT_EQ(engine::loadPngFile(pack("imgs/a.png").string()).width, 16);
    EXPECT_FALSE(fs::exists(pack("imgs/b.png")));
    EXPECT_FALSE(fs::exists(pack("imgs/sheets/hall.plist")));
    // The folder left empty by the removed sheet must go too, not just the files in it.
    EXPECT_FALSE(fs::exists(pack("imgs/sheets")));
}

TEST_F(AssetPipeline, SameSourcesGiveTheSameBytes) {
    write("sheets/imgs/sheets/title/a.svg",
          svg(20, 30, "<circle cx=\"10\" cy=\"15\" r=\"9\" fill=\"#c33\"/>"));
    write("sheets/imgs/sheets/title/b.svg", svg(25, 10, "<rect width=\"25\" height=\"10\" fill=\"#33c\"/>"));
    write("sounds/sound/chime.sox", "synth 0.3 pluck C5 fade 0 0.3 0.2");
    // Each build has its own cache. With a shared one the second could reuse the first one's
    // results, and the comparison would prove nothing.
    ASSERT_EQ(build("first", "first-cache").status, 0);
    ASSERT_EQ(build("second", "second-cache").status, 0);
    // Comparing whole files also catches differences that leave the picture or sound alike, such
    // as an embedded time or another order of entries.
    for (const char* file : {"imgs/sheets/title.png", "imgs/sheets/title.plist", "sound/chime.ogg"}) {
        EXPECT_EQ(testsupport::readFileText(root / "first" / file),
                  testsupport::readFileText(root / "second" / file))
            << file;
    }
}

TEST_F(AssetPipeline, GeneratorOutputIsBuiltLikeCommittedSources) {
    // A helper module next to the generator is imported from the generator's own folder.
    write("art/shapes.py", "DOT = '''" + svg(6, 6, "<circle cx=\"3\" cy=\"3\" r=\"3\"/>") + "'''\n");
    // The generator gets an output folder as its argument and lays out files in it as in the
    // source tree, here under art. Importing from '.' works only if it is started in its own
    // folder, and makedirs raises an error if its target exists, so that folder must not hold an
    // earlier run's files.
    write("art/shapes.gen.py", "import os, sys\n"
                               "sys.path.insert(0, '.')\n"
                               "import shapes\n"
                               "out = sys.argv[1]\n"
                               "os.makedirs(os.path.join(out, 'art/imgs/gen'))\n"
                               "open(os.path.join(out, 'art/imgs/gen/dot.svg'), 'w').write(shapes.DOT)\n");
    CommandResult result = build();
    EXPECT_EQ(result.status, 0) << result.output;
    // The generated SVG took the normal picture path: its art prefix is gone and it was rendered 6
    // pixels wide.
    EXPECT_EQ(engine::loadPngFile(pack("imgs/gen/dot.png").string()).width, 6);

    // Now a committed picture and the generated one lead to the same pack file. The build must
    // refuse this instead of letting one silently replace the other.
    write("art/imgs/gen/dot.svg", svg(6, 6, ""));
    result = build();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("imgs/gen/dot.png: made by both"), std::string::npos) << result.output;

    // The clash has to be removed first, so that the next failure can come only from the broken
    // generator.
    fs::remove(source / "art/imgs/gen/dot.svg");
    // sys.exit with a string prints it to the error stream and ends with status 1. The test looks
    // for that text, so the generator's own message must reach the build's output.
    write("art/broken.gen.py", "import sys\nsys.exit('no shapes today')\n");
    result = build();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("assets/art/broken.gen.py: the generator failed"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("no shapes today"), std::string::npos) << result.output;
}

} // namespace
