// Loads every layout of the built asset pack through the game's layout loader
// and fails (exit 1) on any line the loader writes about a layout: unknown or
// misspelt fields, wrong types, unknown kinds. Pictures are the manifest
// check's business, so lines about them are not counted here.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

namespace fs = std::filesystem;

namespace {

bool isLayoutName(const std::string& relative) {
    const std::string extension = fs::path(relative).extension().string();
    return extension == ".json" || extension == ".csb";
}

// A layout is any .json/.csb under ui/, or elsewhere one whose object holds a root.
bool isLayout(const std::string& relative) {
    if (!isLayoutName(relative)) {
        return false;
    }
    if (relative.rfind("ui/", 0) == 0) {
        return true;
    }
    rapidjson::Document document;
    document.Parse(engine::FileUtils::getInstance()->getStringFromFile(relative).c_str());
    return !document.HasParseError() && document.IsObject() && document.HasMember("root");
}

std::vector<std::string> layoutsOf(const fs::path& pack) {
    std::vector<std::string> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        if (entry.is_regular_file()) {
            const std::string relative = fs::relative(entry.path(), pack).generic_string();
            if (isLayout(relative)) {
                layouts.push_back(relative);
            }
        }
    }
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layout_check <asset pack>\n");
        return 2;
    }
    const fs::path pack = fs::absolute(argv[1]);
    engine::FileUtils::getInstance()->setDefaultRoot(pack.string());
    std::vector<std::string> lines;
    engine::setLogSink([&lines](engine::LogLevel, const std::string& line) {
        if (line.rfind("layout ", 0) == 0) {
            lines.push_back(line);
        }
    });
    const std::vector<std::string> layouts = layoutsOf(pack);
    for (const std::string& layout : layouts) {
        engine::ui::LayoutLoader::load(layout);
        engine::AutoreleasePool::instance().drain();
    }
    engine::setLogSink(nullptr);
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (!lines.empty()) {
        std::fprintf(stderr, "layout check: %zu problem line(s) in the layouts of %s\n", lines.size(),
                     pack.string().c_str());
        return 1;
    }
    std::printf("layout check: %zu layouts load cleanly\n", layouts.size());
    return 0;
}
