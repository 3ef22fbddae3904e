#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/ImageCodec.h"
#include "support/PixelProbe.h"

// A fresh temporary asset folder, the asset root and only search folder for
// the length of one test (unique between the processes ctest runs at once;
// no lookup falls through to the build's asset pack).
class AnimAssetFolder {
public:
    AnimAssetFolder() : _folder(pixelprobe::makeTempFolder("qm_anim")) {
        if (_folder.empty()) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _savedRoot = files->getDefaultRoot();
        _savedPaths = files->getSearchPaths();
        files->setDefaultRoot(_folder);
        files->setSearchPaths({});
    }
    ~AnimAssetFolder() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultRoot(_savedRoot);
        files->setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_folder);
    }
    AnimAssetFolder(const AnimAssetFolder&) = delete;
    AnimAssetFolder& operator=(const AnimAssetFolder&) = delete;

    void write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(_folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void writePicture(const std::string& name, const engine::ImageData& image) const {
        const std::filesystem::path path = std::filesystem::path(_folder) / name;
        std::filesystem::create_directories(path.parent_path());
        engine::savePngFile(path.string(), image);
    }
    const std::string& path() const { return _folder; }

private:
    std::string _folder;
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};
