/*
 * Builds armature data from JSON text in one pass: the frame rate first, then each armature's
 * bones, then its movements. The order matters, because movement lengths need the frame rate and
 * key lists need finished bones for name lookup and default values. Errors collect in the shared
 * field reader, which keeps the first one, so the parse functions return nothing and their callers
 * test failed(). A single error rejects the whole file.
 */
#include "engine/anim/ArmatureJson.h"

#include <algorithm>

#include "engine/anim/JsonFieldReader.h"
#include "engine/io/JsonText.h"

namespace engine {

namespace {

using rapidjson::Value;

class ArmatureParser {
public:
    // May leave earlier armatures in the list when a later one fails, so parseArmatureJson()
    // passes a temporary list. One parser serves one document, since a recorded error is not reset
    // here.
    bool parse(const Value& root, std::vector<std::shared_ptr<const ArmatureData>>& armatures) {
        if (!root.IsObject()) {
            _fields.fail("the file is not a JSON object");
            return false;
        }
        const float frameRate = _fields.number(root, "frameRate", 24);
        if (!(frameRate > 0)) {
            _fields.fail("\"frameRate\" must be above 0");
        }
        // A null list means either absent or of the wrong type. The reader has already recorded
        // the second case, so only absence needs a message here.
        const Value* list = _fields.array(root, "armatures");
        if (!list && !_fields.failed()) {
            _fields.fail("the file has no \"armatures\" list");
        }
        // Must come before the loop, which dereferences list.
        if (_fields.failed()) {
            return false;
        }
        for (const Value& entry : list->GetArray()) {
            auto armature = std::make_shared<ArmatureData>();
            armature->frameRate = frameRate;
            parseArmature(entry, *armature);
            if (_fields.failed()) {
                return false;
            }
            armatures.push_back(std::move(armature));
        }
        return true;
    }
    const std::string& error() const { return _fields.error(); }

private:
    void parseArmature(const Value& entry, ArmatureData& armature) {
        armature.name = _fields.string(entry, "name");
        if (!_fields.failed() && armature.name.empty()) {
            _fields.fail("an armature has no name");
        }
        // Either field alone sets hasSize; the one left out becomes 0, as does a negative one.
        if (_fields.has(entry, "width") || _fields.has(entry, "height")) {
            armature.hasSize = true;
            armature.size = {std::max(0.0f, _fields.number(entry, "width", 0)),
                             std::max(0.0f, _fields.number(entry, "height", 0))};
        }
        // Bones go first: parseMovement() finds them by name and takes key defaults from their
        // setup pose.
        if (const Value* bones = _fields.array(entry, "bones")) {
            for (const Value& boneEntry : bones->GetArray()) {
                parseBone(boneEntry, armature);
                if (_fields.failed()) {
                    return;
                }
            }
        }
        if (const Value* movements = _fields.array(entry, "movements")) {
            for (const Value& movementEntry : movements->GetArray()) {
                parseMovement(movementEntry, armature);
                if (_fields.failed()) {
                    return;
                }
            }
        }
    }

    void parseBone(const Value& entry, ArmatureData& armature) {
        ArmatureBoneData bone;
        bone.name = _fields.string(entry, "name");
        const std::string parent = _fields.string(entry, "parent");
        bone.x = _fields.number(entry, "x", 0);
        bone.y = _fields.number(entry, "y", 0);
        bone.rotation = _fields.number(entry, "rotation", 0);
        bone.scaleX = _fields.number(entry, "scaleX", 1);
        bone.scaleY = _fields.number(entry, "scaleY", 1);
        bone.z = _fields.integer(entry, "z", 0);
        if (_fields.failed()) {
            return;
        }
        // Names must be unique because parents and timelines refer to bones by name, and
        // findBone() would only reach the first of two.
        if (bone.name.empty() || armature.findBone(bone.name) >= 0) {
            _fields.fail("armature \"" + armature.name + "\" has a bone without a name or twice the same");
            return;
        }
        if (!parent.empty()) {
            // Only bones already parsed can be found, and this one is not in the list yet. A
            // parent's index is therefore lower than its child's, which rules out cycles and lets
            // transforms be computed in one forward pass.
            bone.parent = armature.findBone(parent);
            if (bone.parent < 0) {
                _fields.fail("bone \"" + bone.name + "\" names an unknown parent (parents come first)");
                return;
            }
        }
        if (const Value* displays = _fields.array(entry, "displays")) {
            for (const Value& displayEntry : displays->GetArray()) {
                ArmatureDisplayData display;
                // A plain string is short for a display with only a frame name: no offset, and the
                // frame's own size.
                if (displayEntry.IsString()) {
                    display.frame = displayEntry.GetString();
                } else {
                    display.frame = _fields.string(displayEntry, "frame");
                    display.x = _fields.number(displayEntry, "x", 0);
                    display.y = _fields.number(displayEntry, "y", 0);
                    display.width = _fields.number(displayEntry, "width", -1);
                    display.height = _fields.number(displayEntry, "height", -1);
                }
                bone.displays.push_back(display);
            }
        }
        armature.bones.push_back(std::move(bone));
    }

    void parseMovement(const Value& entry, ArmatureData& armature) {
        ArmatureMovementData movement;
        movement.name = _fields.string(entry, "name");
        // "seconds" takes precedence over "duration" and is turned into frames: 0.5 seconds at 24
        // frames per second is stored as 12.
        if (_fields.has(entry, "seconds")) {
            movement.duration = _fields.number(entry, "seconds", 0) * armature.frameRate;
        } else {
            movement.duration = _fields.number(entry, "duration", 0);
        }
        movement.duration = std::max(0.0f, movement.duration);
        movement.loop = _fields.boolean(entry, "loop", true);
        movement.blend = std::max(0.0f, _fields.number(entry, "blend", 0));
        if (!_fields.failed() && movement.name.empty()) {
            _fields.fail("armature \"" + armature.name + "\" has a movement without a name");
        }
        if (const Value* bones = _fields.object(entry, "bones")) {
            for (const auto& boneEntry : bones->GetObject()) {
                ArmatureBoneTimeline timeline;
                timeline.bone = armature.findBone(boneEntry.name.GetString());
                // The array check has to precede keys(), which calls GetArray() without testing
                // the type.
                if (timeline.bone < 0 || !boneEntry.value.IsArray()) {
                    _fields.fail("movement \"" + movement.name +
                                 "\" names an unknown bone or has no key list");
                    return;
                }
                // Errors inside the keys do not stop this loop; parseArmature() sees them once the
                // movement is finished, and the file is then rejected.
                timeline.keys = keys(boneEntry.value, armature.bones[timeline.bone]);
                movement.bones.push_back(std::move(timeline));
            }
        }
        if (const Value* events = _fields.array(entry, "events")) {
            for (const Value& eventEntry : events->GetArray()) {
                ArmatureFrameEvent event;
                event.frame = std::max(0.0f, _fields.number(eventEntry, "frame", 0));
                event.name = _fields.string(eventEntry, "name");
                movement.events.push_back(event);
            }
            // The file may list events in any order. A stable sort keeps events on the same frame
            // in the order they were written.
            std::stable_sort(movement.events.begin(), movement.events.end(),
                             [](const auto& a, const auto& b) { return a.frame < b.frame; });
        }
        armature.movements.push_back(std::move(movement));
    }

    // Gives every key a complete pose, so playback need not look back for missing values. Left-out
    // position, rotation and scale come from the bone's setup pose rather than from the previous
    // key; only the display carries over between keys.
    std::vector<ArmatureKeyFrame> keys(const Value& list, const ArmatureBoneData& bone) {
        std::vector<ArmatureKeyFrame> result;
        for (const Value& entry : list.GetArray()) {
            ArmatureKeyFrame key;
            key.frame = std::max(0.0f, _fields.number(entry, "frame", 0));
            key.x = _fields.number(entry, "x", bone.x);
            key.y = _fields.number(entry, "y", bone.y);
            key.rotation = _fields.number(entry, "rotation", bone.rotation);
            key.scaleX = _fields.number(entry, "scaleX", bone.scaleX);
            key.scaleY = _fields.number(entry, "scaleY", bone.scaleY);
            key.alpha = std::clamp(_fields.number(entry, "alpha", 255), 0.0f, 255.0f);
            // The marker is resolved after sorting, because the value to inherit depends on frame
            // order, not on file order.
            key.display = _fields.integer(entry, "display", -2); // -2: not given
            key.tween = _fields.boolean(entry, "tween", true);
            result.push_back(key);
        }
        std::stable_sort(result.begin(), result.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        // Keys at frames 0, 10 and 20 with displays 1, none and -1 end up as 1, 1 and -1. Leading
        // keys without a display show display 0.
        int display = 0;
        for (ArmatureKeyFrame& key : result) {
            if (key.display == -2) {
                key.display = display;
            }
            // -1 hides the bone; a lower value still present here, such as -3, is an error.
            // Indexes past the end of the bone's displays are not rejected, and
            // Armature::pictureOf() returns an empty picture for them.
            if (key.display < -1) {
                _fields.fail("a key shows display " + std::to_string(key.display));
            }
            display = key.display;
        }
        return result;
    }

    JsonFieldReader _fields;
};

} // namespace

bool parseArmatureJson(const std::string& text, std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::string& error) {
    rapidjson::Document document;
    if (!parseJson(text, document, error)) {
        // The parser's reason is already in error and gets wrapped in the fuller message.
        error = "not valid JSON (" + error + ")";
        return false;
    }
    ArmatureParser parser;
    std::vector<std::shared_ptr<const ArmatureData>> parsed;
    if (!parser.parse(document, parsed)) {
        error = parser.error();
        return false;
    }
    // Appends only after complete success, so the caller's list keeps its earlier content and is
    // untouched by a failed parse.
    armatures.insert(armatures.end(), parsed.begin(), parsed.end());
    return true;
}

} // namespace engine
