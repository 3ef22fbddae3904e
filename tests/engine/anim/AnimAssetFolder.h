#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/ImageCodec.h"
#include "support/PixelProbe.h"

// A temporary asset folder searched by FileUtils for the length of one test.
class AnimAssetFolder {
public:
    AnimAssetFolder() : _folder(pixelprobe::makeTempFolder("qm_anim")) {
        _savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({_folder + "/"});
    }
    ~AnimAssetFolder() {
        engine::FileUtils::getInstance()->setSearchPaths(_savedPaths);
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
    std::vector<std::string> _savedPaths;
};
