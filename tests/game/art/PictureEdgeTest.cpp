// Drawings of the built pack stay inside their pictures: an opaque pixel on a picture's border means
// the drawing was cut off (a stroke, a tail or a spike ran past the canvas). Opaque pictures
// (backgrounds, fabrics, tiles) and the strips and slices that are meant to meet their neighbours
// are left out.
#include "engine/anim/SkeletonAtlas.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>

#include "support/FileText.h"
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(QM_BINARY_DIR) / "assets";

// Pictures drawn to run on past their border: stretched bars and frames, repeated tiles, strips
// that join a neighbour, and things hanging from a line that is drawn elsewhere.
const char* const kMeantToBleed[] = {
    "ui_frame",
    "ui_shade",
    "ui_progress_fill",
    "ui_rule_bar",
    "ui_rule_scale",
    "mini_bar_top",
    "mini_line",
    "ui_loading_rope",
    "needle_rope",
    "ui_thread",
    "tape.png",
    "ui_tape_handle",
    "ui_measure_label",
    "ui_measure_marker",
    "ui_measure_tick",
    "ui_garment_zipper",
    "ani_zipper_",
    "xian.png",
    "arm_logo_glint",
    "fishing_ani_hook",
    "ui_iron_mask",
    // skeleton parts that join their neighbour at a bone, stand on the floor or hang from above
    "clockHand",
    "needle",
    "spool_",
    "ropes",
    "lamp",
    "fence",
    "front",
    "bush",
    "frame",
};

bool meantToBleed(const std::string& name) {
    for (const char* prefix : kMeantToBleed) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

uint8_t alphaAt(const engine::ImageData& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

bool opaqueEverywhere(const engine::ImageData& image, const Box& box) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (alphaAt(image, x, y) < 255) {
                return false;
            }
        }
    }
    return true;
}

// The first border pixel of `box` that is more than half opaque, as text; empty when there is none.
std::string opaqueBorderPixel(const engine::ImageData& image, const Box& box) {
    const auto opaque = [&](int x, int y) { return alphaAt(image, box.x + x, box.y + y) >= 128; };
    char where[64];
    for (int x = 0; x < box.width; ++x) {
        for (int y : {0, box.height - 1}) {
            if (opaque(x, y)) {
                std::snprintf(where, sizeof where, "(%d, %d)", x, y);
                return where;
            }
        }
    }
    for (int y = 0; y < box.height; ++y) {
        for (int x : {0, box.width - 1}) {
            if (opaque(x, y)) {
                std::snprintf(where, sizeof where, "(%d, %d)", x, y);
                return where;
            }
        }
    }
    return "";
}

// Reports the picture `name` (a box of `image`) when its drawing is cut at the border.
void expectInside(const engine::ImageData& image, const Box& box, const std::string& where,
                  const std::string& name, int& checked) {
    if (meantToBleed(name) || opaqueEverywhere(image, box)) {
        return;
    }
    ++checked;
    const std::string pixel = opaqueBorderPixel(image, box);
    EXPECT_TRUE(pixel.empty()) << where << ": the drawing touches the border at " << pixel;
}

std::vector<fs::path> packFiles(const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(kPack)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            out.push_back(entry.path());
        }
    }
    return out;
}

std::string packName(const fs::path& path) {
    return fs::relative(path, kPack).generic_string();
}

bool insideImage(const engine::ImageData& image, const Box& box) {
    return box.width > 0 && box.height > 0 && box.x >= 0 && box.y >= 0 && box.x + box.width <= image.width &&
           box.y + box.height <= image.height;
}

class PictureEdgeTest : public ::testing::Test {
protected:
    // Sheet textures and atlas pages, which are checked frame by frame instead.
    std::set<fs::path> _packedPages;
    int _checked = 0;

    void checkSheets() {
        for (const auto& plist : packFiles(".plist")) {
            const auto document = engine::parsePlistFile(plist.string());
            const auto& texture = document["metadata"]["textureFileName"];
            if (!texture.isString()) {
                continue; // particles and armature data, not sheets
            }
            const fs::path page = plist.parent_path() / texture.asString();
            _packedPages.insert(page.lexically_normal());
            const auto image = engine::loadPngFile(page.string());
            ASSERT_FALSE(image.empty()) << packName(page);
            for (const auto& [frame, entry] : document["frames"].asDict()) {
                Box box;
                const std::string rect = entry["frame"].asString();
                ASSERT_EQ(
                    std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &box.x, &box.y, &box.width, &box.height),
                    4)
                    << packName(plist) << ": " << frame;
                ASSERT_TRUE(insideImage(image, box)) << packName(plist) << ": " << frame;
                expectInside(image, box, packName(plist) + ": " + frame, frame, _checked);
            }
        }
    }

    void checkAtlases() {
        for (const auto& file : packFiles(".atlas")) {
            engine::SkeletonAtlas atlas;
            std::string error;
            ASSERT_TRUE(engine::parseSkeletonAtlas(testsupport::readFileText(file), atlas, error))
                << packName(file) << ": " << error;
            std::vector<engine::ImageData> pages;
            for (const auto& page : atlas.pages) {
                const fs::path path = (file.parent_path() / page).lexically_normal();
                _packedPages.insert(path);
                pages.push_back(engine::loadPngFile(path.string()));
            }
            for (const auto& [name, region] : atlas.regions) {
                ASSERT_LT(static_cast<size_t>(region.page), pages.size()) << packName(file) << ": " << name;
                const auto& image = pages[region.page];
                const Box box{static_cast<int>(region.rect.origin.x), static_cast<int>(region.rect.origin.y),
                              static_cast<int>(region.rect.size.width),
                              static_cast<int>(region.rect.size.height)};
                ASSERT_TRUE(insideImage(image, box)) << packName(file) << ": " << name;
                expectInside(image, box, packName(file) + ": " + name, name, _checked);
            }
        }
    }

    void checkImageFiles() {
        for (const auto& file : packFiles(".png")) {
            if (_packedPages.count(file.lexically_normal()) != 0) {
                continue;
            }
            const auto image = engine::loadPngFile(file.string());
            ASSERT_FALSE(image.empty()) << packName(file);
            expectInside(image, Box{0, 0, image.width, image.height}, packName(file),
                         file.filename().string(), _checked);
        }
    }
};

TEST_F(PictureEdgeTest, DrawingsStayInsideTheirPictures) {
    checkSheets();
    checkAtlases();
    checkImageFiles();
    EXPECT_GT(_checked, 500) << "the pack looks empty";
}

} // namespace
