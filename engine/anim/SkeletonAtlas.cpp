/*
 * Turns a line-based text atlas into page names and named rectangles, and looks the rectangles up
 * by name. A region belongs to the page line read last before it, so the order of lines matters.
 */
#include "engine/anim/SkeletonAtlas.h"

#include <sstream>

namespace engine {

// The pointer leads into the map and lasts only while that entry does.
const SkeletonAtlas::Region* SkeletonAtlas::find(const std::string& name) const {
    auto found = regions.find(name);
    return found == regions.end() ? nullptr : &found->second;
}

bool parseSkeletonAtlas(const std::string& text, SkeletonAtlas& atlas, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string keyword;
        // Blank lines and # lines are skipped but still counted, so an error gives the line as an
        // editor shows it.
        if (!(words >> keyword) || keyword[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber);
        if (keyword == "page") {
            std::string file;
            if (!(words >> file)) {
                error = where + ": a page without a file";
                return false;
            }
            atlas.pages.push_back(file);
        } else if (keyword == "region") {
            std::string name;
            int x = 0, y = 0, width = 0, height = 0;
            // A missing or non-integer number fails the extraction. Zero sizes pass, and words
            // after the height are ignored.
            if (!(words >> name >> x >> y >> width >> height) || x < 0 || y < 0 || width < 0 || height < 0) {
                error = where + ": expected \"region name x y width height\"";
                return false;
            }
            if (atlas.pages.empty()) {
                error = where + ": a region before any page";
                return false;
            }
            SkeletonAtlas::Region region;
            // After two page lines the size is 2, so the region gets page 1.
            region.page = static_cast<int>(atlas.pages.size()) - 1;
            region.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                               static_cast<float>(height));
            // A repeated name replaces the earlier region.
            atlas.regions[name] = region;
        } else {
            error = where + ": unknown line \"" + keyword + "\"";
            return false;
        }
    }
    return true;
}

} // namespace engine
