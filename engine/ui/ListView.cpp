/*
 * Keeps child widgets in a column or a row by setting their positions itself. Changing the
 * direction, margin, size or children through this class ends in refreshView, which places all
 * items again from the top or left edge. Children that are not widgets are no items and are
 * skipped.
 */
#include "engine/ui/ListView.h"

namespace engine::ui {

ListView* ListView::create() {
    return createObject<ListView>();
}

void ListView::setDirection(Direction direction) {
    _direction = direction;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    refreshView();
}

void ListView::pushBackCustomItem(Widget* item) {
    addChild(item);
}

void ListView::removeItem(size_t index) {
    if (Widget* item = getItem(index)) {
        removeChild(item, true);
    }
}

void ListView::removeAllItems() {
    // getItems returns a new vector, so removing children does not disturb the loop.
    for (Widget* item : getItems()) {
        removeChild(item, true);
    }
}

std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            items.push_back(widget);
        }
    }
    return items;
}

// The index counts widgets only. Past the end it gives null, which makes removeItem do nothing.
Widget* ListView::getItem(size_t index) const {
    std::vector<Widget*> items = getItems();
    return index < items.size() ? items[index] : nullptr;
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    Panel::addChild(child, localZOrder, tag);
    refreshView();
}

void ListView::removeChild(Node* child, bool cleanup) {
    Panel::removeChild(child, cleanup);
    refreshView();
}

void ListView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    refreshView();
}

// Each item's bounding box is placed edge to edge, keeping its anchor.
void ListView::refreshView() {
    // The y axis points up, so a column starts at the full height and moves down. With height 100,
    // margin 10 and two items 30 high, the items' lower edges lie at 70 and 30.
    float cursor = _direction == Direction::Vertical ? getContentSize().height : 0;
    for (Widget* item : getItems()) {
        const Size size = item->getContentSize();
        const Vec2 anchor = item->getAnchorPoint();
        if (_direction == Direction::Vertical) {
            cursor -= size.height;
            item->setPosition(anchor.x * size.width, cursor + anchor.y * size.height);
            cursor -= _itemsMargin;
        } else {
            // Aligns the tops of a row: in a list 100 high, an item 40 high with anchor 0.5 gets y
            // 80 and spans 60 to 100.
            item->setPosition(cursor + anchor.x * size.width,
                              getContentSize().height - (1 - anchor.y) * size.height);
            cursor += size.width + _itemsMargin;
        }
    }
}

void ListView::copySpecialProperties(const Widget* model) {
    // The panel's own properties come first; a model that is not a list leaves direction and
    // margin unchanged.
    Panel::copySpecialProperties(model);
    if (const auto* list = dynamic_cast<const ListView*>(model)) {
        _direction = list->_direction;
        _itemsMargin = list->_itemsMargin;
    }
}

} // namespace engine::ui
