#pragma once

#include <string>

#include "GameRoad.h"

class ActorAvatarForm;

// A player's hands with the shop assistant: the corner in the open hall, the
// dress-up screen's part tabs and item board, the photo and its save.
class DressUpHands {
public:
    explicit DressUpHands(GameRoad& road) : _road(road) {}

    // Taps the assistant's corner in the hall and waits for the dress-up screen.
    ActorAvatarForm* open();
    ActorAvatarForm* screen() const;
    // The tab of that part, then the board's slot showing that item.
    bool wear(int part, int avatarID);
    // The capture button; waits for the photo panel.
    bool takePhoto();
    // The panel's save button; waits until the file is written and returns
    // its path (empty when no new photo appeared under the data folder).
    std::string savePhoto();
    // Closes the photo panel, then Next back to the hall.
    bool leave();

private:
    engine::ui::Widget* onScreen(const std::string& name) const;

    GameRoad& _road;
};
