/*
 * Draws the director's scene into an off-screen texture and hands out the finished frame. After
 * install, the director calls drawFrame, which picks a picture size, records the scene through a
 * Renderer and runs the drawing on the thread pool by flushing. When the frame is larger than the
 * design area the picture stays at design scale, and getFrame enlarges it only when somebody asks,
 * keeping the copy until the next drawFrame.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/BandPool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace engine {
namespace {

struct Drawing {
    int width, height;
    AffineTransform designToPixels;
};

// Where the frame is drawn: at the frame size when the design area fits as
// it is or shrinks, else at design scale in a picture of the frame's aspect.
Drawing drawingFor(Size design, int frameWidth, int frameHeight) {
    const AffineTransform showAll = Renderer::showAll(design, frameWidth, frameHeight);
    const float scale = showAll.a;
    // The small tolerance keeps rounding in the scale from forcing an extra enlarging pass; the
    // size checks also rule out an empty design.
    if (scale <= 1.0f + 1e-4f || design.width <= 0 || design.height <= 0) {
        return {frameWidth, frameHeight, showAll};
    }
    const int width = std::max(1, static_cast<int>(std::lround(frameWidth / scale)));
    const int height = std::max(1, static_cast<int>(std::lround(frameHeight / scale)));
    const float offsetX = (width - design.width) / 2;
    const float offsetY = (height - design.height) / 2;
    // A design of 800 x 600 in a frame of 1920 x 1200 at scale 2 gives a picture of 960 x 600 with
    // offsetX 80. Design y points up and rows go down, so the origin lands at pixel (80, 600).
    return {width, height, {1, 0, 0, -1, offsetX, height - offsetY}};
}

bool sizeIs(const Texture* texture, int width, int height) {
    return texture && texture->getPixelsWide() == width && texture->getPixelsHigh() == height;
}

} // namespace

FrameRenderer::FrameRenderer() : _pool(std::make_unique<BandPool>(BandPool::defaultThreadCount())) {}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer* FrameRenderer::getInstance() {
    static FrameRenderer instance;
    return &instance;
}

void FrameRenderer::install() {
    // The callback captures this, so the object must stay alive until uninstall replaces it.
    Director::getInstance()->setFrameRenderer([this](Scene& scene) { drawFrame(scene); });
}

void FrameRenderer::uninstall() {
    Director::getInstance()->setFrameRenderer({});
}

void FrameRenderer::setThreadCount(int threads) {
    // Counts below 1 are raised to 1, so there is a pool for flush and scaleUpFrame to use.
    _pool = std::make_unique<BandPool>(std::max(1, threads));
}

int FrameRenderer::getThreadCount() const {
    return _pool->threadCount();
}

void FrameRenderer::drawFrame(Scene& scene) {
    const Director* director = Director::getInstance();
    const int width = std::max(1, static_cast<int>(std::lround(director->getFrameSize().width)));
    const int height = std::max(1, static_cast<int>(std::lround(director->getFrameSize().height)));
    const Size win = director->getWinSize();
    const Drawing drawing = drawingFor(win, width, height);
    // The texture is reused while its size holds. If a new one cannot be made, _drawn stays null
    // and getFrame returns null.
    if (!sizeIs(_drawn.get(), drawing.width, drawing.height)) {
        _drawn = Texture::createEmpty(drawing.width, drawing.height);
        if (!_drawn) {
            return;
        }
    }
    _frameWidth = width;
    _frameHeight = height;
    // Marks the enlarged copy as stale; the texture itself is kept for reuse.
    _frameCurrent = false;
    Renderer renderer(_drawn.get(), drawing.designToPixels, Renderer::Mode::Deferred);
    // Opaque black also fills the margins that the design area does not reach.
    renderer.clearTarget({0, 0, 0, 255});
    auto* fade = dynamic_cast<TransitionFade*>(&scene);
    if (!fade) {
        scene.visit(renderer, AffineTransform::identity());
    } else {
        // A fade shows one of its scenes at a time under the overlay. Without a scene to show, the
        // overlay is still drawn.
        if (Scene* shown = fade->isShowingInScene() ? fade->getInScene() : fade->getOutScene()) {
            shown->visit(renderer, AffineTransform::identity());
        }
        renderer.fillRect(Rect(0, 0, win.width, win.height), AffineTransform::identity(),
                          {fade->getOverlayOpacity(), fade->getFadeColor(), BlendFunc::alphaPremultiplied()});
    }
    renderer.flush(_pool.get());
}

Texture* FrameRenderer::getFrame() const {
    // Covers two cases: nothing drawn yet, which returns null, and a picture already at frame
    // size, which needs no copy.
    if (!_drawn || sizeIs(_drawn.get(), _frameWidth, _frameHeight)) {
        return _drawn.get();
    }
    if (!_frameCurrent) {
        if (!sizeIs(_frame.get(), _frameWidth, _frameHeight)) {
            _frame = Texture::createEmpty(_frameWidth, _frameHeight);
        }
        if (!_frame) {
            // Without memory for the copy the caller gets the smaller picture, so its size may
            // differ from the frame's.
            return _drawn.get();
        }
        scaleUpFrame();
        _frameCurrent = true;
    }
    return _frame.get();
}

void FrameRenderer::scaleUpFrame() const {
    const int width = _frame->getPixelsWide();
    const int height = _frame->getPixelsHigh();
    pixman_f_transform_t f{};
    // pixman transforms lead from output to source, so enlarging 960 to 1920 uses 0.5.
    f.m[0][0] = static_cast<double>(_drawn->getPixelsWide()) / width;
    f.m[1][1] = static_cast<double>(_drawn->getPixelsHigh()) / height;
    f.m[2][2] = 1;
    pixman_transform_t transform;
    pixman_transform_from_pixman_f_transform(&transform, &f);
    // Never more bands than rows, so each band has at least one. The integer split leaves no gaps:
    // 1080 rows in 16 bands start 0, 67, 135.
    const int bands = std::min(height, _pool->threadCount() * 2);
    _pool->run(bands, [&](int band) {
        const int y0 = height * band / bands;
        const int y1 = height * (band + 1) / bands;
        // Each band makes its own images, because pixman keeps changing state in them that threads
        // must not share.
        pixman_image_t* source =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, _drawn->getPixelsWide(), _drawn->getPixelsHigh(),
                                     _drawn->bits(), _drawn->stride());
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Repeats the edge pixels outwards; otherwise bilinear sampling would blend transparency
        // into the frame's border.
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        uint32_t* rows = _frame->bits() + static_cast<size_t>(y0) * (_frame->stride() / 4);
        pixman_image_t* rowsImage =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width, y1 - y0, rows, _frame->stride());
        // Passing y0 as source row puts it through the transform, so neighbouring bands join
        // without a seam.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, rowsImage, 0, y0, 0, 0, 0, 0, width,
                                 y1 - y0);
        pixman_image_unref(rowsImage);
        pixman_image_unref(source);
    });
}

ImageData FrameRenderer::captureFrame() const {
    // May run the enlarging pass, so the capture has the frame's size unless that copy could not
    // be made.
    const Texture* frame = getFrame();
    return frame ? frame->readPixels() : ImageData{};
}

bool FrameRenderer::saveFrameToPng(const std::string& path) const {
    if (!_drawn) {
        logWarning("no frame has been drawn yet; nothing to save to '%s'", path.c_str());
        return false;
    }
    return savePngFile(path, captureFrame());
}

} // namespace engine
