/*
 * Compares the engine's own bilinear drawing of a transformed picture with pixman's, byte for
 * byte. A random premultiplied picture is composited over a random opaque background twice, once
 * by each, on separate copies of that background. Whole buffers are compared, so a write outside
 * the drawn area fails as well.
 */
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/AffineBilinear.h"

namespace {

using engine::AffineSource;

pixman_transform_t inverseOf(double a, double b, double c, double d, double tx, double ty) {
    // Texel to target: x' = a x + c y + tx, y' = b x + d y + ty; pixman wants the inverse.
    const double det = a * d - b * c;
    // Starts at zero, so the bottom row becomes 0 0 1 and the transform stays affine. With a = d =
    // 2, b = c = 0 and tx = 10, the first row is 0.5, 0, -5: target x 10 leads back to texel x 0.
    // The determinant must not be zero.
    pixman_f_transform_t f{};
    f.m[0][0] = d / det;
    f.m[0][1] = -c / det;
    f.m[0][2] = (c * ty - d * tx) / det;
    f.m[1][0] = -b / det;
    f.m[1][1] = a / det;
    f.m[1][2] = (b * tx - a * ty) / det;
    f.m[2][2] = 1;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

// Turned, scaled and mirrored pictures over a busy target, through pixman
// and through the span loop, from every starting row (as the bands do).
TEST(AffineBilinear, GivesPixmansBytesForTurnedPictures) {
    std::mt19937 random(5);
    constexpr int kSize = 23, kTarget = 61;
    std::vector<uint32_t> texels(kSize * kSize);
    for (uint32_t& p : texels) {
        const uint32_t a = random() % 256;
        // No colour exceeds its alpha, as premultiplied pixels require.
        const uint32_t r = random() % (a + 1), g = random() % (a + 1), b = random() % (a + 1);
        p = a << 24 | r << 16 | g << 8 | b;
    }
    // Makes sure that one fully opaque and one fully clear texel are present, whatever the random
    // numbers gave.
    texels[0] = 0xffffffffu;
    texels[5] = 0;
    std::vector<uint32_t> background(kTarget * kTarget);
    for (uint32_t& p : background) {
        p = 0xff000000u | static_cast<uint32_t>(random() % 0xffffff);
    }
    const struct {
        double angle, sx, sy;
    } cases[] = {{17, 1, 1},        {90.5, 1.3, 0.7}, {200, 2.1, 2.1},
                 {-33, 0.45, -0.8}, {359.9, 1, 1},    {45, 3.7, 1.2}};
    for (const auto& c : cases) {
        const double r = c.angle * M_PI / 180;
        const pixman_transform_t transform = inverseOf(std::cos(r) * c.sx, std::sin(r) * c.sx,
                                                       -std::sin(r) * c.sy, std::cos(r) * c.sy, 30.3, 28.6);
        for (int firstRow : {0, 7, 29}) {
            std::vector<uint32_t> expected = background;
            pixman_image_t* src =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, texels.data(), kSize * 4);
            pixman_image_set_transform(src, &transform);
            pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_t* dst =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, kTarget, kTarget, expected.data(), kTarget * 4);
            // Source and target offsets are equal, so a later first row draws the lower part of
            // the same picture instead of shifting it.
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 3, firstRow, 0, 0, 3, firstRow,
                                     kTarget - 5, kTarget - firstRow);
            pixman_image_unref(dst);
            pixman_image_unref(src);

            std::vector<uint32_t> actual = background;
            const AffineSource source{texels.data(), kSize, kSize, kSize, transform};
            // The stride counts pixels here, while pixman's above counts bytes.
            engine::overAffineBilinear(source, actual.data() + firstRow * kTarget + 3, kTarget, 3, firstRow,
                                       kTarget - 5, kTarget - firstRow);
            EXPECT_TRUE(actual == expected) << c.angle << " degrees from row " << firstRow;
            // Two untouched buffers would also be equal, so this shows that something was drawn.
            if (firstRow == 0) {
                EXPECT_FALSE(actual == background) << "the picture lands in the target";
            }
        }
    }
}

} // namespace
