#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture cut into nine pieces by its cap insets (the centre rectangle, in
// texels of the picture, rows from the top) and stretched to the content
// size: corners keep their size, edges stretch along, the centre both ways.
// A zero inset rectangle takes the middle third. Anchored at its centre.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& filename, const Rect& rect, const Rect& capInsets);
    static NineSliceSprite* create(const std::string& filename);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    bool init() override;
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getOriginalSize() const { return _frame ? _frame->getRect().size : Size(); }
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    NineSliceSprite() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    Rect effectiveInsets() const;

    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
};

} // namespace engine
