#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A node showing a frame-based armature (docs/armature-format.md) of the
// registered armature files. Its content size is the box around the
// armature's pictures and its anchor point the armature's origin inside that
// box, so its position is where the origin goes. Time comes from the
// scheduler's per-frame update.
class Armature : public Node {
public:
    // Null, with one log line, when no registered file has that armature.
    static Armature* create(const std::string& name);
    bool init() override;
    // For subclasses that pick their armature in their own init().
    bool initWithName(const std::string& name);

    ArmatureAnimation* getAnimation() { return _animation.get(); }
    const ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const std::string& getArmatureName() const { return _name; }
    // The box around the pictures with the armature's origin at (0, 0).
    const Rect& getArmatureBounds() const { return _bounds; }

    // Time passes again after a removal with clean-up: entering schedules the update anew.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Armature();
    explicit Armature(std::string name);
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    struct Picture {
        SpriteFrame* frame = nullptr;
        Rect quad; // in the bone's space
    };

    Picture pictureOf(int bone, int display) const;
    std::vector<AffineTransform> boneTransforms(const std::vector<ArmatureAnimation::BonePose>& pose) const;
    Rect measureBounds() const;

    std::string _name;
    std::shared_ptr<const ArmatureData> _data;
    std::unique_ptr<ArmatureAnimation> _animation;
    std::vector<int> _drawOrder; // bone indices by z
    Rect _bounds;
};

} // namespace engine
