/*
 * Finds the folder the game reads its assets from, starting at the real path of the running
 * executable and walking up, and makes it the engine's default root. When the search fails the
 * root stays as it was, and the log names it in full.
 */
#include "host/desktop/AssetPack.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace desktop {

namespace fs = std::filesystem;

std::string findAssetPack(const fs::path& program) {
    fs::path folder = program.parent_path();
    // The program's own folder is tried first, then three parents, so the nearest pack wins. A
    // bare file name has an empty parent and ends the search at once.
    for (int up = 0; up < 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
        std::error_code missing; // a folder that does not exist only means: look further up
        if (fs::is_directory(folder / "assets", missing)) {
            return (folder / "assets").string();
        }
        // The root is its own parent, so without this the same folder would be tried again.
        if (folder == folder.root_path()) {
            break;
        }
    }
    return {};
}

void useAssetPack() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (const std::string pack = error ? std::string() : findAssetPack(program); !pack.empty()) {
        files->setDefaultRoot(pack);
        engine::logInfo("assets: reading the pack in %s", pack.c_str());
        return;
    }
    const std::string fallback = fs::absolute(files->getDefaultRoot(), error).string();
    engine::logWarning("assets: no asset pack beside %s or above it; reading %s", program.c_str(),
                       fallback.c_str());
}

} // namespace desktop
