#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows a rectangle of a texture. Anchored at its centre; its content size is
// the picture's size. A texture rectangle reaching beyond the texture repeats
// the picture; a rectangle of zero width or height shows nothing. A missing
// file or frame gives an empty sprite (one log line), never null.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Replaces the picture with the whole texture (or file).
    void setTexture(Texture* texture);
    void setTexture(const std::string& filename);
    Texture* getTexture() const { return _texture.get(); }

    // Texels of the texture, rows from the top; the content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A frame describing what the sprite shows now (null when empty).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Sprite() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    RefPtr<Texture> _texture;
    Rect _rect;
    Vec2 _offsetPosition; // where the rectangle sits inside the content (trimmed frames)
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
