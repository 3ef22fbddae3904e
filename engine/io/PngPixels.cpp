/*
 * Decodes a PNG held in memory into 32-bit pixel words by driving libpng with its own read and
 * error callbacks. The entry point sets up a Decoding record, which the callbacks and decode()
 * share, and decode() reads the header, checks the size, sets the transforms and reads the rows. A
 * libpng error jumps back into decode(), which reports a fault. The entry point then releases
 * libpng's structures, takes over the pixel memory and either logs or returns the picture.
 */
#include "engine/io/PngPixels.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A cursor over bytes it does not own; offset never passes size.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing with the bytes left avoids the overflow that offset + length could have. png_error
    // does not return, so the copy runs only when enough data remains.
    if (reader->size - reader->offset < length) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Lives in the caller's frame, outside decode(), so what was written before a longjmp can still be
// read afterwards: the message, the size and the pixel pointer.
struct Decoding {
    std::jmp_buf jump;
    char message[256];
    MemoryReader reader;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    uint32_t* pixels = nullptr; // malloc'd; the caller owns it whatever happens
    bool opaque = true;
};

void onError(png_structp png, png_const_charp message) {
    auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
    // The text is copied before the jump because libpng may have built it in a stack frame that
    // the jump discards. Longer messages are cut to 255 characters.
    std::snprintf(decoding->message, sizeof decoding->message, "%s", message);
    std::longjmp(decoding->jump, 1);
}

// Ancillary-chunk complaints (colour profiles and the like) say nothing
// about the pixels.
void onWarning(png_structp, png_const_charp) {}

// Every format to 8-bit BGRA bytes, which are a8r8g8b8 words on a
// little-endian machine (ARGB bytes on a big-endian one); alpha is
// premultiplied with no gamma change, like the bytes say.
bool setTransforms(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // A tRNS chunk gives transparency to images whose colour type has no alpha channel, such as
    // palette ones, so it counts as alpha here.
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        // Scales 16-bit samples to 8 bits with rounding instead of dropping the low byte.
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    png_set_swap_alpha(png);
    if (!hasAlpha) {
        png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
    }
#else
    png_set_bgr(png);
    if (!hasAlpha) {
        // Images without alpha get a constant 255 byte, so every format ends up at four bytes a
        // pixel.
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
#endif
    if (hasAlpha) {
        png_set_alpha_mode(png, PNG_ALPHA_PREMULTIPLIED, PNG_GAMMA_LINEAR);
        // Naming linear for both screen and file overrides any gamma the file declares, leaving
        // only the multiplication: red 255 at alpha 128 becomes 128.
        png_set_gamma(png, PNG_GAMMA_LINEAR, PNG_GAMMA_LINEAR);
    }
    return hasAlpha;
}

bool allOpaque(const uint32_t* row, png_uint_32 width) {
    uint32_t all = 0xff000000u;
    for (png_uint_32 x = 0; x < width; ++x) {
        // ANDing the words keeps the alpha bits only if every pixel has them: 0xff and 0x80 leave
        // 0x80, so the row is not opaque.
        all &= row[x];
    }
    return (all & 0xff000000u) == 0xff000000u;
}

enum class Outcome { Decoded, Fault, TooLarge };

// Kept free of C++ objects with destructors because of longjmp.
Outcome decode(png_structp png, png_infop info, Decoding& d) {
    // The direct call returns 0 and decoding goes on; after onError() jumps here it returns 1.
    if (setjmp(d.jump)) {
        return Outcome::Fault;
    }
    png_set_read_fn(png, &d.reader, readFromMemory);
    png_read_info(png, info);
    d.width = png_get_image_width(png, info);
    d.height = png_get_image_height(png, info);
    if (d.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        d.height > static_cast<png_uint_32>(kMaxPictureSide)) {
        return Outcome::TooLarge;
    }
    const bool hasAlpha = setTransforms(png, info);
    // Gives 7 passes for an interlaced image and 1 otherwise. It must be called before
    // png_read_update_info, which fixes the row layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are written straight into slots of width * 4 bytes, so a longer row would run past its
    // slot.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(d.width) * 4) {
        png_error(png, "unexpected row size");
    }
    // The side limit keeps this at 1 GiB or less. The pointer goes into d at once, so the caller
    // can free it if a later row fails.
    d.pixels = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(d.width) * d.height * 4));
    if (!d.pixels) {
        png_error(png, "out of memory");
    }
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass == passes - 1;
        for (png_uint_32 y = 0; y < d.height; ++y) {
            uint32_t* row = d.pixels + static_cast<size_t>(y) * d.width;
            // Each pass fills in more pixels of the same row, so it must be given the row as
            // earlier passes left it.
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            // Rows are complete only in the last pass, and the scan stops after the first row that
            // is not opaque.
            if (last && hasAlpha && d.opaque) {
                d.opaque = allOpaque(row, d.width);
            }
        }
    }
    return Outcome::Decoded;
}

} // namespace

PixelBuffer decodePngPixels(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        logWarning("cannot read PNG '%s': no data", name.c_str());
        return {};
    }
    Decoding d{};
    d.reader = {bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool started = info != nullptr;
    const Outcome outcome = started ? decode(png, info, d) : Outcome::Fault;
    png_destroy_read_struct(&png, started ? &info : nullptr, nullptr);
    PixelBuffer buffer;
    // Ownership is taken before the outcome is looked at, so the early returns below free a partly
    // decoded picture.
    buffer.pixels.reset(d.pixels);
    if (outcome == Outcome::TooLarge) {
        logWarning("cannot read PNG '%s': %u x %u pixels is beyond the limit of %d a side", name.c_str(),
                   static_cast<unsigned>(d.width), static_cast<unsigned>(d.height), kMaxPictureSide);
        return {};
    }
    if (outcome != Outcome::Decoded) {
        // If libpng's structures could not be created, decode() never ran and a fixed text stands
        // in for its message.
        logWarning("cannot read PNG '%s': %s", name.c_str(), started ? d.message : "out of memory");
        return {};
    }
    buffer.width = static_cast<int>(d.width);
    buffer.height = static_cast<int>(d.height);
    buffer.opaque = d.opaque;
    return buffer;
}

} // namespace engine
