/*
 * Wraps a pixman image of premultiplied ARGB words, made empty, by adopting decoded pixels or by
 * converting RGBA bytes. The factories check their input before createObject() is called, and a
 * failed pixman allocation leaves a null image that init() reports. Rows are packed without
 * padding, which lets the conversion loops run over all pixels with one index.
 */
#include "engine/render/Texture.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

Texture::Texture(int width, int height) : _width(width), _height(height) {
    // Given no bits, pixman allocates the pixels itself and clears them, which makes the texture
    // transparent.
    _image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
}

static_assert(Texture::kMaxSide == kMaxPictureSide, "decoders refuse what textures cannot hold");

Texture::Texture(PixelBuffer pixels) : _width(pixels.width), _height(pixels.height), _opaque(pixels.opaque) {
    // The buffer gives up its pixels here. Pixman does not free bits passed in to it, so either
    // the failure branch or the destroy function must do so, exactly once.
    uint32_t* bits = pixels.pixels.release();
    _image = pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height, bits, _width * 4);
    if (!_image) {
        std::free(bits);
        return;
    }
    pixman_image_set_destroy_function(
        _image, [](pixman_image_t*, void* data) { std::free(data); }, bits);
}

Texture* Texture::createWithPixels(PixelBuffer pixels) {
    if (pixels.empty() || pixels.width <= 0 || pixels.height <= 0) {
        logWarning("cannot make a texture from an empty picture");
        return nullptr;
    }
    return createObject<Texture>(std::move(pixels));
}

Texture::~Texture() {
    if (_image) {
        pixman_image_unref(_image);
    }
}

Texture* Texture::createEmpty(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logWarning("cannot make a texture of %d x %d pixels", width, height);
        return nullptr;
    }
    return createObject<Texture>(width, height);
}

Texture* Texture::createWithImage(const ImageData& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        logWarning("cannot make a texture from an empty picture");
        return nullptr;
    }
    Texture* texture = createEmpty(image.width, image.height);
    if (!texture) {
        return nullptr;
    }
    uint32_t* out = texture->bits();
    const uint8_t* in = image.rgba.data();
    const size_t count = static_cast<size_t>(image.width) * image.height;
    bool opaque = true;
    for (size_t i = 0; i < count; ++i, in += 4) {
        // Bytes R, G, B, A become one ARGB word: 10 20 30 FF (hex) gives FF102030. Nothing is
        // multiplied by alpha, so the input must be premultiplied already.
        out[i] = static_cast<uint32_t>(in[3]) << 24 | static_cast<uint32_t>(in[0]) << 16 |
                 static_cast<uint32_t>(in[1]) << 8 | in[2];
        opaque = opaque && in[3] == 255;
    }
    texture->_opaque = opaque;
    return texture;
}

ImageData Texture::readPixels() const {
    ImageData image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    const uint32_t* in = bits();
    uint8_t* out = image.rgba.data();
    const size_t count = static_cast<size_t>(_width) * _height;
    for (size_t i = 0; i < count; ++i, out += 4) {
        const uint32_t p = in[i];
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
        out[3] = static_cast<uint8_t>(p >> 24);
    }
    return image;
}

void Texture::clear(Color4B c) {
    const uint32_t a = c.a;
    // Premultiplies, rounding to the nearest: a red of 200 at alpha 128 gives (25600 + 127) / 255
    // = 100.
    const uint32_t pixel =
        a << 24 | ((c.r * a + 127) / 255) << 16 | ((c.g * a + 127) / 255) << 8 | ((c.b * a + 127) / 255);
    // pixman_fill counts the stride in 32-bit words, hence the division.
    pixman_fill(bits(), stride() / 4, 32, 0, 0, _width, _height, pixel);
}

} // namespace engine
