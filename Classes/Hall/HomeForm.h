#pragma once

#include "UI/Form.h"
#include "engine/anim/SkeletonNode.h"

namespace engine {
class Armature;
class Scene;
} // namespace engine

class RoleArmature;

// The title screen: an animated shop front, a logo that drops in, the start
// button into the working day, the sound and parents' buttons, the entry to
// the mini-games, and passers-by on the road, some of whom enter the shop.
class HomeForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Home.csb";
    static constexpr const char* kStartParticle = "animation/effect_start.plist";
    static constexpr const char* kPlayerKey = "create_player";
    static constexpr float kPlayerInterval = 8.0f;
    static constexpr float kLogoDropSeconds = 1.0f;
    // Passers-by walk this many units a second.
    static constexpr float kWalkSpeed = 100;

    // A new scene holding a title screen.
    static engine::Scene* scene();
    static HomeForm* create();

    HomeForm();
    ~HomeForm() override;
    bool init() override;

    // Adds one passer-by.
    void createPlayer(float dt);
    // Takes the walker behind the shop front and through the door.
    void onEnterDoorCall(RoleArmature* walker);

    void onClickSoundOnCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClickSoundOffCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClickToParenetsCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::Node* getSceneryLayer() const { return _sceneryLayer; }
    engine::SkeletonNode* getBackground() const { return _background; }
    engine::SkeletonNode* getDoor() const { return _door; }
    engine::Armature* getLogoArmature() const { return _logoArmature; }
    engine::Armature* getStartArmature() const { return _startArmature; }
    int getPlayerCount() const { return _playerCount; }

private:
    void createScenery();
    engine::SkeletonNode* addSkeleton(const char* name, int z);
    void createUI();
    void dropLogo();
    void onLogoLanded();
    void onTouchStartGame(engine::Ref* sender, engine::ui::TouchEventType type);
    void startGame();
    void showSoundButtons();
    void switchSound(engine::Ref* sender, engine::ui::TouchEventType type, bool on);

    // Passers-by.
    void walkAlong(RoleArmature* walker, const engine::Vec2& end);
    void walkToDoor(RoleArmature* walker);
    void walkAndStop(RoleArmature* walker, const engine::Vec2& stop, int fidget, const engine::Vec2& end);
    static void playRoleAction(RoleArmature* walker, int actionID, bool loop);
    static float walkSeconds(const engine::Node* walker, const engine::Vec2& to);

    engine::Node* _sceneryLayer = nullptr;
    engine::SkeletonNode* _background = nullptr;
    engine::SkeletonNode* _door = nullptr;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _soundOnButton = nullptr;
    engine::ui::Widget* _soundOffButton = nullptr;
    engine::ui::Widget* _logoPanel = nullptr;
    engine::ui::Widget* _startPanel = nullptr;
    engine::Armature* _logoArmature = nullptr;
    engine::Armature* _startArmature = nullptr;
    engine::Vec2 _roadPoint;
    engine::Vec2 _doorPoint;
    int _playerCount = 0;
    bool _isStarting = false;
};
