#pragma once

#include <vector>

#include "engine/ui/Panel.h"

namespace engine::ui {

// A panel whose items are laid out one after another from its top edge
// downwards (vertical, the default) or from its left edge rightwards
// (horizontal), `itemsMargin` apart. Items are its widget children.
class ListView : public Panel {
public:
    enum class Direction { Vertical, Horizontal };

    static ListView* create();

    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }

    void pushBackCustomItem(Widget* item);
    void removeItem(size_t index);
    void removeAllItems();
    std::vector<Widget*> getItems() const;
    Widget* getItem(size_t index) const;

    // Places the items again (after their sizes or the list's size changed).
    void refreshView();

    void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void setContentSize(const Size& size) override;

protected:
    ListView() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    Direction _direction = Direction::Vertical;
    float _itemsMargin = 0;
};

} // namespace engine::ui
