/*
 * Finds widgets by name below a node, through nested widgets or among direct children only, and
 * returns null when nothing matches.
 */
#include "engine/ui/WidgetSearch.h"

namespace engine::ui {

// Searches depth first: a match deep under one child wins over that child's later siblings. The
// root's own name is not compared, and plain nodes are skipped with all below them.
Widget* findWidgetByName(const Node* root, const std::string& name) {
    if (!root) {
        return nullptr;
    }
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) {
            continue;
        }
        if (widget->getName() == name) {
            return widget;
        }
        if (Widget* found = findWidgetByName(widget, name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* findChildWidgetByName(const Node* parent, const std::string& name) {
    if (!parent) {
        return nullptr;
    }
    for (Node* child : parent->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getName() == name) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace engine::ui
