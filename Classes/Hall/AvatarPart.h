#pragma once

// The parts of the shop assistant's outfit; a part number is also the
// ClassID of the outfit items that fit it.
enum AvatarPart {
    AVATAR_PART_SUIT = 0,
    AVATAR_PART_COAT = 1,
    AVATAR_PART_PANTS = 2,
    AVATAR_PART_CAT = 3,
    AVATAR_PART_ITEM = 4,
};

inline constexpr int kAvatarPartCount = 5;
