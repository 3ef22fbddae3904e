// Pixel rules of the built garment bundle: the garment renderer, the cut-piece stencils and the
// sticker drop test read these pictures' alpha, so they cannot be arbitrary art.
#include "engine/io/ImageCodec.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the garment and fabric pictures of the built pack against the tables and layouts that
// name them. The fixture joins config/Cloth.json with config/Chips.json into a garment list before
// each of its tests; the tests walk that list, load the pictures it names and compare them pixel
// by pixel or against layout points. A pixel belongs to a garment only where its mask has alpha
// 255. Picture rows count from the top while layout positions count from the bottom, so lookups of
// layout points in a picture flip y.
const std::string kPack = std::string(QM_BINARY_DIR) + "/assets/";

// A file that is absent or does not parse leaves the document null, because rapidjson clears it
// before parsing. Callers therefore test IsArray() or IsObject() before they touch the content.
rapidjson::Document readJson(const std::string& name) {
    std::ifstream in(kPack + name);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    return document;
}

engine::ImageData load(const std::string& name) {
    return engine::loadPngFile(kPack + name);
}

// Pixels are four bytes each, row after row, with alpha last: in a picture 10 wide, pixel (3, 2)
// is number 23 and its alpha is byte 95. There is no range check, so x and y must already lie
// inside the picture.
uint8_t alphaAt(const engine::ImageData& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

// HasMember has to come first, since rapidjson asserts when operator[] is given a key the object
// lacks. An absent key and a value that is not a string both give an empty string.
std::string text(const rapidjson::Value& row, const char* key) {
    return row.HasMember(key) && row[key].IsString() ? row[key].GetString() : "";
}

struct Garment {
    int id = 0, classId = 0;
    std::string mask, shadow, preview, layout, lineDir;
    // lineCount is the number of chalk segments and also of chalk dots, as the outline is closed.
    // cutDotCount is the highest number used for a Panel_Tailor_Dot node.
    int lineCount = 0, cutDotCount = 0;
    std::vector<std::string> pieces;
};

// Joins the two tables: a garment's pieces are the Chips rows whose ClothID equals its ID, in file
// order. If either table is not an array the list is empty, which the count in SetUp turns into a
// failure.
std::vector<Garment> garments() {
    const auto cloth = readJson("config/Cloth.json");
    const auto chips = readJson("config/Chips.json");
    std::vector<Garment> out;
    if (!cloth.IsArray() || !chips.IsArray()) {
        return out;
    }
    for (const auto& row : cloth.GetArray()) {
        Garment g;
        g.id = row["ID"].GetInt();
        g.classId = row["ClassID"].GetInt();
        g.mask = text(row, "ProductMask");
        g.shadow = text(row, "ProductShadow");
        // The two columns are joined as they stand, so any slash between folder and file has to be
        // in the columns. Piece icons are taken from a single column instead.
        g.preview = text(row, "ChipDir") + text(row, "ChipPreview");
        g.layout = text(row, "UIWidget");
        g.lineDir = text(row, "LineDir");
        g.lineCount = row["LineCount"].GetInt();
        g.cutDotCount = row["ChipPointCount"].GetInt();
        for (const auto& chip : chips.GetArray()) {
            if (chip["ClothID"].GetInt() == g.id) {
                g.pieces.push_back(text(chip, "Icon"));
            }
        }
        out.push_back(g);
    }
    return out;
}

// Counts pixels that break `rule(x, y)`; reports the first one.
template <typename Rule>
int countBroken(const engine::ImageData& image, const std::string& name, const char* what, Rule rule) {
    // The rule is called exactly once for each pixel, whether or not earlier ones failed. Callers
    // depend on this to gather counts inside their rule.
    int broken = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // && stops before the increment when the rule holds, and the old value is 0 only once.
            // With three broken pixels the count ends at 3 but a single failure is added.
            if (!rule(x, y) && broken++ == 0) {
                ADD_FAILURE() << name << ": " << what << " at pixel (" << x << ", " << y << ")";
            }
        }
    }
    return broken;
}

class GarmentBundle : public testing::Test {
protected:
    // googletest makes a new fixture for each test, so the list is read afresh. A fatal failure
    // here also skips the test body; without the exact count, loops over an empty list would pass
    // without checking anything.
    void SetUp() override {
        list = garments();
        ASSERT_EQ(list.size(), 30u) << "config/Cloth.json of the built pack at " << kPack;
    }
    std::vector<Garment> list;
};

TEST_F(GarmentBundle, MasksHaveHardAlphaAndShadingStaysInside) {
    for (const auto& g : list) {
        const auto mask = load(g.mask);
        ASSERT_FALSE(mask.empty()) << g.mask;
        int inside = 0;
        // The rule also tallies the solid pixels as a side effect, which saves a second pass for
        // the size check that follows.
        countBroken(mask, g.mask, "soft mask alpha", [&](int x, int y) {
            const uint8_t a = alphaAt(mask, x, y);
            inside += a == 255;
            return a == 0 || a == 255;
        });
        // A mask of 100 by 200 needs more than 2000 solid pixels. This catches a picture that
        // keeps the hard alpha rule merely by being blank.
        EXPECT_GT(inside, mask.width * mask.height / 10) << g.mask << " is nearly empty";

        // The sizes must match before the pixel pass, because the rule reads the mask at the
        // shading's coordinates. The rule works one way: shading may be missing on the garment but
        // may not appear off it.
        const auto shadow = load(g.shadow);
        ASSERT_EQ(shadow.width, mask.width) << g.shadow;
        ASSERT_EQ(shadow.height, mask.height) << g.shadow;
        countBroken(shadow, g.shadow, "shading outside the silhouette",
                    [&](int x, int y) { return alphaAt(shadow, x, y) == 0 || alphaAt(mask, x, y) == 255; });
    }
}

TEST_F(GarmentBundle, PieceStencilsAreCrispAndSplitTheSilhouette) {
    for (const auto& g : list) {
        const auto mask = load(g.mask);
        ASSERT_FALSE(mask.empty()) << g.mask;
        ASSERT_FALSE(g.pieces.empty()) << "garment " << g.id << " has no pieces";
        // One counter for each canvas pixel, raised by each piece that paints there. It is started
        // anew for each garment.
        std::vector<int> cover(static_cast<size_t>(mask.width) * mask.height, 0);
        std::vector<std::string> stencils = g.pieces;
        // The preview obeys the same alpha and silhouette rules as the pieces, so it joins the
        // loop. isPiece keeps it out of the counters, where it would add a second layer to the
        // pixels it shares with a piece.
        stencils.push_back(g.preview);
        for (const auto& name : stencils) {
            const auto stencil = load(name);
            ASSERT_EQ(stencil.width, mask.width) << name << " must share the garment canvas";
            ASSERT_EQ(stencil.height, mask.height) << name << " must share the garment canvas";
            const bool isPiece = name != g.preview;
            countBroken(stencil, name, "stencil alpha neither 0 nor 255 or outside the silhouette",
                        [&](int x, int y) {
                            const uint8_t a = alphaAt(stencil, x, y);
                            if (a != 0 && isPiece) {
                                ++cover[static_cast<size_t>(y) * mask.width + x];
                            }
                            return a == 0 || (a == 255 && alphaAt(mask, x, y) == 255);
                        });
        }
        // Inside the silhouette a count of 0 is a gap between pieces and 2 is an overlap; both
        // fail. Outside it the count must be 0. This has to run after all stencils of the garment
        // have been counted.
        countBroken(mask, g.mask, "silhouette pixel not in exactly one piece", [&](int x, int y) {
            const int n = cover[static_cast<size_t>(y) * mask.width + x];
            return alphaAt(mask, x, y) == 255 ? n == 1 : n == 0;
        });
    }
}

// Needs no garment list, so it stands outside the fixture and reads its own tables. The first
// garment's mask supplies the canvas size that each big fabric must match.
TEST(FabricBundle, BigFabricsAreOpaqueOnTheGarmentCanvas) {
    const auto materials = readJson("config/Material.json");
    const auto cloth = readJson("config/Cloth.json");
    ASSERT_TRUE(materials.IsArray() && cloth.IsArray() && !cloth.Empty());
    const auto mask = load(text(cloth[0], "ProductMask"));
    ASSERT_FALSE(mask.empty());
    std::set<int> ids;
    for (const auto& row : materials.GetArray()) {
        ids.insert(row["ID"].GetInt());
        const std::string name = text(row, "BgFileBig");
        const auto fabric = load(name);
        ASSERT_EQ(fabric.width, mask.width) << name;
        ASSERT_EQ(fabric.height, mask.height) << name;
        countBroken(fabric, name, "fabric not opaque",
                    [&](int x, int y) { return alphaAt(fabric, x, y) == 255; });
        // The smaller pictures of a fabric have no size or alpha rule here; they only have to
        // load.
        for (const char* key : {"BgFile", "ScrollFile", "MaterialFile"}) {
            EXPECT_FALSE(load(text(row, key)).empty()) << text(row, key);
        }
    }
    // Ids 1 to 12 must all be present. Further ids are accepted, and repeated ones fall together
    // in the set.
    for (int id = 1; id <= 12; ++id) {
        EXPECT_TRUE(ids.count(id)) << "fabric " << id;
    }
}

// Iron blocks, button markers, the zipper's foot and the decoration centre are authored in canvas
// pixels (origin bottom-left) and must land on the garment.
TEST_F(GarmentBundle, LayoutPointsLieOnTheSilhouette) {
    for (const auto& g : list) {
        const auto mask = load(g.mask);
        const auto layout = readJson(g.layout);
        ASSERT_TRUE(layout.IsObject() && layout.HasMember("root")) << g.layout;
        // Turns a canvas point into a picture pixel: in a mask 100 high, y = 0 is row 99 and y =
        // 99 is row 0. The range test stands before alphaAt, which does not check, so a point off
        // the canvas counts as off the garment.
        auto onGarment = [&](double x, double y) {
            const int column = static_cast<int>(x), row = mask.height - 1 - static_cast<int>(y);
            return column >= 0 && row >= 0 && column < mask.width && row < mask.height &&
                   alphaAt(mask, column, row) == 255;
        };
        int checked = 0;
        for (const auto& panel : layout["root"]["children"].GetArray()) {
            const std::string panelName = text(panel, "name");
            if (panelName != "Panel_Iron" && panelName != "Panel_Fastener" && panelName != "Panel_Zipper" &&
                panelName != "Img_Preview") {
                continue;
            }
            for (const auto& node : panel["children"].GetArray()) {
                const double x = node["position"][0].GetDouble(), y = node["position"][1].GetDouble();
                std::vector<std::pair<double, double>> points = {{x, y}};
                // An iron block is a box whose position is its lower left corner, so all four
                // corners are tested. The last pixel is at x + w - 1: a block at x = 10 and 5 wide
                // covers 10 to 14.
                if (panelName == "Panel_Iron") {
                    const double w = node["size"][0].GetDouble(), h = node["size"][1].GetDouble();
                    points = {{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}};
                }
                for (const auto& [px, py] : points) {
                    ++checked;
                    EXPECT_TRUE(onGarment(px, py)) << g.layout << ": " << text(node, "name") << " point ("
                                                   << px << ", " << py << ") is off";
                }
            }
        }
        // Panels are chosen by name, so a renamed panel would be skipped silently. The minimum
        // number of tested points makes that show.
        EXPECT_GE(checked, 5) << g.layout;
    }
}

// A picture's half size as drawn at `scale`.
struct HalfSize {
    double x = 0, y = 0;
};

// A picture 100 wide drawn at 0.5 gives a half width of 25. EXPECT is used since ASSERT returns
// without a value and compiles only in functions returning void.
HalfSize halfSize(const std::string& picture, double scale) {
    const auto image = load(picture);
    EXPECT_FALSE(image.empty()) << picture;
    return {image.width * scale / 2, image.height * scale / 2};
}

// Each axis is taken on its own, so the result can be a box that no single picture has: 10 by 4
// and 6 by 8 give 10 by 8.
HalfSize larger(HalfSize a, HalfSize b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The scale may be a number or an array. Of an array only the first entry is used, for both axes,
// and a node without a scale counts as 1.
double layoutScale(const rapidjson::Value& node) {
    if (!node.HasMember("scale")) {
        return 1;
    }
    return node["scale"].IsArray() ? node["scale"][0].GetDouble() : node["scale"].GetDouble();
}

// The largest drawn button tool of the sewing screen: any button's tool picture at its tool's scale.
HalfSize largestTool(const rapidjson::Value& node, const std::vector<std::string>& toolPictures,
                     double scale) {
    HalfSize out;
    // Scales multiply on the way down the tree: a node at 0.8 under a parent at 0.5 is drawn at
    // 0.4. The product is passed on to the children.
    scale *= layoutScale(node);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The button
    // background shares the prefix but is not a tool, so it is excluded by its full name.
    if (text(node, "name").rfind("Img_Tools_Button", 0) == 0 && text(node, "name") != "Img_Tools_ButtonBg") {
        for (const auto& picture : toolPictures) {
            out = larger(out, halfSize(picture, scale));
        }
    }
    if (node.HasMember("children")) {
        for (const auto& child : node["children"].GetArray()) {
            out = larger(out, largestTool(child, toolPictures, scale));
        }
    }
    return out;
}

// Positions are box centres. Boxes overlap when they are closer than the sum of their halves on
// both axes: halves of 20 and 30 overlap at a distance of 49 but only touch at 50, which is
// allowed.
bool boxesOverlap(const rapidjson::Value& a, HalfSize aHalf, const rapidjson::Value& b, HalfSize bHalf) {
    const double dx = a["position"][0].GetDouble() - b["position"][0].GetDouble();
    const double dy = a["position"][1].GetDouble() - b["position"][1].GetDouble();
    return std::abs(dx) < aHalf.x + bHalf.x && std::abs(dy) < aHalf.y + bHalf.y;
}

// Any button may be sewn on any marker, so the largest drawn button picture is laid on every marker:
// no two may overlap. A button lands on the first marker its dragged tool touches, so a tool laid on
// one marker must touch no other, or that button could never reach the marker the player aims at.
TEST_F(GarmentBundle, SewnButtonsAndTheirToolsStayApart) {
    const auto fasteners = readJson("config/Fastener.json");
    const auto sewing = readJson("ui/UI_Sewing.json");
    ASSERT_TRUE(fasteners.IsArray() && sewing.IsObject() && sewing.HasMember("root"));
    HalfSize button;
    std::vector<std::string> toolPictures;
    for (const auto& row : fasteners.GetArray()) {
        // AniIconScale is a percentage, so 80 draws the picture at 0.8.
        button = larger(button, halfSize(text(row, "AniIcon"), row["AniIconScale"].GetDouble() / 100));
        toolPictures.push_back(text(row, "UiIcon"));
    }
    const HalfSize tool = largestTool(sewing["root"], toolPictures, 1);
    // Boxes of zero size would hardly ever overlap and the checks below would lose their force, so
    // both sizes must be real first.
    ASSERT_GT(button.x, 0);
    ASSERT_GT(tool.x, 0);
    int buttonGarments = 0;
    for (const auto& g : list) {
        const auto layout = readJson(g.layout);
        ASSERT_TRUE(layout.IsObject() && layout.HasMember("root")) << g.layout;
        for (const auto& panel : layout["root"]["children"].GetArray()) {
            if (text(panel, "name") != "Panel_Fastener") {
                continue;
            }
            ++buttonGarments;
            const auto& markers = panel["children"];
            ASSERT_EQ(markers.Size(), 4u) << g.layout;
            for (const auto& a : markers.GetArray()) {
                const HalfSize marker = halfSize(text(a, "texture"), layoutScale(a));
                for (const auto& b : markers.GetArray()) {
                    // Both loops run over the same array, so equal addresses mean the same marker.
                    if (&a == &b) {
                        continue;
                    }
                    // Two buttons overlap in either order, so the address order lets each pair be
                    // tested once. A tool on a against the marker b is a different question from
                    // the reverse, so that check runs both ways: four markers give 6 button pairs
                    // and 12 tool checks.
                    EXPECT_FALSE(&a < &b && boxesOverlap(a, button, b, button))
                        << g.layout << ": the buttons on " << text(a, "name") << " and " << text(b, "name")
                        << " overlap";
                    EXPECT_FALSE(boxesOverlap(a, tool, b, marker))
                        << g.layout << ": a tool on " << text(a, "name") << " touches " << text(b, "name");
                }
            }
        }
    }
    EXPECT_EQ(buttonGarments, 18) << "shirts, trousers and coats take buttons";
}

// Any two garments of a class must have outlines of their own, told apart at icon size: their masks
// differ in at least a tenth of the pixels the two cover together. The closest pairs of the old bundle
// (two shirts with one outline, coats a hem width apart) differed in 0 to 3 %.
TEST_F(GarmentBundle, GarmentsOfAClassHaveOutlinesOfTheirOwn) {
    constexpr double kLeastShare = 0.10;
    // Entry i belongs to list[i]. An unreadable mask ends the test instead of being skipped, which
    // keeps the two in step.
    std::vector<std::vector<uint8_t>> covered;
    for (const auto& g : list) {
        const auto mask = load(g.mask);
        ASSERT_FALSE(mask.empty()) << g.mask;
        std::vector<uint8_t> pixels(static_cast<size_t>(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                // Stored as 0 or 1, so that | and ^ can later be summed directly as pixel counts.
                pixels[static_cast<size_t>(y) * mask.width + x] = alphaAt(mask, x, y) == 255;
            }
        }
        covered.push_back(std::move(pixels));
    }
    for (size_t a = 0; a < list.size(); ++a) {
        for (size_t b = a + 1; b < list.size(); ++b) {
            if (list[a].classId != list[b].classId) {
                continue;
            }
            ASSERT_EQ(covered[a].size(), covered[b].size())
                << list[a].mask << " and " << list[b].mask << " must share the garment canvas";
            // either counts pixels covered by at least one of the two garments and one counts
            // those covered by just one. If together they cover 1000 pixels, at least 100 must
            // belong to one alone.
            int either = 0, one = 0;
            for (size_t i = 0; i < covered[a].size(); ++i) {
                either += covered[a][i] | covered[b][i];
                one += covered[a][i] ^ covered[b][i];
            }
            EXPECT_GE(one, kLeastShare * either)
                << "garments " << list[a].id << " and " << list[b].id << " of class " << list[a].classId
                << " differ in only " << 100.0 * one / std::max(either, 1) << " % of their pixels";
        }
    }
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the caller's document and is valid only while that document lives; nullptr means no such
// name.
const rapidjson::Value* findNode(const rapidjson::Value& node, const std::string& name) {
    if (text(node, "name") == name) {
        return &node;
    }
    if (node.HasMember("children")) {
        for (const auto& child : node["children"].GetArray()) {
            if (const auto* found = findNode(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Some pixel of `image` within `radius` of the canvas point (origin bottom-left) passes `test`.
template <typename Test> bool near(const engine::ImageData& image, int x, int y, int radius, Test test) {
    // The searched area is a square, so radius 3 looks at up to 7 by 7 pixels, corners included.
    // Pixels outside the picture are skipped and satisfy no test.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int column = x + dx, row = image.height - 1 - (y + dy);
            if (column >= 0 && row >= 0 && column < image.width && row < image.height &&
                test(alphaAt(image, column, row))) {
                return true;
            }
        }
    }
    return false;
}

// Segment n of the chalk outline runs from dot n to dot n + 1 (the last one back to dot 1), and the
// cutting dots sit on the silhouette's edge.
TEST_F(GarmentBundle, ChalkSegmentsJoinTheirDotsAndCuttingDotsSitOnTheEdge) {
    for (const auto& g : list) {
        const auto layout = readJson(g.layout);
        ASSERT_TRUE(layout.IsObject() && layout.HasMember("root")) << g.layout;
        // A missing node is reported here and gives false, so the caller leaves out that dot and
        // still checks the remaining ones.
        auto dotAt = [&](const std::string& name, int& x, int& y) {
            const auto* node = findNode(layout["root"], name);
            if (node == nullptr) {
                ADD_FAILURE() << g.layout << " has no " << name;
                return false;
            }
            x = node->operator[]("position")[0].GetInt();
            y = node->operator[]("position")[1].GetInt();
            return true;
        };
        for (int n = 1; n <= g.lineCount; ++n) {
            const std::string name = g.lineDir + std::to_string(n) + ".png";
            const auto segment = load(name);
            ASSERT_FALSE(segment.empty()) << name;
            // The remainder closes the outline: of 8 segments, number 3 joins dots 3 and 4, and
            // number 8 joins dots 8 and 1. With a lineCount of 0 the loop body never runs, so
            // there is no division by zero.
            for (const int dot : {n, n % g.lineCount + 1}) {
                int x = 0, y = 0;
                if (dotAt("Img_Panel_Line_Dot" + std::to_string(dot), x, y)) {
                    EXPECT_TRUE(near(segment, x, y, 3, [](uint8_t a) { return a > 0; }))
                        << name << " does not reach chalk dot " << dot;
                }
            }
        }
        const auto mask = load(g.mask);
        for (int n = 1; n <= g.cutDotCount; ++n) {
            int x = 0, y = 0;
            if (dotAt("Panel_Tailor_Dot" + std::to_string(n), x, y)) {
                // Being on the edge takes two tests: solid cloth within 3 pixels and empty canvas
                // within 12. A dot deep inside the garment fails the first call and one far
                // outside fails the second.
                EXPECT_TRUE(near(mask, x, y, 12, [](uint8_t a) { return a == 0; }) &&
                            near(mask, x, y, 3, [](uint8_t a) { return a == 255; }))
                    << g.layout << ": cutting dot " << n << " is off the garment's edge";
            }
        }
    }
}

} // namespace
