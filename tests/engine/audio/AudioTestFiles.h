#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "support/PixelProbe.h"

// A fresh temporary asset folder, the asset root and only search folder for
// the length of one test; the previous root and search paths come back
// afterwards. ctest runs every test in a process of its own, many at once, so
// the folder's name must be unique between processes: a name made from an
// address is not (the address sanitizer gives every process the same heap
// addresses), and a test's clean-up then deleted the files of another. Nor may
// a lookup fall through to the asset pack of the build folder.
class AudioTestFiles {
public:
    AudioTestFiles() : _folder(pixelprobe::makeTempFolder("qm_audio")) {
        if (_folder.empty()) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _savedRoot = files->getDefaultRoot();
        _savedPaths = files->getSearchPaths();
        files->setDefaultRoot(_folder);
        files->setSearchPaths({});
    }
    ~AudioTestFiles() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultRoot(_savedRoot);
        files->setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_folder);
    }
    AudioTestFiles(const AudioTestFiles&) = delete;
    AudioTestFiles& operator=(const AudioTestFiles&) = delete;

    std::string write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(_folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

private:
    std::string _folder;
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};
