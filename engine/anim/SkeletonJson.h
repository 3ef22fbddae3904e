#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Parses the text of a skeleton file (docs/skeleton-format.md). Null, with
// the reason in `error`, when the text is not a valid skeleton.
std::shared_ptr<const SkeletonData> parseSkeletonJson(const std::string& text, std::string& error);

// "rrggbbaa" or "rrggbb"; false when the text is not such a colour.
bool parseHexColor(const std::string& text, Color4F& color);

} // namespace engine
