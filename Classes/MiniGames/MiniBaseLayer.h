#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MiniGames/MiniGameSound.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
}

// The common base of the three game screens: score, state and phase, the
// back key, pausing, the pause and game-over panels, restarting and quitting
// with the win rule, and the top bar, countdown and reward flights every game
// runs with its own values.
class MiniBaseLayer : public engine::Layer {
public:
    // state
    static constexpr int kPlaying = 0;
    static constexpr int kPausedState = 1;
    static constexpr int kOver = 2;
    // The phase every game reads as the end of all scoring.
    static constexpr int kPhaseOver = 6;

    ~MiniBaseLayer() override;

    void onEnter() override;
    void onExit() override;

    virtual void showPausePanel();
    virtual void showGameOverPanel();
    virtual void resumeGame();
    virtual void restartGame();
    virtual void quitGame();
    virtual void refresh() {}
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    int getScore() const { return _score; }
    int getState() const { return _state; }
    int getPhase() const { return _phase; }
    bool isGamePaused() const { return _paused; }
    int getGameIndex() const { return _gameIndex; }
    int getTargetScore() const;
    // The game's moving pieces (boxes, fish, mice), paused with the layer.
    const std::vector<engine::RefPtr<engine::Node>>& getMovingNodes() const { return _movingNodes; }

protected:
    explicit MiniBaseLayer(int gameIndex);

    // Places the top bar of the game's layout and wires its pause button.
    void setUpTopBar(engine::ui::Widget* root);
    // Moves the pause button to x and remembers where it is now.
    void movePauseButtonX(float x);
    // Takes touches with the layer's own listener, paused with the layer.
    void listenToTouches(std::function<bool(engine::Touch*)> began);

    // 3, 2, 1, go; the first tick starts the music; `started` runs after the
    // fourth tick.
    void runCountdown(EFFECT_MUSIC music, std::function<void()> started);
    // A star from `from` (layer space) that flies to the score and adds one
    // on landing. `hiddenFor` > 0 first hides it; `rewardSound` plays sound
    // 2 when it shows.
    void flyStar(const engine::Vec2& from, float hiddenFor, bool rewardSound);
    // A clock icon labelled with the frame, flying to the time label;
    // `arrived` runs on arrival.
    void flyTimeIcon(const engine::Vec2& from, const std::string& labelFrame, const engine::Vec2& anchor,
                     float hiddenFor, std::function<void()> arrived);
    // Replaces the running scene with a new game of the same kind.
    void replaceWithScene(engine::Layer* game);

    void addMovingNode(engine::Node* node);
    void removeMovingNode(engine::Node* node);
    void clearMovingNodes() { _movingNodes.clear(); }

    engine::Size windowSize() const;
    engine::ui::Widget* timeLabel() const { return _timeLabel; }
    engine::ui::Widget* coinLabel() const { return _coinLabel; }
    static void setLabelText(engine::ui::Widget* label, const std::string& text);
    static void setLabelNumber(engine::ui::Widget* label, int number);

    int _score = 0;
    int _state = kPlaying;
    int _phase = 0;
    engine::ui::Widget* _gamePanel = nullptr;

private:
    void restoreVolumes();
    void onBackKey();
    void listenToBackKey(bool listen);
    engine::ui::Widget* loadPanel(const std::string& file, bool adLoaded, float topY, float bottomGap);
    void addPanel(engine::ui::Widget* panel, bool adLoaded);
    // Panel buttons act on touch-ended after sound 12.
    void onPanelButton(engine::ui::Widget* panel, const std::string& name, std::function<void()> action);
    void leaveGameOnce(const std::function<void()>& leave);
    void wireLeavingButtons(engine::ui::Widget* panel, const std::string& restartButton);
    void showCountdownPicture(int tick, EFFECT_MUSIC music);
    void onStarLanded();
    engine::Vec2 labelPointInLayer(const engine::ui::Widget* label) const;

    float _savedMusicVolume = 1.0f;
    float _savedEffectsVolume = 1.0f;
    bool _paused = false;
    int _gameIndex = 0;
    engine::ui::Widget* _pausePanel = nullptr;
    engine::ui::Widget* _gameOverPanel = nullptr;
    std::vector<engine::RefPtr<engine::Node>> _movingNodes;
    engine::Vec2 _pauseButtonPosition;
    engine::ui::Widget* _pauseButton = nullptr;
    engine::ui::Widget* _coinLabel = nullptr;
    engine::ui::Widget* _timeLabel = nullptr;
    int _countdown = 0;
    bool _leavingGame = false;
    engine::RefPtr<engine::EventListenerKeyboard> _backKeyListener;
};
