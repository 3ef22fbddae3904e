/*
 * Joins the walking steps with the hall points they name. The default constructor loads the
 * layout, reads the numbered dots out of it and passes them on with the path table. The dots must
 * be known before the steps are read, since each Path copies its position while it is built.
 */
#include "Entity/PathList.h"

#include <cstdio>

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

namespace {
constexpr const char* kPathLayout = "ui/UI_Hall_Path.json";

// The layout is needed only while the positions are copied; the RefPtr drops its reference on
// return.
Path::DotTable dotsOfHallLayout() {
    const engine::RefPtr<engine::ui::Widget> layout = engine::ui::LayoutLoader::load(kPathLayout);
    return PathList::readDots(layout.get());
}

// The root may carry the name itself, so it is tested before the search through the tree.
const engine::Node* findNamed(const engine::Node* root, const std::string& name) {
    if (root->getName() == name) {
        return root;
    }
    return engine::ui::findWidgetByName(root, name);
}
} // namespace

PathList::PathList() : PathList(dotsOfHallLayout(), ConfigDataCenter::getInstance()->path()) {}

// _dots is declared before _steps and is therefore initialised first; building the steps from
// _dots relies on that order.
PathList::PathList(const Path::DotTable& dots, const rapidjson::Value* table)
    : _dots(dots), _steps(RecordTable::readAll<Path>(table, _dots)) {}

Path::DotTable PathList::readDots(const engine::Node* layout) {
    Path::DotTable dots;
    if (layout == nullptr) {
        return dots;
    }
    for (int n = 1; n <= kDotCount; ++n) {
        char name[32];
        // The longest name, "Img_Path_Dot20", takes 15 bytes with its terminator, well within the
        // buffer.
        std::snprintf(name, sizeof name, "Img_Path_Dot%d", n);
        if (const engine::Node* dot = findNamed(layout, name)) {
            dots.emplace(name, dot->getPosition());
        }
    }
    return dots;
}

std::vector<const Path*> PathList::getPathListByID(int pathID) const {
    return RecordTable::selectByIndex(_steps, [pathID](const Path& step) { return step.PathID == pathID; });
}
