#include <gtest/gtest.h>

#include "engine/audio/StereoLevels.h"

using engine::StereoLevels;

namespace {

// The game plays every effect centred: it must not lose half its volume.
TEST(StereoLevels, CentreIsFullOnBothSidesAndPanningFadesTheOtherSide) {
    struct Case {
        float pan;
        int left, right;
    };
    const Case cases[] = {
        {0.0f, 255, 255}, {-1.0f, 255, 0}, {1.0f, 0, 255}, {0.5f, 128, 255}, {-0.25f, 255, 191}};
    for (const Case& c : cases) {
        const StereoLevels levels = StereoLevels::forPan(c.pan);
        EXPECT_EQ(levels.left, c.left) << c.pan;
        EXPECT_EQ(levels.right, c.right) << c.pan;
    }
}

} // namespace
