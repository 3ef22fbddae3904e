/*
 * Builds a fish sprite from its id and frame name.
 */
#include "MiniGames/Fish.h"

Fish* Fish::create(const std::string& frame, FISH_ID id) {
    Fish* fish = engine::createObject<Fish>(id);
    if (fish) {
        fish->initWithSpriteFrameName(frame);
    }
    return fish;
}
