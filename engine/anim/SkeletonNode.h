#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows a skeleton (docs/skeleton-format.md) and plays its
// animations on tracks. Time comes from the scheduler's per-frame update, so
// events and completions happen whether or not anything is drawn. The node's
// origin is the skeleton's origin; its content size is zero.
//
// A file that cannot be read gives an empty node (one log line) on which
// every call does nothing.
class SkeletonNode : public Node {
public:
    using EventListener = AnimationState::EventListener;

    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile,
                                float scale = 1.0f);
    bool init() override;
    // For subclasses that load in their own init(); false when the node is empty.
    bool initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool isLoaded() const { return _skeleton != nullptr; }

    // Null with one log line for an unknown name; the track is then left as it was.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    // Empty when the track plays nothing.
    const std::string& getCurrentAnimationName(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();
    bool hasAnimation(const std::string& name) const;

    // False with one log line for an unknown skin; the skin is then left as it was.
    bool setSkin(const std::string& name);
    const std::string& getSkinName() const;

    // Every event of every track, with the entry that fired it.
    void setEventListener(EventListener listener);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    Skeleton* getSkeleton() const;
    // Box around every attachment shown now that has a size, in the node's space.
    Rect getSkeletonBounds() const;

    // Time passes again after a removal with clean-up: entering schedules the update anew.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    SkeletonNode() = default;
    SkeletonNode(std::string jsonFile, std::string atlasFile, float scale);
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    // Where an attachment's picture comes from and the quad it covers in its own space.
    struct Picture {
        Texture* texture = nullptr;
        Rect texels;
        Rect quad;
    };

    bool loadAtlas(const std::string& atlasFile);
    void reportMissingRegions(const std::string& atlasFile) const;
    // Null with one log line when the skeleton has no such animation (or is empty, silently).
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    void ensurePose() const;
    Picture pictureOf(const SkeletonAttachmentData& attachment) const;
    AffineTransform skeletonToNode() const;

    std::string _jsonFile;
    std::string _atlasFile;
    float _scale = 1.0f;
    float _timeScale = 1.0f;
    std::unique_ptr<Skeleton> _skeleton;
    AnimationState _state;
    SkeletonAtlas _atlas;
    std::vector<RefPtr<Texture>> _pages;
    mutable bool _poseDirty = true;
};

} // namespace engine
