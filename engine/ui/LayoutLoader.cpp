/*
 * Turns the text of a JSON layout into a tree of widgets. load reads the file and hands its text
 * to loadFromText, which finds the root object and passes it to a LayoutBuilder. For each node the
 * builder creates the widget, warns of unknown fields, applies the common fields, then those of
 * the kind, and last builds and attaches the children by recursion. Values go through small typed
 * readers that count a problem and give a default when a value has the wrong type, so one bad
 * field does not stop the load.
 */
#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine::ui {
namespace {

using Json = rapidjson::Value;

// Reads one layout file. Problems fall back to defaults; the first one is
// logged with the count when the file is done.
class LayoutBuilder {
public:
    explicit LayoutBuilder(std::string source) : _source(std::move(source)) {}
    // Logging here covers every way out of loadFromText, the early returns included. One builder
    // must therefore serve just one file, or the counts of several would mix.
    ~LayoutBuilder() {
        if (_problems > 0) {
            logWarning("layout %s: %d problem(s), defaults used; first: %s", _source.c_str(), _problems,
                       _firstProblem.c_str());
        }
    }

    // The node must be a JSON object, since the readers look up members in it; loadFromText and
    // addChildren check that first. The root has depth 0. The widget comes back with its whole
    // subtree but without a parent, which addChildren gives it.
    Widget* build(const Json& node, int depth) {
        const std::string kind = readString(node, "kind", "Widget");
        Widget* widget = create(kind);
        // Takes the kind as written: under an unknown kind, fields such as "texture" are reported
        // too, as the plain Widget made for it reads none of them.
        reportUnknownFields(node, kind);
        applyCommon(*widget, node);
        applyKind(*widget, node);
        if (const Json* children = member(node, "children", &Json::IsArray, "an array")) {
            addChildren(*widget, *children, depth);
        }
        return widget;
    }

    // Public because loadFromText also reports through it. Later messages only raise the count, so
    // a file with three mistakes logs the number 3 and the text of the first.
    void problem(const std::string& what) {
        if (_problems++ == 0) {
            _firstProblem = what;
        }
    }

    // A field no kind reads, or one the node's kind does not read, is a
    // mistake of the author: one line each, naming the file, node and field.
    void reportUnknownFields(const Json& node, const std::string& kind) {
        for (auto it = node.MemberBegin(); it != node.MemberEnd(); ++it) {
            // Built with its length, so a name with a zero character inside is compared whole and
            // not cut short to match a known field.
            const std::string field(it->name.GetString(), it->name.GetStringLength());
            if (!isCommonField(field) && !isFieldOfKind(kind, field)) {
                logWarning("layout %s: node '%s' (%s) has an unknown field '%s'", _source.c_str(),
                           nodeName(node).c_str(), kind.c_str(), field.c_str());
            }
        }
    }

    static bool isOneOf(const std::string& field, std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* name) { return field == name; });
    }

    // Must name the fields read by build and applyCommon, and "size", which applyKind reads for
    // all kinds. A field read there but left out here would work and still be reported as unknown.
    static bool isCommonField(const std::string& field) {
        return isOneOf(field, {"kind", "name", "tag", "position", "anchor", "size", "scale", "rotation",
                               "visible", "bright", "enabled", "opacity", "color", "cascadeOpacity",
                               "cascadeColor", "z", "touchEnabled", "children"});
    }

    // Must agree with what applyKind reads for each kind. A "Widget" has no fields of its own and
    // ends at the final false, as does an unknown kind.
    static bool isFieldOfKind(const std::string& kind, const std::string& field) {
        if (kind == "Panel") {
            return isOneOf(field, {"backgroundColor", "backgroundOpacity"});
        }
        if (kind == "ListView") {
            return isOneOf(field, {"backgroundColor", "backgroundOpacity", "direction", "itemsMargin"});
        }
        if (kind == "ImageView") {
            return isOneOf(field, {"texture", "textureType"});
        }
        if (kind == "Button") {
            return isOneOf(
                field, {"normal", "pressed", "disabled", "textureType", "title", "fontSize", "titleColor"});
        }
        if (kind == "Text") {
            return isOneOf(field, {"text", "fontSize", "fontFile", "hAlign", "vAlign"});
        }
        if (kind == "TextAtlas") {
            return isOneOf(field, {"text", "charMap", "itemWidth", "itemHeight", "startChar"});
        }
        if (kind == "LoadingBar") {
            return isOneOf(field, {"texture", "textureType", "percent", "direction"});
        }
        return false;
    }

    // Looks the name up directly instead of through readString, so that a name of the wrong type
    // is counted once, by applyCommon, and not again for each warning.
    static std::string nodeName(const Json& node) {
        auto name = node.FindMember("name");
        if (name == node.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
            return "(unnamed)";
        }
        return std::string(name->value.GetString(), name->value.GetStringLength());
    }

private:
    // Bounds the recursion between build and addChildren. The root is at depth 0, so a node at
    // depth 64 is still built, but its children are dropped and counted as one problem.
    static constexpr int kMaxDepth = 64;
    // Text is rasterised at load: bounds that keep its bitmaps sane.
    static constexpr float kMaxFontSize = 128;
    // Limits the item width and height of a TextAtlas and both sides of a Text's area; other
    // widgets' sizes are not checked against it.
    static constexpr int kMaxPictureSide = 2048;

    void addChildren(Widget& parent, const Json& children, int depth) {
        if (depth >= kMaxDepth) {
            problem("children nested deeper than " + std::to_string(kMaxDepth));
            return;
        }
        for (const Json& child : children.GetArray()) {
            if (!child.IsObject()) {
                problem("a child that is not an object");
                // Only this entry is skipped; its siblings are still built, in the order of the
                // array.
                continue;
            }
            Widget* widget = build(child, depth + 1);
            // The z order and tag were set on the child by applyCommon and are handed over again,
            // because addChild takes them as arguments.
            parent.addChild(widget, widget->getLocalZOrder(), widget->getTag());
        }
    }

    // The names here, the field lists in isFieldOfKind and the branches in applyKind belong
    // together: a new kind needs all three. An unknown kind still gives a plain Widget, so its
    // common fields and children are kept.
    Widget* create(const std::string& kind) {
        if (kind == "Widget") {
            return Widget::create();
        }
        if (kind == "Panel") {
            return Panel::create();
        }
        if (kind == "ImageView") {
            return ImageView::create();
        }
        if (kind == "Button") {
            return Button::create();
        }
        if (kind == "Text") {
            return Text::create();
        }
        if (kind == "TextAtlas") {
            return TextAtlas::create();
        }
        if (kind == "LoadingBar") {
            return LoadingBar::create();
        }
        if (kind == "ListView") {
            return ListView::create();
        }
        problem("unknown kind '" + kind + "'");
        return Widget::create();
    }

    // Runs before applyKind. Most setters are called even when the field is missing, with the
    // default given here, so these values replace what the widget's init chose.
    void applyCommon(Widget& widget, const Json& node) {
        widget.setName(readString(node, "name", ""));
        widget.setTag(readInt(node, "tag", Node::kInvalidTag));
        widget.setPosition(readVec2(node, "position", Vec2()));
        // The default is the widget's present anchor, so a Button or ImageView without this field
        // stays centred on its position.
        widget.setAnchorPoint(readVec2(node, "anchor", widget.getAnchorPoint()));
        readScale(widget, node);
        widget.setRotation(readFloat(node, "rotation", 0));
        widget.setVisible(readBool(node, "visible", true));
        widget.setBright(readBool(node, "bright", true));
        widget.setEnabled(readBool(node, "enabled", true));
        widget.setOpacity(readByte(node, "opacity", 255));
        widget.setColor(readColor(node, "color", Color3B::white()));
        widget.setCascadeOpacityEnabled(readBool(node, "cascadeOpacity", false));
        widget.setCascadeColorEnabled(readBool(node, "cascadeColor", false));
        widget.setLocalZOrder(readInt(node, "z", 0));
        // Again the widget's own value is the default: a Button, which enables touch in init,
        // stays touchable unless the layout says false.
        widget.setTouchEnabled(readBool(node, "touchEnabled", widget.isTouchEnabled()));
    }

    // A picture gives the widget its size; an explicit size, read last, wins.
    void applyKind(Widget& widget, const Json& node) {
        // Read once for all kinds; a Button uses the same type for its three pictures.
        const TextureResType type = readTextureType(node);
        // ListView must be tested before Panel, because a list is also a Panel: the other way
        // round, its direction and margin would never be read.
        if (auto* list = dynamic_cast<ListView*>(&widget)) {
            applyPanel(*list, node);
            // Any word other than "horizontal" gives a vertical list and counts no problem.
            list->setDirection(readString(node, "direction", "vertical") == "horizontal"
                                   ? ListView::Direction::Horizontal
                                   : ListView::Direction::Vertical);
            list->setItemsMargin(readFloat(node, "itemsMargin", 0));
        } else if (auto* panel = dynamic_cast<Panel*>(&widget)) {
            applyPanel(*panel, node);
        } else if (auto* image = dynamic_cast<ImageView*>(&widget)) {
            image->loadTexture(readString(node, "texture", ""), type);
        } else if (auto* button = dynamic_cast<Button*>(&widget)) {
            button->loadTextures(readString(node, "normal", ""), readString(node, "pressed", ""),
                                 readString(node, "disabled", ""), type);
            button->setTitleFontSize(readFloatIn(node, "fontSize", 24, 1, kMaxFontSize));
            button->setTitleColor(readColor(node, "titleColor", Color3B::white()));
            button->setTitleText(readString(node, "title", ""));
        } else if (auto* text = dynamic_cast<Text*>(&widget)) {
            applyText(*text, node);
        } else if (auto* atlas = dynamic_cast<TextAtlas*>(&widget)) {
            // Only the first character counts: "AZ" starts at 'A'. The check for an empty string
            // covers a layout that writes "" and so bypasses the default.
            const std::string start = readString(node, "startChar", "0");
            atlas->setProperty(readString(node, "text", ""), readString(node, "charMap", ""),
                               readIntIn(node, "itemWidth", 0, 0, kMaxPictureSide),
                               readIntIn(node, "itemHeight", 0, 0, kMaxPictureSide),
                               start.empty() ? '0' : start[0]);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(&widget)) {
            bar->loadTexture(readString(node, "texture", ""), type);
            bar->setPercent(readFloat(node, "percent", 100));
            bar->setDirection(readString(node, "direction", "left") == "right" ? LoadingBar::Direction::Right
                                                                               : LoadingBar::Direction::Left);
        }
        if (const Json* size = member(node, "size", &Json::IsArray, "[w, h]")) {
            const Vec2 s = toVec2(*size, "size");
            // For a Text, "size" is the area its text is laid out in, not the content size. Both
            // sides must be within 0..2048: [300, 4000] counts one problem and leaves the area
            // unset.
            if (auto* text = dynamic_cast<Text*>(&widget)) {
                if (inRange("size", s.x, 0, kMaxPictureSide) && inRange("size", s.y, 0, kMaxPictureSide)) {
                    text->setTextAreaSize(Size(s.x, s.y));
                }
            } else {
                widget.setContentSize(Size(s.x, s.y));
            }
        }
    }

    void applyPanel(Panel& panel, const Json& node) {
        // Without this field the panel's colour is not touched. A wrong type is counted once,
        // because readColor, which would look the member up again, is then not reached.
        if (member(node, "backgroundColor", &Json::IsArray, "[r, g, b]")) {
            panel.setBackgroundColor(readColor(node, "backgroundColor", Color3B::white()));
        }
        panel.setBackgroundOpacity(readByte(node, "backgroundOpacity", 255));
    }

    void applyText(Text& text, const Json& node) {
        text.setFontFile(readString(node, "fontFile", ""));
        text.setFontSize(readFloatIn(node, "fontSize", 24, 1, kMaxFontSize));
        const std::string align = readString(node, "hAlign", "left");
        // A word that is not listed falls through to left, and to top below, without counting a
        // problem.
        text.setTextHorizontalAlignment(align == "center"  ? TextHAlignment::Center
                                        : align == "right" ? TextHAlignment::Right
                                                           : TextHAlignment::Left);
        const std::string vertical = readString(node, "vAlign", "top");
        text.setTextVerticalAlignment(vertical == "center"   ? TextVAlignment::Center
                                      : vertical == "bottom" ? TextVAlignment::Bottom
                                                             : TextVAlignment::Top);
        text.setString(readString(node, "text", ""));
    }

    TextureResType readTextureType(const Json& node) {
        const std::string type = readString(node, "textureType", "file");
        // A misspelt type is counted and then treated as "file", so the name is looked up as a
        // plain file.
        if (type != "file" && type != "frame") {
            problem("textureType '" + type + "' is neither file nor frame");
        }
        return type == "frame" ? TextureResType::Plist : TextureResType::Local;
    }

    // The member `key` when present and of the right type; a wrong type is a problem.
    const Json* member(const Json& node, const char* key, bool (Json::*isType)() const,
                       const char* expected) {
        // Null stands for both absent and of the wrong type, so callers use their default for
        // either; only the wrong type is counted. The type check comes as a pointer to one of
        // RapidJSON's own test methods, which lets one lookup serve every reader.
        auto it = node.FindMember(key);
        if (it == node.MemberEnd()) {
            return nullptr;
        }
        if (!(it->value.*isType)()) {
            problem(std::string("'") + key + "' is not " + expected);
            return nullptr;
        }
        return &it->value;
    }

    std::string readString(const Json& node, const char* key, const std::string& fallback) {
        const Json* value = member(node, key, &Json::IsString, "a string");
        // Copies by length, so a zero character inside the text does not end it.
        return value ? std::string(value->GetString(), value->GetStringLength()) : fallback;
    }

    double readNumber(const Json& node, const char* key, double fallback) {
        const Json* value = member(node, key, &Json::IsNumber, "a number");
        return value ? value->GetDouble() : fallback;
    }

    float readFloat(const Json& node, const char* key, float fallback) {
        return static_cast<float>(readNumber(node, key, fallback));
    }

    int readInt(const Json& node, const char* key, int fallback) {
        // Stricter than readNumber: 2.5, and even 2.0, is not an integer to RapidJSON, nor is a
        // value beyond 32 bits. Such a value counts as a problem and gives the default.
        const Json* value = member(node, key, &Json::IsInt, "an integer");
        return value ? value->GetInt() : fallback;
    }

    bool readBool(const Json& node, const char* key, bool fallback) {
        const Json* value = member(node, key, &Json::IsBool, "true or false");
        return value ? value->GetBool() : fallback;
    }

    uint8_t readByte(const Json& node, const char* key, uint8_t fallback) {
        // The range check makes the cast lossless. A value outside it is not clamped: opacity 300
        // gives the fallback 255, and so does -1.
        return static_cast<uint8_t>(readIntIn(node, key, fallback, 0, 255));
    }

    // A number outside min..max is a problem like a wrong type.
    int readIntIn(const Json& node, const char* key, int fallback, int min, int max) {
        // The fallback passes through the range check as well, so it must lie within min..max, or
        // a missing field would count as a problem.
        const int value = readInt(node, key, fallback);
        return inRange(key, value, min, max) ? value : fallback;
    }

    float readFloatIn(const Json& node, const char* key, float fallback, float min, float max) {
        const double value = readNumber(node, key, fallback);
        // Checked as a double, before narrowing to float. A fontSize of 200 is outside 1..128 and
        // gives 24.
        return inRange(key, value, min, max) ? static_cast<float>(value) : fallback;
    }

    bool inRange(const char* key, double value, double min, double max) {
        if (value >= min && value <= max) {
            return true;
        }
        problem(std::string("'") + key + "' is outside " + formatNumber(min) + ".." + formatNumber(max));
        return false;
    }

    static std::string formatNumber(double value) {
        char text[32];
        // "%g" leaves out trailing zeros, so a limit reads as 128 and not 128.000000.
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    Vec2 toVec2(const Json& array, const char* key) {
        // The length is tested first so that both elements exist when they are read. The value
        // must already be known to be an array, as each caller makes sure.
        if (array.Size() != 2 || !array[0].IsNumber() || !array[1].IsNumber()) {
            problem(std::string("'") + key + "' is not two numbers");
            return Vec2();
        }
        return Vec2(static_cast<float>(array[0].GetDouble()), static_cast<float>(array[1].GetDouble()));
    }

    Vec2 readVec2(const Json& node, const char* key, Vec2 fallback) {
        const Json* value = member(node, key, &Json::IsArray, "[x, y]");
        return value ? toVec2(*value, key) : fallback;
    }

    Color3B readColor(const Json& node, const char* key, Color3B fallback) {
        const Json* value = member(node, key, &Json::IsArray, "[r, g, b]");
        if (!value) {
            return fallback;
        }
        if (value->Size() != 3) {
            problem(std::string("'") + key + "' is not three integers");
            return fallback;
        }
        uint8_t parts[3];
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            const Json& part = (*value)[i];
            // One bad part rejects the whole colour: [255, 300, 0] gives the fallback, not a
            // colour with 300 clamped or cut to a byte.
            if (!part.IsInt() || part.GetInt() < 0 || part.GetInt() > 255) {
                problem(std::string("'") + key + "' has a part outside 0..255");
                return fallback;
            }
            parts[i] = static_cast<uint8_t>(part.GetInt());
        }
        return {parts[0], parts[1], parts[2]};
    }

    void readScale(Widget& widget, const Json& node) {
        // Looked up directly because member accepts a single type, while a scale may be one number
        // for both axes or a pair. A missing field leaves the widget's scale as it is.
        auto it = node.FindMember("scale");
        if (it == node.MemberEnd()) {
            return;
        }
        if (it->value.IsNumber()) {
            widget.setScale(static_cast<float>(it->value.GetDouble()));
        } else if (it->value.IsArray()) {
            const Vec2 scale = toVec2(it->value, "scale");
            widget.setScale(scale.x, scale.y);
        } else {
            problem("'scale' is neither a number nor [sx, sy]");
        }
    }

    std::string _source;
    int _problems = 0;
    std::string _firstProblem;
};

} // namespace

Widget* LayoutLoader::load(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    // Checked first so that a missing file gives null, which callers can tell from the empty panel
    // returned for text that does not parse.
    if (!files->isFileExist(filename)) {
        logWarning("layout %s: file not found", filename.c_str());
        return nullptr;
    }
    return loadFromText(files->getStringFromFile(filename), filename);
}

Widget* LayoutLoader::loadFromText(const std::string& text, const std::string& source) {
    LayoutBuilder builder(source);
    rapidjson::Document document;
    std::string error;
    if (!parseJson(text, document, error)) {
        builder.problem("not JSON (" + error + ")");
        return Panel::create();
    }
    // Valid JSON may also be an array or a bare value, in which no member can be looked up.
    if (!document.IsObject()) {
        builder.problem("not a JSON object");
        return Panel::create();
    }
    const Json& top = document;
    auto root = top.FindMember("root");
    if (root == top.MemberEnd() || !root->value.IsObject()) {
        builder.problem("no root object");
        return Panel::create();
    }
    for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        // Compares positions, not names, so a second "root" is reported as well; the first one
        // found is the one built. These warnings are logged one by one and do not add to the
        // problem count.
        if (it != root) {
            logWarning("layout %s: unknown field '%s' beside the root", source.c_str(), it->name.GetString());
        }
    }
    return builder.build(root->value, 0);
}

} // namespace engine::ui
