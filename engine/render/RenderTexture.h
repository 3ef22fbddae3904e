#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class ImageFormat { Jpeg, Png };

// A texture that node trees are drawn into, shown by its display sprite.
// A fresh texture is fully transparent. Drawing is immediate: after end()
// the pixels are there to read back. The node's content size is the texture
// size, anchored at its centre, so the picture is centred on its position;
// the display sprite's space has its origin at the picture's lower-left.
class RenderTexture : public Node {
public:
    // Null (one log line) for a width or height that is not positive.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    virtual bool initWithWidthAndHeight(int width, int height);

    // Starts drawing over the current picture / after clearing it to the
    // straight-alpha colour (0..1 each).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    // Draws the node tree into the texture. A node that is not in a tree is
    // placed by its own position, anchor and scale in texture pixels (origin
    // lower-left); a node with a parent is drawn where it is in the world.
    // Outside begin()/end() it draws over the picture as a begin/end pair.
    void drawNode(Node* node);
    void end();
    bool isDrawing() const { return _renderer != nullptr; }
    // The renderer between begin() and end(), else null.
    Renderer* getRenderer() const { return _renderer.get(); }

    Sprite* getSprite() const { return _sprite; }
    Texture* getTexture() const { return _texture.get(); }

    // RGBA bytes, premultiplied, first row the top row.
    ImageData newImage() const;

    // Writes the picture (JPEG without alpha, or PNG) under the writable
    // folder, later, then calls back once on the main thread after a frame
    // with success and the full path written (empty on failure). Empty file
    // names, ".." parts and absolute paths outside the writable folder are
    // refused: the callback then reports failure. Returns false when refused.
    using SaveCallback = std::function<void(RenderTexture*, bool success, const std::string& fullPath)>;
    bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::Jpeg,
                    SaveCallback callback = {});
    // Blocks until every save started so far has been written (tests, exit).
    static void waitForPendingSaves();

    // The full path a save would write, or empty when the name is refused.
    static std::string resolveSavePath(const std::string& fileName);

protected:
    RenderTexture() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    RefPtr<Texture> _texture;
    Sprite* _sprite = nullptr;
    std::unique_ptr<Renderer> _renderer;
};

} // namespace engine
