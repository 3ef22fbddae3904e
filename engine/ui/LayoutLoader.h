#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// Builds widget trees from layout files (see docs/layout-format.md). Every
// load gives a new, independent tree; positions are used as written.
class LayoutLoader {
public:
    // Null (and one log line) when the file is missing; an empty root panel
    // when the file does not parse.
    static Widget* load(const std::string& filename);
    // The same from layout text; `source` names it in log lines.
    static Widget* loadFromText(const std::string& text, const std::string& source);
};

} // namespace engine::ui
