#pragma once

#include <string>

#include <rapidjson/document.h>

// One numbered action of one character and the skeleton animation that
// plays it, a row of "config/RoleAction.json".
class RoleAction {
public:
    explicit RoleAction(const rapidjson::Value& row);
    virtual ~RoleAction() = default;

    // The character (Role "ID").
    int ID = 0;
    std::string ActionName;
    // 0 idle, 1 happy, 2 refusal, 3/7/8 fidgets, 5/6 payment, 9 to 12 walks.
    int ActionID = 0;
};
