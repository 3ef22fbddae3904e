#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

class BandPool;
class Scene;

// Draws the director's scene into a frame texture of the frame size, the
// design area scaled to fit whole with black bars. One path for the
// window, headless runs and tests.
//
// A design area scaled up is drawn at design scale (one texel a pixel, no
// resampling per picture) and the whole picture is scaled up once: by the
// window's renderer on screen, by getFrame() for everything else.
class FrameRenderer {
public:
    static FrameRenderer* getInstance();
    ~FrameRenderer();

    // Installs the director's frame hook.
    void install();
    void uninstall();

    // One frame: clear, draw the scene (a fade draws its shown scene and
    // the fade colour over it).
    void drawFrame(Scene& scene);

    // The last frame drawn, of the frame size (null before the first).
    Texture* getFrame() const;
    // The last frame as drawn: the frame itself, or a smaller picture of the
    // same aspect to be scaled up to the frame size.
    Texture* getDrawnPicture() const { return _drawn.get(); }
    // RGBA bytes of the last frame, premultiplied, top row first.
    ImageData captureFrame() const;
    bool saveFrameToPng(const std::string& path) const;

    // Threads a frame is drawn with; the picture is the same for any count.
    void setThreadCount(int threads);
    int getThreadCount() const;

private:
    FrameRenderer();
    void scaleUpFrame() const;

    RefPtr<Texture> _drawn;
    mutable RefPtr<Texture> _frame; // the drawn picture scaled up, made when asked for
    mutable bool _frameCurrent = false;
    int _frameWidth = 0;
    int _frameHeight = 0;
    std::unique_ptr<BandPool> _pool;
};

} // namespace engine
