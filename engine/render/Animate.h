#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Shows the frames of an animation on a sprite over the animation's
// duration; the first frame at once, the last at the end. On a node that
// is not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);
    bool init() { return static_cast<bool>(_animation); }
    template <typename T, typename... Args> friend T* createObject(Args&&...);

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _shownFrame = -1;
};

} // namespace engine
