/*
 * Builds a SkeletonData from JSON text in one pass over bones, slots, skins and animations, in
 * that order, since each stage turns names into indices of what earlier stages stored. All stages
 * share one field reader, which holds the error. A stage that finds a fault records it and
 * returns, the later stages stop at their own check, and the entry point then drops the
 * half-filled data and hands out null with the reason.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>

#include "engine/anim/JsonFieldReader.h"
#include "engine/io/JsonText.h"

namespace engine {

namespace {

using rapidjson::Value;

// Writes straight into the SkeletonData given to it, so after a failed parse that object holds
// whatever was read before the fault and must not be used.
class SkeletonParser {
public:
    explicit SkeletonParser(SkeletonData& data) : _data(data) {}

    bool parse(const Value& root) {
        if (!root.IsObject()) {
            _fields.fail("the file is not a JSON object");
            return false;
        }
        // Bones go first because slots name them. Slots come before skins, which size their tables
        // by the slot count, and animations look up both bones and slots.
        parseBones(root);
        parseSlots(root);
        parseSkins(root);
        parseAnimations(root);
        // The stages return nothing, so this single check covers them all, including a bad number
        // in the last bone, which has no check of its own.
        return !_fields.failed();
    }
    const std::string& error() const { return _fields.error(); }

private:
    void parseBones(const Value& root) {
        const Value* bones = _fields.array(root, "bones");
        // Bones are the one required list. Slots, skins and animations may be absent.
        if (!bones || bones->Empty()) {
            _fields.fail("the skeleton has no bones");
            return;
        }
        for (const Value& entry : bones->GetArray()) {
            SkeletonBoneData bone;
            bone.name = _fields.string(entry, "name");
            if (_fields.failed()) {
                return;
            }
            // The search runs before this bone is added, so a hit means an earlier bone has the
            // same name. Unique names keep every later lookup unambiguous.
            if (bone.name.empty() || _data.findBone(bone.name) >= 0) {
                _fields.fail("a bone has no name or a name used twice: \"" + bone.name + "\"");
                return;
            }
            const std::string parent = _fields.string(entry, "parent");
            if (!parent.empty()) {
                // Only bones already stored can be found, so a parent's index is lower than its
                // child's, and a bone can't be its own parent. With "root" then "arm" under it,
                // "arm" is index 1 with parent 0; in the reverse order the file is refused.
                bone.parent = _data.findBone(parent);
                if (bone.parent < 0) {
                    _fields.fail("bone \"" + bone.name + "\" names an unknown parent (parents come first)");
                    return;
                }
            }
            // Missing values give the neutral transform: no offset, no turn and a scale of 1.
            bone.x = _fields.number(entry, "x", 0);
            bone.y = _fields.number(entry, "y", 0);
            bone.rotation = _fields.number(entry, "rotation", 0);
            bone.scaleX = _fields.number(entry, "scaleX", 1);
            bone.scaleY = _fields.number(entry, "scaleY", 1);
            _data.bones.push_back(bone);
        }
    }

    void parseSlots(const Value& root) {
        const Value* slots = _fields.array(root, "slots");
        if (!slots || _fields.failed()) {
            return;
        }
        for (const Value& entry : slots->GetArray()) {
            SkeletonSlotData slot;
            slot.name = _fields.string(entry, "name");
            const std::string bone = _fields.string(entry, "bone");
            slot.attachment = _fields.string(entry, "attachment");
            slot.color = color(entry, "color");
            // Leaves before the lookups below, which would otherwise work on names that could not
            // be read.
            if (_fields.failed()) {
                return;
            }
            slot.bone = _data.findBone(bone);
            // An empty bone name ends here too, because parseBones never stores a bone without a
            // name and the lookup gives -1.
            if (slot.name.empty() || _data.findSlot(slot.name) >= 0 || slot.bone < 0) {
                _fields.fail("slot \"" + slot.name + "\" has no name, a name used twice or an unknown bone");
                return;
            }
            _data.slots.push_back(slot);
        }
    }

    void parseSkins(const Value& root) {
        // The default skin is made before the file's skins are looked at, so it exists, with one
        // empty table per slot, even when the file has none.
        _data.skins["default"].name = "default";
        _data.skins["default"].slots.resize(_data.slots.size());
        const Value* skins = _fields.object(root, "skins");
        if (!skins || _fields.failed()) {
            return;
        }
        for (const auto& skinEntry : skins->GetObject()) {
            // A file that has its own "default" fills the entry made above instead of adding a
            // second one.
            SkeletonSkinData& skin = _data.skins[skinEntry.name.GetString()];
            skin.name = skinEntry.name.GetString();
            // Keeps the table parallel to the slot list, so that any index from findSlot is valid
            // for it.
            skin.slots.resize(_data.slots.size());
            if (!skinEntry.value.IsObject()) {
                _fields.fail("skin \"" + skin.name + "\" is not an object");
                return;
            }
            for (const auto& slotEntry : skinEntry.value.GetObject()) {
                const int slot = _data.findSlot(slotEntry.name.GetString());
                if (slot < 0 || !slotEntry.value.IsObject()) {
                    _fields.fail("skin \"" + skin.name + "\" names an unknown slot \"" +
                                 slotEntry.name.GetString() + "\"");
                    return;
                }
                for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
                    // The name comes from the JSON key, not from a field of the entry, so it is
                    // set after the rest is read.
                    SkeletonAttachmentData attachment = parseAttachment(attachmentEntry.value);
                    attachment.name = attachmentEntry.name.GetString();
                    if (_fields.failed()) {
                        return;
                    }
                    // If a slot lists the same attachment name twice, the later entry wins.
                    skin.slots[slot][attachment.name] = attachment;
                }
            }
        }
    }

    SkeletonAttachmentData parseAttachment(const Value& entry) {
        SkeletonAttachmentData attachment;
        attachment.region = _fields.string(entry, "region");
        attachment.frame = _fields.string(entry, "frame");
        attachment.x = _fields.number(entry, "x", 0);
        attachment.y = _fields.number(entry, "y", 0);
        attachment.rotation = _fields.number(entry, "rotation", 0);
        attachment.scaleX = _fields.number(entry, "scaleX", 1);
        attachment.scaleY = _fields.number(entry, "scaleY", 1);
        attachment.width = _fields.number(entry, "width", -1);
        attachment.height = _fields.number(entry, "height", -1);
        // One source of a picture is required, and naming both is accepted. The check is skipped
        // after an earlier failure, when empty strings may only mean that reading went wrong.
        if (!_fields.failed() && attachment.region.empty() && attachment.frame.empty()) {
            _fields.fail("an attachment names neither a region nor a frame");
        }
        return attachment;
    }

    void parseAnimations(const Value& root) {
        const Value* animations = _fields.object(root, "animations");
        if (!animations || _fields.failed()) {
            return;
        }
        for (const auto& entry : animations->GetObject()) {
            SkeletonAnimationData animation;
            animation.name = entry.name.GetString();
            if (!entry.value.IsObject()) {
                _fields.fail("animation \"" + animation.name + "\" is not an object");
                return;
            }
            parseAnimation(entry.value, animation);
            if (_fields.failed()) {
                return;
            }
            // The name is still intact when it serves as the key, since std::move is only a cast
            // and the contents leave in the assignment. An animation name used twice keeps the
            // later one.
            _data.animations[animation.name] = std::move(animation);
        }
    }

    void parseAnimation(const Value& entry, SkeletonAnimationData& animation) {
        // The latest time of any key or event. The key readers below raise it through a reference,
        // and it becomes the duration when the file gives none.
        float lastTime = 0;
        if (const Value* bones = _fields.object(entry, "bones")) {
            for (const auto& boneEntry : bones->GetObject()) {
                SkeletonBoneTimeline timeline;
                timeline.bone = _data.findBone(boneEntry.name.GetString());
                if (timeline.bone < 0) {
                    _fields.fail("animation \"" + animation.name + "\" names an unknown bone");
                    return;
                }
                // The fallback is the neutral value for a coordinate left out, 0 for an offset and
                // 1 for a scale. A scale key with only x = 2 thus becomes (2, 1) and doesn't
                // flatten the bone.
                timeline.translate = vec2Keys(boneEntry.value, "translate", 0, lastTime);
                timeline.rotate = floatKeys(boneEntry.value, "rotate", lastTime);
                timeline.scale = vec2Keys(boneEntry.value, "scale", 1, lastTime);
                animation.bones.push_back(std::move(timeline));
            }
        }
        if (const Value* slots = _fields.object(entry, "slots")) {
            for (const auto& slotEntry : slots->GetObject()) {
                SkeletonSlotTimeline timeline;
                timeline.slot = _data.findSlot(slotEntry.name.GetString());
                if (timeline.slot < 0) {
                    _fields.fail("animation \"" + animation.name + "\" names an unknown slot");
                    return;
                }
                timeline.attachment = attachmentKeys(slotEntry.value, lastTime);
                timeline.color = colorKeys(slotEntry.value, lastTime);
                animation.slots.push_back(std::move(timeline));
            }
        }
        if (const Value* events = _fields.array(entry, "events")) {
            for (const Value& eventEntry : events->GetArray()) {
                SkeletonEventData event;
                // Negative times are moved to 0, as keys() does for timeline keys.
                event.time = std::max(0.0f, _fields.number(eventEntry, "time", 0));
                event.name = _fields.string(eventEntry, "name");
                event.intValue = _fields.integer(eventEntry, "int", 0);
                event.floatValue = _fields.number(eventEntry, "float", 0);
                event.stringValue = _fields.string(eventEntry, "string");
                lastTime = std::max(lastTime, event.time);
                animation.events.push_back(event);
            }
            // The file may list events in any order. The stable sort keeps events of equal time in
            // file order: times 0.5, 0.2, 0.5 become 0.2, then the first 0.5, then the second.
            std::stable_sort(animation.events.begin(), animation.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // With a last key at 0.5 and an event at 0.8, a missing duration becomes 0.8. A duration
        // in the file is taken even if it is shorter than that, and a negative one becomes 0.
        animation.duration = std::max(0.0f, _fields.number(entry, "duration", lastTime));
    }

    // Calls `read` for every key of a timeline list; returns keys sorted by time.
    template <typename Key, typename Read>
    std::vector<Key> keys(const Value& timelines, const char* kind, float& lastTime, Read read) {
        std::vector<Key> result;
        const Value* list = _fields.array(timelines, kind);
        // A timeline the file leaves out is an empty list, not an error.
        if (!list) {
            return result;
        }
        for (const Value& entry : list->GetArray()) {
            Key key;
            key.time = std::max(0.0f, _fields.number(entry, "time", 0));
            // The callback fills in what differs between key types; time is handled here for all
            // of them.
            read(entry, key);
            // Takes the time after clamping, so a negative one can't count.
            lastTime = std::max(lastTime, key.time);
            result.push_back(key);
        }
        // Stable, so keys with the same time stay in file order.
        std::stable_sort(result.begin(), result.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        return result;
    }

    // A key without a curve is linear. An unknown word makes the whole parse fail, so the false
    // returned for it is never used.
    bool stepped(const Value& entry) {
        const std::string curve = _fields.string(entry, "curve", "linear");
        if (curve != "linear" && curve != "stepped") {
            _fields.fail("unknown curve \"" + curve + "\"");
        }
        return curve == "stepped";
    }

    std::vector<SkeletonVec2Key> vec2Keys(const Value& timelines, const char* kind, float fallback,
                                          float& lastTime) {
        return keys<SkeletonVec2Key>(
            timelines, kind, lastTime, [&](const Value& entry, SkeletonVec2Key& key) {
                key.value = {_fields.number(entry, "x", fallback), _fields.number(entry, "y", fallback)};
                key.stepped = stepped(entry);
            });
    }

    std::vector<SkeletonFloatKey> floatKeys(const Value& timelines, const char* kind, float& lastTime) {
        return keys<SkeletonFloatKey>(timelines, kind, lastTime,
                                      [&](const Value& entry, SkeletonFloatKey& key) {
                                          // The value is read from "angle", while the list itself
                                          // is found under the kind passed in.
                                          key.value = _fields.number(entry, "angle", 0);
                                          key.stepped = stepped(entry);
                                      });
    }

    std::vector<SkeletonColorKey> colorKeys(const Value& timelines, float& lastTime) {
        return keys<SkeletonColorKey>(timelines, "color", lastTime,
                                      [&](const Value& entry, SkeletonColorKey& key) {
                                          key.value = color(entry, "color");
                                          key.stepped = stepped(entry);
                                      });
    }

    // These keys have no curve field. A key with no name, or an empty one, is stored as not
    // visible, which is how a file hides what a slot shows.
    std::vector<SkeletonAttachmentKey> attachmentKeys(const Value& timelines, float& lastTime) {
        return keys<SkeletonAttachmentKey>(timelines, "attachment", lastTime,
                                           [&](const Value& entry, SkeletonAttachmentKey& key) {
                                               key.name = _fields.string(entry, "name");
                                               key.visible = !key.name.empty();
                                           });
    }

    // Missing text keeps the default Color4F. Malformed text fails the parse, and the default is
    // returned then too, because parseHexColor leaves its output alone when it refuses.
    Color4F color(const Value& entry, const char* key) {
        Color4F result;
        const std::string text = _fields.string(entry, key);
        if (!text.empty() && !parseHexColor(text, result)) {
            _fields.fail("\"" + text + "\" is not a colour rrggbbaa");
        }
        return result;
    }

    SkeletonData& _data;
    JsonFieldReader _fields;
};

// Value of one hex digit in either case, or -1 for another character: 'b' gives 1 + 10 = 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// Reads two digits per channel and writes to color only when the whole text is good, so on false
// the caller's value is unchanged.
bool parseHexColor(const std::string& text, Color4F& color) {
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Alpha starts at 1 and keeps that value for six digits, as the loop then runs only three
    // times.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For "ff8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::shared_ptr<const SkeletonData> parseSkeletonJson(const std::string& text, std::string& error) {
    rapidjson::Document document;
    if (!parseJson(text, document, error)) {
        // Wraps the message of the JSON reader, so that a syntax error can be told from a skeleton
        // that is well formed but invalid.
        error = "not valid JSON (" + error + ")";
        return nullptr;
    }
    // Filled through a non-const pointer here and returned as const, so it doesn't change once it
    // is shared. On failure the return below frees it.
    auto data = std::make_shared<SkeletonData>();
    SkeletonParser parser(*data);
    if (!parser.parse(document)) {
        error = parser.error();
        return nullptr;
    }
    return data;
}

} // namespace engine
