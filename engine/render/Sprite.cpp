/*
 * Gives a node its picture and draws it. File and texture requests run through initWithTexture()
 * to setTextureRect(), which makes the content as big as the rectangle; frames run through
 * setSpriteFrame(), which takes the frame's original size and places the trimmed rectangle inside
 * it. Rectangle, offset and content size have to agree, since draw() and getSpriteFrame() read
 * them as one state. Without a texture the sprite is empty and draw() does nothing.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Ignores what `init` returns, so a picture that fails to load still yields an empty sprite.
template <typename Init> Sprite* makeSprite(Init init) {
    Sprite* sprite = Sprite::create();
    if (sprite) {
        init(*sprite);
    }
    return sprite;
}

SpriteFrame* cachedFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite frame '%s' is not in the cache", frameName.c_str());
    }
    return frame;
}

} // namespace

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite& s) { s.initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeSprite([&](Sprite& s) { s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return makeSprite([&](Sprite& s) { s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite& s) { s.initWithSpriteFrameName(frameName); });
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    initWithTexture(texture);
    return texture != nullptr;
}

bool Sprite::initWithTexture(Texture* texture) {
    const Rect whole = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return initWithTexture(texture, whole);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    _texture = texture;
    _offsetPosition = Vec2();
    setTextureRect(rect);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(cachedFrame(frameName));
}

void Sprite::setTexture(Texture* texture) {
    initWithTexture(texture);
}

void Sprite::setTexture(const std::string& filename) {
    initWithFile(filename);
}

// Clears the offset as well, or a rectangle set after a trimmed frame would be drawn shifted by
// that frame's margins.
void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    _offsetPosition = Vec2();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        _texture = nullptr;
        setTextureRect(Rect());
        return;
    }
    _texture = frame->getTexture();
    _rect = frame->getRect();
    const Size original = frame->getOriginalSize();
    setContentSize(original);
    // The frame's offset runs from centre to centre; adding half the trimmed margin turns it into
    // the rectangle's lower left corner. An original of 100 x 80 with a 60 x 40 rectangle and
    // offset (5, -10) gives (20 + 5, 20 - 10) = (25, 10).
    _offsetPosition = Vec2((original.width - _rect.size.width) / 2 + frame->getOffset().x,
                           (original.height - _rect.size.height) / 2 + frame->getOffset().y);
}

// An unknown name keeps the present picture, whereas initWithSpriteFrameName() empties the sprite.
void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = cachedFrame(frameName)) {
        setSpriteFrame(frame);
    }
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) {
        return nullptr;
    }
    const Size size = getContentSize();
    // Undoes the sum in setSpriteFrame(): (25, 10) less the half margins (20, 20) gives back (5,
    // -10).
    const Vec2 offset(_offsetPosition.x - (size.width - _rect.size.width) / 2,
                      _offsetPosition.y - (size.height - _rect.size.height) / 2);
    return SpriteFrame::create(_texture.get(), _rect, offset, size);
}

// Offset and original size are not compared, so two frames over the same texels both count as
// displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_texture) {
        return;
    }
    renderer.drawTexture(*_texture, _rect, Rect(_offsetPosition, _rect.size), nodeToTarget,
                         {getDisplayedOpacity(), getDisplayedColor(), _blend});
}

} // namespace engine
