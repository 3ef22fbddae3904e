#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The asset pack the build made for the program: the folder "assets" beside
// it or in one of its three parent folders (build/<dir>/assets for
// build/<dir>/host/desktop/quillmere). Empty when there is none.
std::string findAssetPack(const std::filesystem::path& program);

// Points the engine at the pack of the running program, with one line naming
// the folder it reads, or saying that it found none.
void useAssetPack();

} // namespace desktop
