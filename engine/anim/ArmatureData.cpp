/*
 * Looks up movements and bones by exact name with a linear scan, returning the index of the first
 * match or -1 when nothing matches.
 */
#include "engine/anim/ArmatureData.h"

namespace engine {

int ArmatureData::findMovement(const std::string& movement) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movement) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ArmatureData::findBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == bone) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
