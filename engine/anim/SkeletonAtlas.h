#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A text atlas of a skeleton (docs/skeleton-format.md): page pictures and the
// named regions cut out of them.
struct SkeletonAtlas {
    struct Region {
        int page = 0;
        Rect rect; // pixels of the page, origin at its top-left corner
    };

    std::vector<std::string> pages; // file names as written, relative to the atlas file
    std::unordered_map<std::string, Region> regions;

    const Region* find(const std::string& name) const;
};

// False, with the reason in `error`, when the text is not a valid atlas.
bool parseSkeletonAtlas(const std::string& text, SkeletonAtlas& atlas, std::string& error);

} // namespace engine
