/*
 * Turns the bytes of a window dump into RGBA pixels. The decoder reads the header first, refuses
 * layouts it does not handle and sizes the data cannot fill, and only then walks the rows. Each
 * pixel is put together in the dump's own byte order, split by the colour masks and widened to 8
 * bits a channel; a direct-colour value passes through the colour map last.
 */
#include "XwdPicture.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

constexpr size_t kHeaderWords = 25;
constexpr size_t kColourEntryBytes = 12;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColour = 4;
constexpr uint32_t kDirectColour = 5;

// The header's fields, in the order xwd writes them.
enum Field {
    HeaderSize = 0,
    PixmapFormat = 2,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
};

// Serves the header and the colour map, which are big-endian whatever the ByteOrder field says
// about the pixels.
uint32_t bigEndian(const std::string& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t k = 0; k < size; ++k) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
    }
    return value;
}

// The bytes 11 22 33 (hex) give 0x112233 with the most significant first and 0x332211 otherwise.
uint32_t pixelValue(const std::string& bytes, size_t at, size_t size, bool mostSignificantFirst) {
    uint32_t value = 0;
    for (size_t k = 0; k < size; ++k) {
        const uint32_t byte = static_cast<uint8_t>(bytes[at + k]);
        value |= mostSignificantFirst ? byte << (8 * (size - 1 - k)) : byte << (8 * k);
    }
    return value;
}

// Scales by the mask's own maximum, so a full 5-bit channel gives 255: under mask 0xF800 the top
// is 31, and 16 becomes 16 * 255 / 31 = 131.
uint8_t channel(uint32_t value, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const uint32_t bits = (value & mask) >> std::countr_zero(mask);
    const uint32_t top = mask >> std::countr_zero(mask);
    return static_cast<uint8_t>(bits * 255 / top);
}

} // namespace

engine::ImageData decodeXwd(const std::string& bytes, std::string& error) {
    if (bytes.size() < kHeaderWords * 4) {
        error = "the dump is shorter than its header";
        return {};
    }
    std::array<uint32_t, kHeaderWords> header{};
    for (size_t k = 0; k < kHeaderWords; ++k) {
        header[k] = bigEndian(bytes, k * 4, 4);
    }
    const uint32_t bitsPerPixel = header[BitsPerPixel];
    if (header[PixmapFormat] != kZPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        (header[VisualClass] != kTrueColour && header[VisualClass] != kDirectColour)) {
        error = "not a true-colour ZPixmap of 24 or 32 bits a pixel";
        return {};
    }
    // The stated header size can exceed the 25 words read above. Widening the count first keeps
    // the product from wrapping at 32 bits.
    const size_t colours = header[HeaderSize] + size_t{header[ColourCount]} * kColourEntryBytes;
    const size_t width = header[Width], height = header[Height], stride = header[BytesPerLine];
    // Rows may be padded but not short: 3 pixels of 24 bits need 9 bytes, so a stride of 12 passes
    // and 8 fails.
    if (width == 0 || height == 0 || stride < width * bitsPerPixel / 8 ||
        bytes.size() < colours + stride * height) {
        error = "the dump is shorter than its pixels";
        return {};
    }
    // A direct-colour visual looks each channel up in the colour map (an identity map on a virtual server).
    const bool lookUp = header[VisualClass] == kDirectColour && header[ColourCount] >= 256;
    auto mapped = [&](uint8_t value, size_t part) -> uint8_t {
        if (!lookUp) {
            return value;
        }
        // Steps over the entry's 4-byte pixel number to one of its 16-bit colours, of which the
        // high byte is kept.
        const size_t entry = header[HeaderSize] + value * kColourEntryBytes + 4 + part * 2;
        return static_cast<uint8_t>(bigEndian(bytes, entry, 2) >> 8);
    };
    engine::ImageData image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(width * height * 4);
    const size_t pixelBytes = bitsPerPixel / 8;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint32_t value =
                pixelValue(bytes, colours + y * stride + x * pixelBytes, pixelBytes, header[ByteOrder] != 0);
            uint8_t* out = &image.rgba[(y * width + x) * 4];
            out[0] = mapped(channel(value, header[RedMask]), 0);
            out[1] = mapped(channel(value, header[GreenMask]), 1);
            out[2] = mapped(channel(value, header[BlueMask]), 2);
            out[3] = 255;
        }
    }
    return image;
}
