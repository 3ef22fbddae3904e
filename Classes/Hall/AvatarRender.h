#pragma once

#include <array>

#include "Hall/AvatarPart.h"
#include "engine/render/Sprite.h"

class ClothClassList;

namespace engine {
class Armature;
namespace ui {
class ImageView;
class Widget;
} // namespace ui
} // namespace engine

// The shop assistant in her outfit: an animated head over up to five outfit
// layers. The saved outfit is the truth; every redraw reads it again, so
// every render on screen shows the same.
class AvatarRender : public engine::Sprite {
public:
    // Outfit pictures come from the catalogue given, else the game's one.
    static AvatarRender* create(const ClothClassList* catalogue = nullptr);

    bool init() override;
    void onEnter() override;

    void createUI();
    // Reads the saved outfit and redraws the layers.
    void refreshAvatar();
    // Wears an item in a part (a dress replaces top and bottom, a top or a
    // bottom brings the other along); saves and redraws.
    void setAvatarItem(int part, int id);
    void saveAvatar();
    void readAvatar();

    // The outfit as last read or written, without the wearing rules; the
    // dress-up screen's random outfit sets it and then saves and redraws.
    int getPart(int part) const;
    void setPart(int part, int id);

    void playActorStandAnimation();
    void playActorSpeakAnimation();

protected:
    explicit AvatarRender(const ClothClassList* catalogue);
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    int firstItemOfClass(int classID) const;
    void playBody(int aniID);
    const ClothClassList& catalogue() const;

    std::array<int, kAvatarPartCount> _parts{};
    engine::ui::Widget* _root = nullptr;
    std::array<engine::ui::ImageView*, kAvatarPartCount + 1> _layers{};
    engine::Armature* _body = nullptr;
    const ClothClassList* _catalogue;
};
