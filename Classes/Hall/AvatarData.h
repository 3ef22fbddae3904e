#pragma once

#include <array>

#include "Hall/AvatarPart.h"
#include "engine/base/Ref.h"

// An outfit: one outfit-item ID per part (0 = nothing worn), indexed by
// AvatarPart. The dress-up screen keeps its own copy in one.
class AvatarData : public engine::Ref {
public:
    std::array<int, kAvatarPartCount> parts{};
};
