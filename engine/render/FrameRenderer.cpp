#include "engine/render/FrameRenderer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

FrameRenderer* FrameRenderer::getInstance() {
    static FrameRenderer instance;
    return &instance;
}

void FrameRenderer::install() {
    Director::getInstance()->setFrameRenderer([this](Scene& scene) { drawFrame(scene); });
}

void FrameRenderer::uninstall() {
    Director::getInstance()->setFrameRenderer({});
}

void FrameRenderer::drawFrame(Scene& scene) {
    const Director* director = Director::getInstance();
    const int width = std::max(1, static_cast<int>(std::lround(director->getFrameSize().width)));
    const int height = std::max(1, static_cast<int>(std::lround(director->getFrameSize().height)));
    if (!_frame || _frame->getPixelsWide() != width || _frame->getPixelsHigh() != height) {
        _frame = Texture::createEmpty(width, height);
        if (!_frame) {
            return;
        }
    }
    _frame->clear({0, 0, 0, 255});
    Renderer renderer(_frame.get(), Renderer::showAll(director->getWinSize(), width, height));
    auto* fade = dynamic_cast<TransitionFade*>(&scene);
    if (!fade) {
        scene.visit(renderer, AffineTransform::identity());
        return;
    }
    if (Scene* shown = fade->isShowingInScene() ? fade->getInScene() : fade->getOutScene()) {
        shown->visit(renderer, AffineTransform::identity());
    }
    const Size win = director->getWinSize();
    renderer.fillRect(Rect(0, 0, win.width, win.height), AffineTransform::identity(),
                      {fade->getOverlayOpacity(), fade->getFadeColor(), BlendFunc::alphaPremultiplied()});
}

ImageData FrameRenderer::captureFrame() const {
    return _frame ? _frame->readPixels() : ImageData{};
}

bool FrameRenderer::saveFrameToPng(const std::string& path) const {
    if (!_frame) {
        logWarning("no frame has been drawn yet; nothing to save to '%s'", path.c_str());
        return false;
    }
    return savePngFile(path, captureFrame());
}

} // namespace engine
