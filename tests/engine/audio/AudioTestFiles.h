#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

// A temporary asset folder searched by FileUtils for the length of one test;
// the previous search paths come back afterwards.
class AudioTestFiles {
public:
    AudioTestFiles() {
        _folder = std::filesystem::temp_directory_path() /
                  ("qm_audio_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_folder);
        _savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({_folder.string() + "/"});
    }
    ~AudioTestFiles() {
        engine::FileUtils::getInstance()->setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_folder);
    }

    std::string write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = _folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

private:
    std::filesystem::path _folder;
    std::vector<std::string> _savedPaths;
};
