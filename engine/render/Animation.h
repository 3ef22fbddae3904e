#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A list of sprite frames shown one after another, each for delayPerUnit
// seconds, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    // Adds the whole picture of the file; a missing file adds nothing.
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Shows the sprite's frame from before the animation when it stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size() * _loops); }

private:
    Animation() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
