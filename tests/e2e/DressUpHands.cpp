/*
 * Plays the dress-up screen by tapping widgets found by name, then waiting for the game to react.
 * open comes first, from the hall; the other methods look the screen up again through the running
 * GameScene and give up with null, false or an empty path when it is not there. A photo is taken
 * before it can be saved, and leave closes its panel if it is still up.
 */
#include "DressUpHands.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "Hall/ActorAvatarForm.h"
#include "Hall/HallForm.h"
#include "UI/GameScene.h"
#include "engine/render/RenderTexture.h"

namespace {

// The tabs are the widgets Btn_Tools_1 to Btn_Tools_6.
constexpr int kTabCount = 6;

std::set<std::string> photosUnder(const std::string& folder) {
    std::set<std::string> photos;
    // With an error code a folder that cannot be opened gives an empty set instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".jpg") {
            photos.insert(entry.path().string());
        }
    }
    return photos;
}

} // namespace

// Null unless a day is running, its current window is the dress-up screen and the form has the
// expected type.
ActorAvatarForm* DressUpHands::screen() const {
    GameScene* day = GameScene::running();
    return day && day->getCurrentWindowID() == WINDOW_ACTOR_AVATAR
               ? dynamic_cast<ActorAvatarForm*>(day->getCurrentForm())
               : nullptr;
}

engine::ui::Widget* DressUpHands::onScreen(const std::string& name) const {
    ActorAvatarForm* form = screen();
    return form ? GameRoad::widget(form->getLayout(), name) : nullptr;
}

ActorAvatarForm* DressUpHands::open() {
    GameScene* day = GameScene::running();
    auto* hall = day ? dynamic_cast<HallForm*>(day->getHallForm()) : nullptr;
    engine::ui::Widget* corner = hall ? GameRoad::widget(hall->getLayout(), "Panel_10") : nullptr;
    if (!corner) {
        return nullptr;
    }
    _road.tap(corner);
    if (!_road.waitFor([this] { return screen() != nullptr; }, 2)) {
        return nullptr;
    }
    _road.wait(1.0f); // the part tabs have sprung in
    return screen();
}

// Tabs and slots are matched by tag, because the number in a widget's name is only its place. An
// item that is not in one of the board's slots after the tab is tapped gives false; the board is
// not turned further.
bool DressUpHands::wear(int part, int avatarID) {
    engine::ui::Widget* tab = nullptr;
    for (int k = 1; k <= kTabCount && !tab; ++k) {
        engine::ui::Widget* candidate = onScreen("Btn_Tools_" + std::to_string(k));
        if (candidate && candidate->getTag() == part) {
            tab = candidate;
        }
    }
    if (!tab) {
        return false;
    }
    _road.tap(tab);
    _road.wait(1.0f); // the item board has sprung in
    for (int k = 1; k <= ActorAvatarForm::kSlotCount; ++k) {
        engine::ui::Widget* slot = onScreen("Img_Item_" + std::to_string(k));
        if (slot && slot->getTag() == avatarID) {
            _road.tap(slot);
            _road.wait(0.3f);
            return true;
        }
    }
    return false;
}

bool DressUpHands::takePhoto() {
    engine::ui::Widget* capture = onScreen("Button_Capture");
    // The photo panel exists before it is shown, so having a parent is the sign that it is up.
    ActorAvatarForm* form = screen();
    if (!capture || !form) {
        return false;
    }
    _road.tap(capture);
    // The flash comes and goes, then the panel pops up.
    if (!_road.waitFor([form] { return form->getPhotoPanel()->getParent() != nullptr; }, 1.5f)) {
        return false;
    }
    _road.wait(0.3f); // it has opened
    return true;
}

std::string DressUpHands::savePhoto() {
    ActorAvatarForm* form = screen();
    engine::ui::Widget* save = form ? GameRoad::widget(form->getPhotoPanel(), "Btn_SavePhoto") : nullptr;
    if (!save) {
        return {};
    }
    // Listed before the tap, so that the new photo is the one missing here: a.jpg before and a.jpg
    // with b.jpg after gives b.jpg.
    const std::set<std::string> before = photosUnder(_road.app().dataFolder());
    _road.tap(save);
    _road.app().step();
    // Pending writes are finished before the folder is listed again; otherwise the new file could
    // be absent from the second list.
    engine::RenderTexture::waitForPendingSaves();
    if (!_road.waitFor([form] { return form->isPhotoSaved(); }, 1)) {
        return {};
    }
    // The set is sorted, so of several new photos the first by path is returned.
    for (const std::string& photo : photosUnder(_road.app().dataFolder())) {
        if (!before.count(photo)) {
            return photo;
        }
    }
    return {};
}

bool DressUpHands::leave() {
    ActorAvatarForm* form = screen();
    if (!form) {
        return false;
    }
    // The panel is closed only when it is up, and before Next is tapped.
    if (form->getPhotoPanel()->getParent()) {
        _road.tap(GameRoad::widget(form->getPhotoPanel(), "Btn_ClosePhoto"));
        _road.wait(0.5f);
    }
    _road.tap(onScreen("Button_Next"));
    // Asks the running scene anew on each frame and leaves `form` alone, since that screen is on
    // its way out.
    return _road.waitFor(
        [] {
            GameScene* day = GameScene::running();
            return day && day->getCurrentWindowID() == WINDOW_HALL;
        },
        1);
}
