#pragma once

#include <functional>
#include <string>

#include "MiniGames/MiniGameSound.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
} // namespace engine

// What the module tells the host when the player leaves it.
enum MiniGameResult : int {
    MINI_RESULT_PLAYED = 0,     // left the list after starting a game
    MINI_RESULT_WON = 1,        // quit a game at or above its target
    MINI_RESULT_NOT_PLAYED = 2, // left the list without starting a game
};

// The module's hub: the hooks through which the host grants sound and native
// ads and hears the result, the module's sounds, leaving the module, and the
// small helpers the game screens share. The module reaches the host only
// through these hooks; an empty hook does nothing and answers false.
class MiniGTools : public engine::Ref {
public:
    // Null only when the one instance cannot be allocated.
    static MiniGTools* getInstance();

    std::function<bool()> isSoundEnabledCallback;
    std::function<bool()> isNativeAdLoadedCallback;
    // The rectangle is in world coordinates.
    std::function<void(const engine::Rect&)> showNativeAdCallback;
    std::function<void()> hideNativeAdCallback;
    std::function<void()> showLoadingNativeAdCallback;

    // Replaces the callable that hears the result once, when the module is left.
    void SetResultCallback(const std::function<void(int)>& callback);

    bool isSoundEnabled() const;
    bool isNativeAdLoaded() const;
    // Over the node's bounding box, its origin taken to world space.
    void showNativeAd(const engine::Node* node) const;
    void hideNativeAd() const;
    void showLoadingNativeAd() const;

    // The host opens the module: it may be left once more.
    void startVisit() { _leaving = false; }
    // Stops the sounds, drops the games' sheets and armatures, delivers the
    // result and pops the module's scene. Only the first call of a visit acts:
    // a second one (two ways out in one frame) would pop the host's scene.
    void returnGameMainScene(int result);

    // The audio player's effect id, 0 when nothing was played.
    unsigned playEffect(EFFECT_MUSIC id, bool loop = false);
    void playBgMusic(EFFECT_MUSIC id, bool loop = true);
    void stopEffect(int soundId);
    // All effects and the music (kept loaded).
    void stopAllSound();
    void preloadAllEffect();

    // The node's position in world space.
    static engine::Vec2 toWorldPoint(const engine::Node* node);
    // Untouchable at once, touchable again 0.5 s later.
    static void delayEnableWidget(engine::ui::Widget* widget);
    // Frames "<prefix>01.png" up to count - 1, until the first missing one,
    // stored as a one-pass animation of 0.1 s per frame. False without frames.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    // "m:ss".
    static std::string intToTime(int seconds);
    // value mod divisor in 0..divisor-1; 0 when the divisor is below 1.
    static int safeMod(int value, int divisor);

private:
    MiniGTools() = default;
    void releaseGameResources();

    std::function<void(int)> _resultCallback;
    bool _leaving = false;
};
