#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Text drawn from a strip of equally sized glyph cells (e.g. "0123456789"
// or "0123456789:" starting at '0'), read left to right, top to bottom.
// Characters outside the strip leave an empty cell. Anchored at its centre;
// its content size is (number of characters x cell width, cell height).
class AtlasLabel : public Node {
public:
    // A missing picture logs one line and gives a label that draws nothing.
    static AtlasLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char startCharacter);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, char startCharacter);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture* getTexture() const { return _texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    AtlasLabel() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    std::string _text;
    RefPtr<Texture> _texture;
    int _itemWidth = 0;
    int _itemHeight = 0;
    unsigned char _startCharacter = '0';
};

} // namespace engine
