#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture (texels, rows from the top) that a sprite shows.
// `offset` moves a trimmed rectangle inside its original picture of
// `originalSize` (y up, from centre to centre).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    Vec2 getOffset() const { return _offset; }
    Size getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize)
        : _texture(texture), _rect(rect), _offset(offset), _originalSize(originalSize) {}
    bool init() { return static_cast<bool>(_texture); }
    template <typename T, typename... Args> friend T* createObject(Args&&...);

    RefPtr<Texture> _texture;
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
