#pragma once

#include <string>

// Where SaveManage keeps its values: the engine's user-default store, or a
// stand-in that tests install.
class SaveStore {
public:
    virtual ~SaveStore() = default;
    virtual int getInteger(const std::string& key, int defaultValue) = 0;
    virtual void setInteger(const std::string& key, int value) = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
};
