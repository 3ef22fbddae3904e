/*
 * Converts between PNG or JPEG files and premultiplied RGBA pictures in memory. Loading checks the
 * claimed size before the pixel buffer is allocated, then decodes, and multiplies PNG colours by
 * alpha. Saving checks the buffer, builds a converted copy and writes it through a FileReplacement
 * in the order begin, write, commit. libjpeg reports fatal errors through a callback that must not
 * return, so the two JPEG helpers are left by longjmp and hand the message back in a character
 * buffer for their callers to log.
 */
#include "engine/io/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/io/FileReplacement.h"
#include "engine/io/PngPixels.h"

namespace engine {
namespace {

// Scales each colour by alpha / 255, rounded to nearest by the added 127: 200 at alpha 128 becomes
// (25600 + 127) / 255 = 100. Opaque pixels would not change and are skipped; alpha 0 gives black.
void premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
        }
    }
}

// Works on a copy, so the caller's picture stays premultiplied. The way back is approximate: 100
// at alpha 128 gives (25500 + 64) / 128 = 199, where premultiply may have started from 200.
std::vector<uint8_t> unpremultiplied(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out(rgba);
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        if (a == 255) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Alpha 0 has no colour to recover and would divide by zero. The cap keeps a colour
            // larger than its alpha within a byte: 200 at alpha 100 would come to 510.
            out[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (out[i + c] * 255u + a / 2) / a));
        }
    }
    return out;
}

// The savers index the buffer by width and height, so a length that disagrees with them is refused
// along with an empty picture.
bool validSize(const ImageData& image) {
    return !image.empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// base has to stay the first member: libjpeg holds a pointer to it, and onJpegError casts that
// pointer back to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the text while libjpeg's error state is still there, then jumps to the setjmp of the
// running helper, which cleans up and returns false.
void onJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Runs the libjpeg compressor on an open file; false with `error` filled when
// libjpeg reports a fault. Kept free of C++ objects because of longjmp.
bool compressJpeg(std::FILE* file, const uint8_t* rgb, int width, int height, int quality, char* error) {
    jpeg_compress_struct info;
    JpegErrorManager manager;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onJpegError;
    // setjmp gives 0 on the first pass; a fatal error in a later libjpeg call comes back here with
    // 1.
    if (setjmp(manager.jump)) {
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quality, so the order has to be colour
    // space, defaults, quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// On false, image may already have its size and some of its rows, so the caller must drop it.
bool decompressJpeg(std::FILE* file, ImageData& image, char* error) {
    jpeg_decompress_struct info;
    JpegErrorManager manager;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onJpegError;
    // Damage the decoder recovers from is not printed past the engine's log.
    manager.base.output_message = [](j_common_ptr) {};
    if (setjmp(manager.jump)) {
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // The header alone may claim up to 65500 pixels a side; refuse what no
    // texture could hold before anything is allocated for it.
    if (info.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
        info.image_height > static_cast<JDIMENSION>(kMaxPictureSide)) {
        std::snprintf(error, JMSG_LENGTH_MAX, "%u x %u pixels is beyond the limit of %d a side",
                      static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height),
                      kMaxPictureSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after jpeg_read_header, which picks its own default, and before jpeg_start_decompress,
    // which fixes the output format. Alpha comes out as 255, so the pixels already count as
    // premultiplied.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgba.data() + static_cast<size_t>(info.output_scanline) * image.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

uint32_t ImageData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Red lands in the top byte and alpha in the lowest: opaque red gives 0xFF0000FF.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

ImageData decodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        logWarning("cannot read PNG '%s': %s", name.c_str(), bytes.empty() ? "no data" : png.message);
        png_image_free(&png);
        return {};
    }
    if (png.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        png.height > static_cast<png_uint_32>(kMaxPictureSide)) {
        logWarning("cannot read PNG '%s': %u x %u pixels is beyond the limit of %d a side", name.c_str(),
                   static_cast<unsigned>(png.width), static_cast<unsigned>(png.height), kMaxPictureSide);
        png_image_free(&png);
        return {};
    }
    // libpng converts palette, grey and 16-bit pictures to these four bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    ImageData image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, top row first. The call releases libpng's state
    // itself, so the success path has no png_image_free.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        logWarning("cannot read PNG '%s': %s", name.c_str(), png.message);
        png_image_free(&png);
        return {};
    }
    premultiply(image.rgba);
    return image;
}

ImageData loadPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarning("cannot open PNG '%s'", path.c_str());
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes, path);
}

ImageData loadJpegFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logWarning("cannot open JPEG '%s'", path.c_str());
        return {};
    }
    ImageData image;
    char error[JMSG_LENGTH_MAX] = {};
    const bool ok = decompressJpeg(file, image, error);
    // decompressJpeg leaves the file open on both outcomes, so it is closed before the result is
    // looked at.
    std::fclose(file);
    if (!ok) {
        logWarning("cannot read JPEG '%s': %s", path.c_str(), error);
        return {};
    }
    return image;
}

bool savePngFile(const std::string& path, const ImageData& image) {
    if (!validSize(image)) {
        logWarning("cannot write PNG '%s': the picture is empty", path.c_str());
        return false;
    }
    const std::vector<uint8_t> straight = unpremultiplied(image.rgba);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    FileReplacement replacement;
    std::string error;
    if (!replacement.begin(path, error)) {
        logWarning("cannot write PNG '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    // Returning before commit leaves it to the destructor of replacement to remove the temporary
    // file.
    if (!png_image_write_to_stdio(&png, replacement.file(), 0, straight.data(), 0, nullptr)) {
        logWarning("cannot write PNG '%s': %s", path.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    if (!replacement.commit(error)) {
        logWarning("cannot write PNG '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool saveJpegFile(const std::string& path, const ImageData& image, int quality) {
    if (!validSize(image)) {
        logWarning("cannot write JPEG '%s': the picture is empty", path.c_str());
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    // Alpha is left out without dividing by it: white at alpha 128 is held as 128 and written as
    // grey 128.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = image.rgba[i];
        rgb[j + 1] = image.rgba[i + 1];
        rgb[j + 2] = image.rgba[i + 2];
    }
    FileReplacement replacement;
    std::string error;
    if (!replacement.begin(path, error)) {
        logWarning("cannot write JPEG '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    char jpegError[JMSG_LENGTH_MAX] = {};
    if (!compressJpeg(replacement.file(), rgb.data(), image.width, image.height, quality, jpegError)) {
        logWarning("cannot write JPEG '%s': %s", path.c_str(), jpegError);
        return false;
    }
    if (!replacement.commit(error)) {
        logWarning("cannot write JPEG '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace engine
