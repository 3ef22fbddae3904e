#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

class Scene;

// Draws the director's scene into a frame texture of the frame size, the
// design area scaled to fit whole with black bars. One path for the
// window, headless runs and tests.
class FrameRenderer {
public:
    static FrameRenderer* getInstance();

    // Installs the director's frame hook.
    void install();
    void uninstall();

    // One frame: clear, draw the scene (a fade draws its shown scene and
    // the fade colour over it).
    void drawFrame(Scene& scene);

    // The last frame drawn (null before the first).
    Texture* getFrame() const { return _frame.get(); }
    // RGBA bytes of the last frame, premultiplied, top row first.
    ImageData captureFrame() const;
    bool saveFrameToPng(const std::string& path) const;

private:
    FrameRenderer() = default;

    RefPtr<Texture> _frame;
};

} // namespace engine
