#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// A fresh folder that serves as both asset root and data folder, so each
// test starts with an empty save store and only the files it writes.
class TempDataFolder {
public:
    TempDataFolder() {
        char pattern[] = "/tmp/qm_framework_XXXXXX";
        _path = mkdtemp(pattern);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousRoot = files->getDefaultRoot();
        files->setDefaultRoot(_path);
        files->setSearchPaths({""});
        files->setWritablePath(_path + "/data");
        engine::UserDefault::destroyInstance();
    }
    ~TempDataFolder() {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setDefaultRoot(_previousRoot);
        engine::FileUtils::getInstance()->setSearchPaths({""});
        std::filesystem::remove_all(_path);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return _path; }

    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::string _path;
    std::string _previousRoot;
};
