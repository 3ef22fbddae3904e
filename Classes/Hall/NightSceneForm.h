#pragma once

#include "UI/Form.h"

namespace engine {
class Scene;
class SkeletonNode;
} // namespace engine

// Between two working days: the day turns to night and back to morning, then
// the next working day fades in.
class NightSceneForm : public Form {
public:
    static constexpr const char* kSkeletonJson = "imgs/skeleton/night/zhouyejiaoti.json";
    static constexpr const char* kSkeletonAtlas = "imgs/skeleton/night/zhouyejiaoti.atlas";

    // A new scene holding the night; called by the hall.
    static engine::Scene* scene();
    // Null when the screen cannot be built.
    static NightSceneForm* createInst();

    NightSceneForm();
    ~NightSceneForm() override;
    bool init() override;

    engine::SkeletonNode* getSkeleton() const { return _skeleton; }

private:
    void startNextDay();

    engine::SkeletonNode* _skeleton = nullptr;
    bool _nextDayStarted = false;
};
