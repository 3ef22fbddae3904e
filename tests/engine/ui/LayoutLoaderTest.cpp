/*
 * Turns JSON layouts into widget trees with LayoutLoader and checks the nodes, field values and
 * picture sizes that result, along with the log lines written on the way. Most tests hand a string
 * to loadFromText together with a label that stands for the file name; the last one goes through
 * load and a real file. Nodes are found again by name and cast to their concrete class before
 * their own getters are read. A LogLines object has to exist before the load whose messages it
 * counts. Director and FileUtils are shared by all tests, so the fixture resets the first, and
 * tests that add a search path restore the second.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetSearch.h"
#include "support/PixelProbe.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutLoaderTest : public testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway still leaves the next one a
    // reset director.
    void TearDown() override { Director::getInstance()->reset(); }
};

// The tests look these nodes up by name, so a rename here has to be repeated there. Scale is
// written both ways the loader accepts: a pair on Marker, a single number on Panel_Block. Marker's
// visible false and opacity 128 differ from the true and 255 a node has without those fields, so a
// field that was skipped would show.
const char* kEveryField = R"({
  "root": {
    "kind": "Panel", "name": "Root", "size": [960, 640],
    "children": [
      { "kind": "Widget", "name": "Marker", "tag": 7, "position": [12.5, 30], "anchor": [0.5, 1],
        "size": [10, 20], "scale": [-1, 2], "rotation": 45, "visible": false, "opacity": 128,
        "color": [1, 2, 3], "cascadeOpacity": true, "cascadeColor": true, "z": -3, "touchEnabled": true,
        "bright": false, "enabled": false },
      { "kind": "Panel", "name": "Panel_Block", "backgroundColor": [0, 0, 0], "backgroundOpacity": 150,
        "scale": 0.5 },
      { "kind": "ImageView", "name": "Img_Empty", "size": [40, 30] },
      { "kind": "Button", "name": "Btn_OK", "title": "OK", "fontSize": 30, "titleColor": [9, 8, 7],
        "size": [120, 50] },
      { "kind": "Text", "name": "Label_Content", "text": "Hello", "size": [300, 100], "hAlign": "center",
        "vAlign": "bottom", "fontSize": 20, "fontFile": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" },
      { "kind": "TextAtlas", "name": "Label_Coin", "text": "275", "itemWidth": 20, "itemHeight": 28 },
      { "kind": "LoadingBar", "name": "Progress", "percent": 30, "direction": "right" },
      { "kind": "ListView", "name": "ListView_Items", "size": [300, 200], "direction": "horizontal",
        "itemsMargin": 4, "children": [ { "kind": "Panel", "name": "Panel_Row", "size": [100, 50] } ] }
    ]
  }
})";

} // namespace

TEST_F(LayoutLoaderTest, ReadsEveryField) {
    pixelprobe::LogLines log;
    Widget* root = LayoutLoader::loadFromText(kEveryField, "every-field");
    ASSERT_NE(root, nullptr);
    // No log line means that each field above is known for its kind and has a usable value. On
    // failure the first complaint is printed.
    EXPECT_EQ(log.count(), 0u) << (log.count() ? log.lines()[0] : "");
    EXPECT_NE(dynamic_cast<Panel*>(root), nullptr);
    EXPECT_EQ(root->getContentSize(), Size(960, 640));

    Widget* marker = findWidgetByName(root, "Marker");
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getTag(), 7);
    EXPECT_EQ(marker->getPosition(), Vec2(12.5f, 30));
    EXPECT_EQ(marker->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(marker->getContentSize(), Size(10, 20));
    // The two axes are compared separately: the minus sign that mirrors x must survive and must
    // not spread to y.
    EXPECT_EQ(marker->getScaleX(), -1);
    EXPECT_EQ(marker->getScaleY(), 2);
    EXPECT_EQ(marker->getRotation(), 45);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getOpacity(), 128);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(marker->getColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(marker->isCascadeOpacityEnabled());
    EXPECT_TRUE(marker->isCascadeColorEnabled());
    EXPECT_EQ(marker->getLocalZOrder(), -3);
    EXPECT_TRUE(marker->isTouchEnabled());
    EXPECT_FALSE(marker->isBright());
    EXPECT_FALSE(marker->isEnabled());
    // Btn_OK leaves out the two fields Marker sets to false, which shows that both are on by
    // default and that Marker's values stay with Marker.
    EXPECT_TRUE(findWidgetByName(root, "Btn_OK")->isBright());
    EXPECT_TRUE(findWidgetByName(root, "Btn_OK")->isEnabled());

    auto* block = dynamic_cast<Panel*>(findWidgetByName(root, "Panel_Block"));
    ASSERT_NE(block, nullptr);
    // The layout has no switch for the background; giving its colour and opacity is enough to turn
    // it on.
    EXPECT_TRUE(block->isBackgroundEnabled());
    EXPECT_EQ(block->getBackgroundColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(block->getBackgroundOpacity(), 150);
    EXPECT_EQ(block->getScaleX(), 0.5f);
    // Without an anchor field a panel hangs from its lower-left corner, while the image below is
    // anchored at its centre. A position therefore means something different for the two kinds.
    EXPECT_EQ(block->getAnchorPoint(), Vec2(0, 0));

    auto* image = dynamic_cast<ImageView*>(findWidgetByName(root, "Img_Empty"));
    ASSERT_NE(image, nullptr);
    // With no texture to measure, the size field alone decides.
    EXPECT_EQ(image->getContentSize(), Size(40, 30));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* button = dynamic_cast<Button*>(findWidgetByName(root, "Btn_OK"));
    ASSERT_NE(button, nullptr);
    // The layout never sets touchEnabled on this node; a button takes touches by default.
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleFontSize(), 30);
    EXPECT_EQ(button->getTitleColor(), (Color3B{9, 8, 7}));

    auto* text = dynamic_cast<Text*>(findWidgetByName(root, "Label_Content"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    // For a text node the size field is the box the string is aligned in, so it stays 300 x 100
    // however short the string is.
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(text->getTextVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(text->getFontSize(), 20);
    EXPECT_EQ(text->getFontFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    auto* atlas = dynamic_cast<TextAtlas*>(findWidgetByName(root, "Label_Coin"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "275");
    // Three characters in cells of 20 x 28 give 3 * 20 = 60 by 28. No charMap is given, so the
    // cell fields alone determine the size.
    EXPECT_EQ(atlas->getContentSize(), Size(60, 28));

    auto* bar = dynamic_cast<LoadingBar*>(findWidgetByName(root, "Progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

    auto* list = dynamic_cast<ListView*>(findWidgetByName(root, "ListView_Items"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListView::Direction::Horizontal);
    EXPECT_EQ(list->getItemsMargin(), 4);
    // Children of a list node must arrive as list items. The count is asserted first because
    // getItem(0) is dereferenced next.
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "Panel_Row");
}

// The two pictures share a name but not a size, so the content size of a widget tells which one it
// took: 3 x 2 is the file, 4 x 1 is the frame.
TEST_F(LayoutLoaderTest, PicturesComeFromAFileOrASheetFrameAsTheNodeSays) {
    // A 3 x 2 image file on the search paths, and a 4 x 1 sheet frame of the same name.
    const std::string folder = pixelprobe::makeTempFolder("layout-pictures");
    ImageData picture;
    picture.width = 3;
    picture.height = 2;
    // Four bytes per pixel, 24 in all, each 255: opaque white.
    picture.rgba.assign(3 * 2 * 4, 255);
    ASSERT_TRUE(savePngFile(folder + "/pic.png", picture));
    FileUtils* files = FileUtils::getInstance();
    // The search paths outlive this test, so they are kept here and put back on the last line.
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->addSearchPath(folder, true);
    Texture* strip = pixelprobe::textureFromPixels(4, 1, std::vector<Color4B>(4, Color4B{255, 0, 0, 255}));
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(strip, Rect(0, 0, 4, 1)), "pic.png");

    // Without textureType a name is looked up as a file; "frame" sends the same name to the sprite
    // frame cache.
    Widget* root = LayoutLoader::loadFromText(R"({"root": {"children": [
      { "kind": "ImageView", "name": "Img_File", "texture": "pic.png" },
      { "kind": "ImageView", "name": "Img_Frame", "texture": "pic.png", "textureType": "frame" },
      { "kind": "ImageView", "name": "Img_Stretched", "texture": "pic.png", "size": [30, 20] },
      { "kind": "Button", "name": "Btn_Frame", "normal": "pic.png", "pressed": "pic.png", "textureType": "frame" },
      { "kind": "LoadingBar", "name": "Progress_File", "texture": "pic.png" },
      { "kind": "TextAtlas", "name": "Label_Coin", "text": "12", "charMap": "pic.png", "itemWidth": 1,
        "itemHeight": 2 }
    ]}})",
                                              "pictures");
    // Dereferences the search result at once, so it may only be asked for names that occur in the
    // layout.
    const auto sizeOf = [root](const char* name) { return findWidgetByName(root, name)->getContentSize(); };
    EXPECT_EQ(sizeOf("Img_File"), Size(3, 2));
    EXPECT_EQ(sizeOf("Img_Frame"), Size(4, 1));
    // A size field wins over the picture's own 3 x 2.
    EXPECT_EQ(sizeOf("Img_Stretched"), Size(30, 20));
    EXPECT_EQ(sizeOf("Btn_Frame"), Size(4, 1));
    EXPECT_EQ(sizeOf("Progress_File"), Size(3, 2));
    // Two characters in cells of 1 x 2 make 2 x 2, which counts cells and not the 3 pixel width of
    // the picture.
    EXPECT_EQ(sizeOf("Label_Coin"), Size(2, 2));
    auto* frame = dynamic_cast<ImageView*>(findWidgetByName(root, "Img_Frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureName(), "pic.png");
    // What the layout calls "frame" is TextureResType::Plist in code.
    EXPECT_EQ(frame->getTextureType(), TextureResType::Plist);
    files->setSearchPaths(savedPaths);
}

// Both loads use the same text and the same label, so a loader that kept trees by name and handed
// one out twice would fail here. Moving Marker in the first tree must leave the second at 12.5.
TEST_F(LayoutLoaderTest, EachLoadIsAnIndependentTree) {
    Widget* first = LayoutLoader::loadFromText(kEveryField, "a");
    Widget* second = LayoutLoader::loadFromText(kEveryField, "a");
    findWidgetByName(first, "Marker")->setPositionX(500);
    EXPECT_EQ(findWidgetByName(second, "Marker")->getPositionX(), 12.5f);
}

// Unusable input still gives a widget, and bad values are gathered into a single log line per
// load. The "wrong types" case has eight bad fields and yet logs once.
TEST_F(LayoutLoaderTest, BrokenInputGivesDefaultsAndOneLogLinePerFile) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The last two cases carry well-formed numbers that are far too large. Two cells of 1073741824
    // are 2147483648 wide together, one more than a signed 32-bit integer holds.
    const Case cases[] = {
        {"not json", "{ root: "},
        {"not an object", "[1, 2]"},
        {"no root", R"({"other": {}})"},
        {"unknown kind", R"({"root": {"kind": "Slider", "name": "S"}})"},
        {"wrong types", R"({"root": {"name": 5, "position": "x", "tag": 1.5, "visible": 1, "scale": "big",
                             "opacity": 300, "color": [1, 2], "children": {}}})"},
        {"bad children", R"({"root": {"children": [1, "x", {"name": "Ok", "anchor": [1, 2, 3]}]}})"},
        {"absurd text", R"({"root": {"kind": "Text", "text": "WWW", "fontSize": 1e6, "size": [1e5, 1e5]}})"},
        {"absurd cells", R"({"root": {"kind": "TextAtlas", "text": "12", "itemWidth": 1073741824}})"},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the count starts from zero.
        pixelprobe::LogLines log;
        Widget* root = LayoutLoader::loadFromText(c.text, c.name);
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(log.count(), 1u) << c.name;
        // The root keeps its defaults in place of the values that could not be used, among them
        // the opacity of 300.
        EXPECT_EQ(root->getPosition(), Vec2()) << c.name;
        EXPECT_TRUE(root->isVisible()) << c.name;
        EXPECT_EQ(root->getOpacity(), 255) << c.name;
    }
}

// Unlike bad values, unknown fields get a line each, because a misspelling can only be found if
// the message names it. Whether a field is known depends on the kind: texture is fine on an
// ImageView but not on a Panel. A node without a name is reported as '(unnamed)'.
TEST_F(LayoutLoaderTest, AnUnknownOrMisspeltFieldIsOneLineNamingFileNodeAndField) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {R"({"root": {"kind": "Panel", "name": "Root", "postion": [1, 2]}})",
         "layout ui/UI_Test.json: node 'Root' (Panel) has an unknown field 'postion'"},
        {R"({"root": {"kind": "Panel", "children": [{"kind": "Panel", "name": "Panel_Dialog", "texture": "a.png"}]}})",
         "layout ui/UI_Test.json: node 'Panel_Dialog' (Panel) has an unknown field 'texture'"},
        {R"({"root": {"children": [{"kind": "ImageView", "texure": "a.png"}]}})",
         "layout ui/UI_Test.json: node '(unnamed)' (ImageView) has an unknown field 'texure'"},
        {R"({"root": {"kind": "Panel"}, "comment": "x"})",
         "layout ui/UI_Test.json: unknown field 'comment' beside the root"},
    };
    for (const Case& c : cases) {
        pixelprobe::LogLines log;
        EXPECT_NE(LayoutLoader::loadFromText(c.text, "ui/UI_Test.json"), nullptr);
        ASSERT_EQ(log.count(), 1u) << c.line;
        // Searches within the logged line, so text around the expected message does not matter.
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
    }
    // Two misspelt fields in one node give two lines.
    pixelprobe::LogLines log;
    LayoutLoader::loadFromText(R"({"root": {"kind": "Panel", "nmae": "A", "postion": [1, 2]}})", "two");
    EXPECT_EQ(log.count(), 2u);
}

// Nesting beyond the loader's limit is dropped with one log line, and the tree above the cut is
// still returned. That keeps a layout from deciding how deep the loader goes.
TEST_F(LayoutLoaderTest, DeepNestingIsCut) {
    std::string text = R"({"root": )";
    const int depth = 200;
    for (int i = 0; i < depth; ++i) {
        text += R"({"children": [)";
    }
    // The innermost node. The first opener of the loop is the root itself, so the text holds 201
    // nodes, one inside the other.
    text += "{}";
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    // Closes the outer object that holds "root"; each node was closed by the loop above.
    text += "}";
    pixelprobe::LogLines log;
    EXPECT_NE(LayoutLoader::loadFromText(text, "deep"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(LayoutLoaderTest, LoadsThroughTheSearchPathsWhateverTheExtension) {
    const std::string folder = pixelprobe::makeTempFolder("layout");
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->addSearchPath(folder, true);
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before load reads it. Its content is JSON despite the extension.
    std::ofstream(folder + "/UI_Home.csb") << R"({"root": {"name": "Home"}})";

    pixelprobe::LogLines log;
    Widget* root = LayoutLoader::load("UI_Home.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Home");
    // A file that can't be found gives null, whereas unreadable content gives a default widget.
    // Callers of load have to check.
    EXPECT_EQ(LayoutLoader::load("UI_Missing.json"), nullptr);
    // One line for both loads together: the missing file is reported and the good one is silent.
    EXPECT_EQ(log.count(), 1u);
    files->setSearchPaths(savedPaths);
}
