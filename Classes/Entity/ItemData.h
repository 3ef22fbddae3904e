#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

enum ItemDataType : int {
    ITEM_DATA_BUTTON = 0,
    ITEM_DATA_ZIPPER = 1,
    ITEM_DATA_DECORATION = 2,
};

// One thing attached to the garment in progress: a button, the zipper or a
// decoration, where it sits in the garment renderer's display sprite.
class ItemData : public engine::Ref {
public:
    ItemData(int type, int itemID, const engine::Vec2& position)
        : _type(type), _itemID(itemID), _position(position) {}

    // ItemDataType.
    int _type;
    // The Fastener ID, the zipper style 0 to 2, or the Decoration ID.
    int _itemID;
    engine::Vec2 _position;
    // For buttons and zippers the height the sewing step gave them, as text.
    std::string _text;
    float _scale = 1.0f;
    float _rotation = 0.0f;
};
