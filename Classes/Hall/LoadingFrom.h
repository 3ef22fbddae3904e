#pragma once

#include <cstddef>
#include <vector>

#include "Hall/LoadingLayout.h"
#include "UI/Form.h"

class Resource;
class ResourceManager;

namespace engine {
class Scene;
}

// The first scene of the game: loads the sprite sheets of resource scene 0
// one at a time while the ball rolls along the rope, then fades to the title.
class LoadingFrom : public Form {
public:
    static constexpr float kStepInterval = 0.01f;
    static constexpr float kHomeDelay = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* kStepKey = "loading_step";

    // A new scene holding a loading screen.
    static engine::Scene* scene();
    // The sheets come from that manager (the game's own unless given).
    static LoadingFrom* create(ResourceManager* resources = nullptr);

    explicit LoadingFrom(ResourceManager* resources);
    ~LoadingFrom() override;
    bool init() override;

    // Replaces the running scene by the title screen with a 0.5 s fade.
    void goHome();

    float getProgress() const { return _progress; }
    std::size_t getLoadedCount() const { return _index; }
    const LoadingLayout& getLayout() const { return _layout; }

private:
    void scheduleStep(float delay);
    void loadNextResource();
    void showProgress();
    // 0.2 s, then the title.
    void leaveAfterLoading();

    ResourceManager* _resources;
    // Records of scene 0, not owned.
    std::vector<const Resource*> _resourceList;
    std::size_t _index = 0;
    float _progress = 0;
    LoadingLayout _layout;
};
