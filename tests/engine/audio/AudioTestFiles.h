#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "support/PixelProbe.h"

// A temporary asset folder searched by FileUtils for the length of one test;
// the previous search paths come back afterwards.
class AudioTestFiles {
public:
    AudioTestFiles() {
        _folder = pixelprobe::makeTempFolder("qm_audio");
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
