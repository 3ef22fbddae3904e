#pragma once

#include <array>

#include "Hall/AvatarPart.h"

class ClothClassList;

namespace engine::ui {
class ImageView;
} // namespace engine::ui

// The six pictures of an outfit: the default clothing, then one layer per part.
using OutfitLayers = std::array<engine::ui::ImageView*, kAvatarPartCount + 1>;

// Shows and dresses the layers for the outfit: the default clothing while no
// dress, top or bottom is worn, a dress instead of top and bottom, and the two
// accessories on their own. An empty top or bottom keeps its layer's picture,
// and so does an ID without a record (one log line). Missing layers are skipped.
void drawOutfitLayers(const std::array<int, kAvatarPartCount>& parts, const OutfitLayers& layers,
                      const ClothClassList& catalogue);

// Whether the outfit is worn as a top and a bottom (no dress, not the default clothing).
bool isTopAndBottom(const std::array<int, kAvatarPartCount>& parts);
