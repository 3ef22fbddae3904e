#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Framework/JsonReader.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// A fresh folder placed first in the search paths, for the tables, layouts
// and sheets a test writes, and serving as the writable path so that the
// save store starts empty. Tables are parsed by a reader of the folder's own,
// so a test's table never meets the game's cached ones.
class TableFolder {
public:
    TableFolder() {
        char pattern[] = "/tmp/qm_entity_XXXXXX";
        _path = mkdtemp(pattern);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousPaths = files->getSearchPaths();
        _previousWritable = files->getWritablePath();
        files->addSearchPath(_path, true);
        files->setWritablePath(_path + "/data");
        engine::UserDefault::destroyInstance();
    }
    ~TableFolder() {
        engine::UserDefault::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(_previousPaths);
        files->setWritablePath(_previousWritable);
        std::filesystem::remove_all(_path);
    }
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    const std::string& path() const { return _path; }

    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Writes the table under a name of its own and reads it back.
    const rapidjson::Value* table(const std::string& text) {
        const std::string name = "tables/table" + std::to_string(_tables++) + ".json";
        write(name, text);
        return _reader.open(name);
    }

private:
    std::string _path;
    std::vector<std::string> _previousPaths;
    std::string _previousWritable;
    JsonReader _reader;
    int _tables = 0;
};
