/*
 * Saves pictures as PNG and JPEG, loads them back and compares pixels within a small tolerance,
 * then feeds the loaders bad files. Pixels in memory are premultiplied RGBA, top row first.
 * Failures are expected to give an empty picture or false, with one log line each and no
 * exception.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/ImageCodec.h"
#include "support/PixelProbe.h"

using namespace engine;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;

namespace {

class ImageCodecTest : public testing::Test {
protected:
    std::string folder = pixelprobe::makeTempFolder("render-codec");
    std::string file(const std::string& name) const { return folder + "/" + name; }
};

TEST_F(ImageCodecTest, PngRoundTripKeepsPremultipliedColours) {
    ImageData image = pixelprobe::solidImage(3, 2, {0, 0, 0, 0});
    const Color4B pixels[] = {{255, 0, 0, 255}, {64, 32, 0, 128}, {0, 0, 0, 0}, {10, 20, 30, 40}};
    for (int i = 0; i < 4; ++i) {
        // Copies four bytes starting at r, which relies on the colour's members lying in the order
        // r, g, b, a without gaps.
        std::copy(&pixels[i].r, &pixels[i].r + 4, image.rgba.begin() + i * 4);
    }
    ASSERT_TRUE(savePngFile(file("a.png"), image));
    const ImageData back = loadPngFile(file("a.png"));
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    for (int i = 0; i < 4; ++i) {
        // PNG holds colours that are not premultiplied, so rounding can cost one step. For 10 at
        // alpha 40: 10 * 255 / 40 gives 64, and 64 * 40 / 255 gives 10 again.
        EXPECT_TRUE(colorNear(pixelAt(back, i % 3, i / 3), pixels[i], 1)) << i;
    }
}

TEST_F(ImageCodecTest, JpegRoundTripDropsAlphaAsOverBlack) {
    ImageData image = pixelprobe::solidImage(16, 16, {200, 100, 50, 255});
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &image.rgba[(y * 16 + x) * 4];
            p[0] = 100, p[1] = 50, p[2] = 25, p[3] = 128; // half-transparent, premultiplied
        }
    }
    ASSERT_TRUE(saveJpegFile(file("a.jpg"), image, 95));
    const ImageData back = loadJpegFile(file("a.jpg"));
    ASSERT_EQ(back.width, 16);
    ASSERT_EQ(back.height, 16);
    EXPECT_TRUE(colorNear(pixelAt(back, 4, 2), {200, 100, 50, 255}, 4));
    // The premultiplied 100 is already the colour over black, so it is kept and not scaled back up
    // to 200. Both samples lie away from the border at row 8, where JPEG blurs, and 4 allows for
    // its loss.
    EXPECT_TRUE(colorNear(pixelAt(back, 4, 13), {100, 50, 25, 255}, 4));
}

TEST_F(ImageCodecTest, BadInputGivesAnEmptyPictureAndOneLogLine) {
    { std::ofstream(file("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\nnot really"; }
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"missing", file("none.png")}, {"corrupt", file("broken.png")}};
    for (const auto& c : cases) {
        pixelprobe::LogLines log;
        EXPECT_TRUE(loadPngFile(c.path).empty()) << c.name;
        EXPECT_EQ(log.count(), 1u) << c.name;
    }
    pixelprobe::LogLines log;
    EXPECT_TRUE(decodePng({}, "nothing").empty());
    EXPECT_FALSE(savePngFile(file("empty.png"), ImageData{}));
    EXPECT_FALSE(
        saveJpegFile(folder + "/no/such/folder/x.jpg", pixelprobe::solidImage(2, 2, {1, 2, 3, 255})));
    // One line for each of the three failing calls above.
    EXPECT_EQ(log.count(), 3u);
}

// A JPEG header may claim up to 65500 pixels a side in a file of a few
// hundred bytes; what no texture could hold is refused before decoding.
TEST_F(ImageCodecTest, AJpegClaimingMorePixelsThanATextureHoldsIsRefused) {
    ASSERT_TRUE(saveJpegFile(file("small.jpg"), pixelprobe::solidImage(2, 2, {10, 20, 30, 255})));
    std::ifstream in(file("small.jpg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The marker takes 2 bytes, the length 2 and the precision 1, so the height starts at offset 5
    // and the width at 7.
    const size_t frame = bytes.find("\xff\xc0"); // start of frame: length, precision, height, width
    ASSERT_NE(frame, std::string::npos);
    for (const size_t at : {frame + 5, frame + 7}) {
        // JPEG stores sizes high byte first: 60000 is 0xEA60, written as EA then 60.
        bytes[at] = static_cast<char>(60000 >> 8);
        bytes[at + 1] = static_cast<char>(60000 & 0xff);
    }
    std::ofstream(file("huge.jpg"), std::ios::binary) << bytes;
    pixelprobe::LogLines log;
    EXPECT_TRUE(loadJpegFile(file("huge.jpg")).empty());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("60000 x 60000 pixels is beyond the limit of 16384 a side"),
              std::string::npos)
        << log.lines()[0];
}

} // namespace
