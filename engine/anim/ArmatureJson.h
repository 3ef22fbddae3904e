#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

// Parses the text of an armature file (docs/armature-format.md) into its
// armatures. False, with the reason in `error`, when the text is not valid.
bool parseArmatureJson(const std::string& text, std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::string& error);

} // namespace engine
