/*
 * Compares cappedFrameSize with a table of window sizes and checks that no result has more pixels
 * than 1920 x 1080.
 */
#include <gtest/gtest.h>

#include "host/desktop/FrameSizeCap.h"

namespace {

using desktop::cappedFrameSize;
using desktop::PixelSize;

TEST(FrameSizeCap, KeepsSmallWindowsAndShrinksLargeOnesToTheCapAtTheirAspect) {
    // The cap is on area, so a side may exceed 1920: 3440 x 1440 scales by sqrt(2073600 /
    // 4953600), about 0.647, to 2225.7 x 931.7, and both sides are rounded down.
    const struct {
        PixelSize drawable;
        PixelSize frame;
    } cases[] = {
        {{1280, 720}, {1280, 720}},
        {{1920, 1080}, {1920, 1080}},
        {{2560, 1440}, {1920, 1080}},
        {{3840, 2160}, {1920, 1080}},
        {{3440, 1440}, {2225, 931}},
        {{1080, 2400}, {965, 2146}},
        {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        const PixelSize frame = cappedFrameSize(c.drawable);
        EXPECT_EQ(frame, c.frame) << c.drawable.width << " x " << c.drawable.height;
        EXPECT_LE(static_cast<long>(frame.width) * frame.height, 1920L * 1080L);
    }
}

} // namespace
