#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Path.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// The customers' walking paths: the steps of "config/Path.json" placed on
// the points of the hall layout "ui/UI_Hall_Path.json".
class PathList : public wex::Singleton<PathList, engine::Ref> {
public:
    // Points are read for dots 1 to 20 only.
    static constexpr int kDotCount = 20;

    // Reads the layout and "config/Path.json".
    PathList();
    PathList(const Path::DotTable& dots, const rapidjson::Value* table);

    // The nodes "Img_Path_Dot1" to "Img_Path_Dot20" anywhere in the tree, at
    // their positions in their parents' space; missing numbers are skipped.
    static Path::DotTable readDots(const engine::Node* layout);

    // The steps of the path sorted by Index (not a stable sort); empty for
    // a path no step has.
    std::vector<const Path*> getPathListByID(int pathID) const;
    const Path::DotTable& getDots() const { return _dots; }

private:
    Path::DotTable _dots;
    std::vector<std::unique_ptr<Path>> _steps;
};
