#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Math.h"

// One step of a customer's walking path, a row of "config/Path.json", with
// the position of the hall point it names.
class Path {
public:
    // Hall point names ("Img_Path_Dot%d") and their positions.
    using DotTable = std::map<std::string, engine::Vec2>;

    // A point the table does not have gives (0, 0).
    Path(const rapidjson::Value& row, const DotTable& dots);
    virtual ~Path() = default;

    int PathID = 0;
    int Index = 0;
    // 0 place and idle, 1 walk, 2 place, 3 idle, 4 open the door, 5 close it.
    int Action = 0;
    std::string Dot;
    engine::Vec2 Position;
    int Zorder = 0;
    // 1 keeps the skeleton's facing, -1 mirrors it.
    float ScaleX = 0;
    // Seconds to wait after this step.
    float Delay = 0;
    // Walks with the back-step animation.
    int IsBack = 0;
};
