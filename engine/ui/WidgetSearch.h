#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// The first widget named `name` below `root` (depth-first, children in the
// order they were added, through widget children only), or null.
Widget* findWidgetByName(const Node* root, const std::string& name);

// The first direct child of `parent` that is a widget named `name`, or null.
Widget* findChildWidgetByName(const Node* parent, const std::string& name);

} // namespace engine::ui
