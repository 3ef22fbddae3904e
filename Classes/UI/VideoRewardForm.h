#pragma once

#include "UI/Form.h"

// The video offer: watch a rewarded video, then pick one of four gift
// boxes. It stays open while the video plays; closing it tells its opener
// whether a video was watched.
class VideoRewardForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward_Video.csb";
    static constexpr const char* kVideoPlace = "Video_Reward";
    static constexpr int kNoVideoMessage = 5;

    static VideoRewardForm* create();

    VideoRewardForm();
    ~VideoRewardForm() override;
    bool init() override;
    void show();

    void closeForm(engine::Ref* object) override;
    // The gift boxes follow a complete view of this offer's video.
    void finishVideoWatch(const std::string& place) override;
    bool isWatched() const { return _watched; }

private:
    void createUI();
    void playOfferedVideo();
    void openGiftBoxes();

    engine::Node* _root = nullptr;
    bool _watched = false;
};
