#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/ImageCodec.h"
#include "support/PixelProbe.h"

// A fresh temporary folder, the asset root and only search folder for the
// length of one test; the previous root and search paths come back
// afterwards. ctest runs every test in a process of its own, many at once, so
// the folder's name must be unique between processes: a name made from an
// address is not (the address sanitizer gives every process the same heap
// addresses), and one test's clean-up then deleted the files of another. Nor
// may a lookup fall through to the asset pack of the build folder.
class TempAssetFolder {
public:
    TempAssetFolder() : _folder(pixelprobe::makeTempFolder("qm_assets")) {
        if (_folder.empty()) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _savedRoot = files->getDefaultRoot();
        _savedPaths = files->getSearchPaths();
        files->setDefaultRoot(_folder);
        files->setSearchPaths({});
    }
    ~TempAssetFolder() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultRoot(_savedRoot);
        files->setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_folder);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    // Returns the file's full path.
    std::string write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = prepare(name);
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    void writePicture(const std::string& name, const engine::ImageData& image) const {
        engine::savePngFile(prepare(name).string(), image);
    }

private:
    std::filesystem::path prepare(const std::string& name) const {
        const std::filesystem::path path = std::filesystem::path(_folder) / name;
        std::filesystem::create_directories(path.parent_path());
        return path;
    }

    std::string _folder;
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};
