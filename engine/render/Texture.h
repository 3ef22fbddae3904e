#pragma once

#include <pixman.h>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/PngPixels.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };

// A picture the renderer can draw from or into: premultiplied ARGB pixels
// (pixman a8r8g8b8), top row first. Filtering and wrapping are properties of
// the texture, shared by every sprite drawing it.
class Texture : public Ref {
public:
    // The widest and highest texture, in pixels.
    static constexpr int kMaxSide = 16384;

    // Null (one log line) for an empty image.
    static Texture* createWithImage(const ImageData& image);
    // A transparent texture; null for a size that is not positive.
    static Texture* createEmpty(int width, int height);
    // Takes over decoded pixels without copying them; null for an empty buffer.
    static Texture* createWithPixels(PixelBuffer pixels);
    ~Texture() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    TextureFilter getFilter() const { return _filter; }
    void setFilter(TextureFilter filter) { _filter = filter; }
    void setAntiAliasTexParameters() { _filter = TextureFilter::Linear; }
    void setAliasTexParameters() { _filter = TextureFilter::Nearest; }
    // Sprite rectangles beyond the picture repeat it either way; the flag is
    // kept for callers that ask.
    bool isRepeat() const { return _repeat; }
    void setRepeat(bool repeat) { _repeat = repeat; }

    // Every pixel fully opaque (known for loaded pictures; textures drawn
    // into are never counted as opaque).
    bool isOpaque() const { return _opaque; }
    void markDrawnInto() { _opaque = false; }

    pixman_image_t* pixmanImage() const { return _image; }
    uint32_t* bits() const { return pixman_image_get_data(_image); }
    int stride() const { return pixman_image_get_stride(_image); }

    // RGBA bytes, premultiplied, top row first.
    ImageData readPixels() const;
    void clear(Color4B straightColor);

private:
    Texture(int width, int height);
    explicit Texture(PixelBuffer pixels);
    bool init() { return _image != nullptr; }
    template <typename T, typename... Args> friend T* createObject(Args&&...);

    int _width;
    int _height;
    pixman_image_t* _image = nullptr;
    TextureFilter _filter = TextureFilter::Linear;
    bool _repeat = false;
    bool _opaque = false;
};

} // namespace engine
