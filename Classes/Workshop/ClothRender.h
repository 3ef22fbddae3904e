#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

class Cloth;
class GMaterial;
class ItemData;

// The garment of the order in progress: its silhouette filled with the
// chosen fabric and shaded, drawn into a texture, with the attached buttons,
// zipper and stickers shown on the display sprite. It reads the garment, the
// fabric and the items from Player; the items are those in the list when it
// first enters the running scene.
//
// Create it with engine::createObject<ClothRender>(): null when the garment
// has no record or its picture cannot be made.
class ClothRender : public engine::RenderTexture {
public:
    ClothRender() = default;

    bool init() override;
    // Composes the garment and draws it once; only the first call builds.
    void createUI();
    // Draws the garment sprite tree over the picture again (not cleared).
    void refresh();

    // The tree drawn into the texture; masks added to it show after refresh().
    engine::Sprite* getRenderSprite() const { return _renderSprite.get(); }
    // The garment picture's size, also the texture's.
    const engine::Size& getSize() const { return _size; }
    // The texture's colour (premultiplied) under a world point, or all zeros
    // outside the picture; attached items do not count.
    engine::Color4B getColorInRender(const engine::Vec2& worldPoint) const;

    void onEnter() override;

private:
    void addFabric();
    void addShading();
    void addItem(const ItemData& item);
    void addButton(const ItemData& item);
    void addZipper(const ItemData& item);
    void addDecoration(const ItemData& item);
    void addItemPicture(const std::string& file, const ItemData& item);

    const Cloth* _cloth = nullptr;
    const GMaterial* _material = nullptr;
    engine::RefPtr<engine::Sprite> _renderSprite;
    engine::Size _size;
    bool _built = false;
};
