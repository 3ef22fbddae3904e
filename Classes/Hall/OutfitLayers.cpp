/*
 * Turns the item IDs worn per part into visible layers and their textures. A dress and the
 * top-and-bottom pair exclude each other, the default clothing stands in when all three are 0, and
 * the two accessories are handled apart from that choice.
 */
#include "Hall/OutfitLayers.h"

#include "Entity/ClothClassList.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kDefaultClothingLayer = 0;

// Layer 0 is the default clothing, so part 0 is drawn on layer 1, part 1 on layer 2, and so on.
int layerOfPart(int part) {
    return part + 1;
}

void showLayer(const OutfitLayers& layers, int layer, bool shown) {
    if (layers[layer] != nullptr) {
        layers[layer]->setVisible(shown);
    }
}

// The record is looked up before the layer is tested, so an unknown ID is logged even when its
// layer is missing.
void dressLayer(const OutfitLayers& layers, int layer, int avatarID, const ClothClassList& catalogue) {
    const Avatar* item = catalogue.getAvatarByID(avatarID);
    if (item == nullptr) {
        engine::logWarning("AvatarRender: no outfit item %d; layer %d keeps its picture", avatarID, layer);
        return;
    }
    if (layers[layer] != nullptr) {
        layers[layer]->loadTexture(item->AniIcon);
    }
}

} // namespace

// Suit 0, coat 5, pants 0 gives true; all three at 0 gives false, and so does suit 7 whatever the
// others hold.
bool isTopAndBottom(const std::array<int, kAvatarPartCount>& parts) {
    const bool defaultClothing =
        parts[AVATAR_PART_SUIT] == 0 && parts[AVATAR_PART_COAT] == 0 && parts[AVATAR_PART_PANTS] == 0;
    return !defaultClothing && parts[AVATAR_PART_SUIT] < 1;
}

void drawOutfitLayers(const std::array<int, kAvatarPartCount>& parts, const OutfitLayers& layers,
                      const ClothClassList& catalogue) {
    const int dress = parts[AVATAR_PART_SUIT];
    const bool defaultClothing = dress == 0 && parts[AVATAR_PART_COAT] == 0 && parts[AVATAR_PART_PANTS] == 0;
    showLayer(layers, kDefaultClothingLayer, defaultClothing);
    if (defaultClothing) {
        for (int part : {AVATAR_PART_SUIT, AVATAR_PART_COAT, AVATAR_PART_PANTS}) {
            showLayer(layers, layerOfPart(part), false);
        }
    } else if (dress >= 1) {
        showLayer(layers, layerOfPart(AVATAR_PART_SUIT), true);
        dressLayer(layers, layerOfPart(AVATAR_PART_SUIT), dress, catalogue);
        showLayer(layers, layerOfPart(AVATAR_PART_COAT), false);
        showLayer(layers, layerOfPart(AVATAR_PART_PANTS), false);
    } else {
        showLayer(layers, layerOfPart(AVATAR_PART_SUIT), false);
        // With coat 5 and pants 0 both layers are shown, but only the coat loads a texture.
        for (int part : {AVATAR_PART_COAT, AVATAR_PART_PANTS}) {
            showLayer(layers, layerOfPart(part), true);
            if (parts[part] >= 1) {
                dressLayer(layers, layerOfPart(part), parts[part], catalogue);
            }
        }
    }
    for (int part : {AVATAR_PART_CAT, AVATAR_PART_ITEM}) {
        // An ID below 1 means nothing is worn, so the layer is hidden and the catalogue is not
        // asked.
        const bool worn = parts[part] >= 1;
        showLayer(layers, layerOfPart(part), worn);
        if (worn) {
            dressLayer(layers, layerOfPart(part), parts[part], catalogue);
        }
    }
}
