#pragma once

#include <array>
#include <string>
#include <vector>

#include "Hall/AvatarData.h"
#include "Hall/OutfitLayers.h"
#include "UI/Form.h"
#include "engine/base/RefPtr.h"

class AvatarRender;

namespace engine {
class Node;
class RenderTexture;
} // namespace engine

// The dress-up screen of the shop assistant: part tabs open a sliding board
// of that part's items, a tap on an open item puts it on (a locked one opens
// the coin unlock), Random draws an outfit from the open items, and the
// camera takes a photo that can be saved to the album, shared or e-mailed.
// Next goes back to the hall.
class ActorAvatarForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Avatar.json";
    static constexpr int kSlotCount = 6;
    static constexpr int kPhotoZ = 10;
    // The longest photo path the host takes.
    static constexpr size_t kMaxPhotoPath = 255;
    static constexpr int kPhotoSavedMessage = 22;

    static ActorAvatarForm* create();

    ActorAvatarForm();
    ~ActorAvatarForm() override;
    bool init() override;

    // The lock icons of the current part again (after a coin unlock).
    void refresh(engine::Ref* object) override;
    void openItemBoard();
    // The AvatarIDs of the part's open items, in catalogue order.
    static std::vector<int> getUnlockItemsByClass(int part);

    void readAvatar();
    void refreshAvatar();
    void saveAvatar();
    // The stage as the photo shows it (not added anywhere).
    engine::Node* getPicture();
    void saveCapturePicture();

    engine::ui::Widget* getLayout() const { return _root; }
    engine::ui::Widget* getPhotoPanel() const { return _photoPanel.get(); }
    engine::RenderTexture* getPhotoTexture() const { return _photoTexture; }
    AvatarRender* getAssistant() const { return _assistant; }
    const AvatarData* getOutfitCopy() const { return _outfit.get(); }
    bool isBoardOpen() const { return _boardOpen; }
    bool isSaving() const { return !_savingPath.empty(); }
    bool isPhotoSaved() const { return _photoSaved; }

private:
    void createUI();
    void createLights();
    void createButtons();
    void createStage();
    void createTools();
    void createItemBoard();
    void createPhotoPanel();

    void onTouchGoHomeCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchCaptureCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchRandomCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchToolsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchItemsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void closeItemBoard();
    bool isLocked(int avatarID) const;
    void playReactionSound();
    void randomOutfit();
    int pickOpenItem(int part);

    void takeSnapshot();
    void showPhotoPanel();
    void requestSave(bool share, bool email);
    void onSavePhoto();
    void closePhotoPanel();
    void onPhotoWritten(bool ok, const std::string& fullPath);
    engine::ui::Widget* slotWidget(int k) const;

    bool _boardOpen = false;
    int _currentPart = 0;
    engine::RefPtr<AvatarData> _outfit;
    AvatarRender* _assistant = nullptr;
    engine::RefPtr<engine::ui::Widget> _photoPanel;
    engine::RenderTexture* _photoTexture = nullptr;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _stage = nullptr;
    engine::ui::Widget* _stageCenter = nullptr;
    engine::ui::Widget* _toolsBar = nullptr;
    engine::ui::Widget* _itemBoard = nullptr;
    engine::ui::Widget* _photoFrame = nullptr;
    engine::ui::Widget* _captureButton = nullptr;
    OutfitLayers _outfitImages{};
    std::vector<int> _shownItems;
    std::string _savingPath;
    bool _shareRequested = false;
    bool _emailRequested = false;
    bool _photoSaved = false;
};
