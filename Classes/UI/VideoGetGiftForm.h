#pragma once

#include <vector>

#include "UI/Form.h"

namespace engine {
class SkeletonNode;
}

// Four gift boxes after a watched video: the player opens one and gets its
// coins (20 to 70); then the others open to show what they held, and the
// pop-up goes away.
class VideoGetGiftForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward_Video_GetGift.csb";
    static constexpr const char* kBoxSkeleton = "skeleton/baohe/baohe.json";
    static constexpr const char* kBoxAtlas = "skeleton/baohe/baohe.atlas";
    static constexpr const char* kRewardIcon = "imgs/common/login/ui_reward_0.png";
    static constexpr int kBoxCount = 4;

    static VideoGetGiftForm* create();

    VideoGetGiftForm();
    bool init() override;
    void show();

private:
    void createUI();
    void addBox(int index);
    void openBox(int chosen);
    void reveal(int index, bool chosen);
    void finish();

    engine::Node* _root = nullptr;
    std::vector<engine::ui::Widget*> _blocks;
    std::vector<engine::SkeletonNode*> _boxes;
};
