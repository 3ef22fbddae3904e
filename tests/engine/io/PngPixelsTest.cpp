/*
 * Compares the decoder that yields packed ARGB pixels with the plain RGBA decoder, and checks that
 * both refuse bad input. A helper has libpng encode a generated picture in a chosen format, and
 * the main test decodes those bytes both ways and compares pixel by pixel. For the refusals, a
 * tiny valid picture gets a false size and a matching checksum, so the size itself has to be what
 * is rejected.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "engine/io/ImageCodec.h"
#include "engine/io/PngPixels.h"

namespace {

using namespace engine;

// A picture of every alpha step and colour ramp, written by libpng in `format`.
std::vector<uint8_t> encode(png_uint_32 format, int width, int height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    std::vector<uint8_t> straight(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < straight.size(); i += 4) {
        const size_t n = i / 4;
        // The casts wrap at 256, so pixel 37 has red 259 - 256 = 3 and pixel 86 has alpha 258 -
        // 256 = 2.
        straight[i] = static_cast<uint8_t>(n * 7);
        straight[i + 1] = static_cast<uint8_t>(n * 13 + 5);
        straight[i + 2] = static_cast<uint8_t>(255 - n);
        straight[i + 3] = static_cast<uint8_t>(n * 3);
    }
    // Let libpng turn the RGBA bytes into the format asked for.
    png_image rgba = png;
    rgba.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> converted(PNG_IMAGE_SIZE(png));
    // The colour map size macro multiplies by this count, so it must be set first. 256 is the most
    // an 8-bit index can address.
    png.colormap_entries = 256;
    std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(png));
    std::vector<uint8_t> bytes;
    png_alloc_size_t size = 0;
    if (format == PNG_FORMAT_RGBA) {
        // Encoding takes two passes: this one only measures the size, and the next writes into a
        // buffer of that size.
        png_image_write_get_memory_size(png, size, 0, straight.data(), 0, nullptr);
        bytes.resize(size);
        png_image_write_to_memory(&png, bytes.data(), &size, 0, straight.data(), 0, nullptr);
    } else {
        // Round trip through libpng's reader to get the bytes in the format.
        std::vector<uint8_t> full;
        png_image_write_get_memory_size(rgba, size, 0, straight.data(), 0, nullptr);
        full.resize(size);
        png_image_write_to_memory(&rgba, full.data(), &size, 0, straight.data(), 0, nullptr);
        png_image reader{};
        reader.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&reader, full.data(), size);
        // begin_read fills in the file's own format, so the wanted one has to be set after it and
        // before finish_read, which converts.
        reader.format = format;
        // Without a background colour, dropping alpha blends the picture onto what the output
        // buffer holds, here zeros.
        png_image_finish_read(&reader, nullptr, converted.data(), 0, colormap.data());
        // The reader may use fewer than 256 entries, and the written palette must match the count
        // it reports.
        png.colormap_entries = reader.colormap_entries;
        png_image_write_get_memory_size(png, size, 0, converted.data(), 0, colormap.data());
        bytes.resize(size);
        png_image_write_to_memory(&png, bytes.data(), &size, 0, converted.data(), 0, colormap.data());
    }
    bytes.resize(size);
    return bytes;
}

TEST(PngPixels, MatchTheRgbaDecoderForEveryFormat) {
    const struct {
        const char* name;
        png_uint_32 format;
        bool opaque;
    } cases[] = {
        {"rgba", PNG_FORMAT_RGBA, false},
        {"rgb", PNG_FORMAT_RGB, true},
        {"gray", PNG_FORMAT_GRAY, true},
        {"gray+alpha", PNG_FORMAT_GA, false},
        {"palette+tRNS", PNG_FORMAT_RGBA_COLORMAP, false},
    };
    for (const auto& c : cases) {
        // Width and height differ, so a decoder that swaps them is caught.
        const std::vector<uint8_t> bytes = encode(c.format, 19, 11);
        const ImageData expected = decodePng(bytes, c.name);
        const PixelBuffer pixels = decodePngPixels(bytes, c.name);
        ASSERT_FALSE(pixels.empty()) << c.name;
        ASSERT_EQ(pixels.width, expected.width);
        ASSERT_EQ(pixels.height, expected.height);
        EXPECT_EQ(pixels.opaque, c.opaque) << c.name;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const uint32_t rgba = expected.pixel(x, y);
                // Alpha moves from the lowest byte to the highest: 0x11223344 in RGBA becomes
                // 0x44112233 in ARGB.
                const uint32_t argb = (rgba & 0xff) << 24 | rgba >> 8;
                ASSERT_EQ(pixels.pixels[static_cast<size_t>(y) * pixels.width + x], argb)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

// The CRC-32 that PNG chunks use, worked out bit by bit without a table.
uint32_t crc32Of(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A 1 x 1 picture whose header claims another size (the header's CRC mended).
std::vector<uint8_t> withClaimedSize(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = encode(PNG_FORMAT_RGBA, 1, 1);
    // PNG stores integers with the high byte first: 0x01020304 is written as 1, 2, 3, 4.
    auto put = [&bytes](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        }
    };
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts at
    // 16 and the height at 20.
    put(16, width);
    put(20, height);
    // The checksum covers the 4 type bytes and 13 header bytes from offset 12, and follows them at
    // 29. It must come after both sizes are written.
    put(29, crc32Of(bytes.data() + 12, 17));
    return bytes;
}

TEST(PngPixels, RefusesPicturesBeyondTheTextureLimitAndBrokenData) {
    EXPECT_TRUE(decodePngPixels(withClaimedSize(kMaxPictureSide + 1, 4), "wide").empty());
    EXPECT_TRUE(decodePngPixels(withClaimedSize(4, 200000), "tall").empty());
    // This size would need 100000 x 100000 x 4 bytes, or 40 GB, so it has to be refused before the
    // pixels are allocated.
    EXPECT_TRUE(decodePng(withClaimedSize(100000, 100000), "huge").empty());
    std::vector<uint8_t> cut = encode(PNG_FORMAT_RGBA, 8, 8);
    cut.resize(cut.size() / 2);
    EXPECT_TRUE(decodePngPixels(cut, "cut").empty());
    EXPECT_TRUE(decodePngPixels({}, "nothing").empty());
}

} // namespace
