/*
 * Computes a design size with the window's proportions that covers at least 960 x 640, then shares
 * it. fromWindow only calculates and needs non-zero sides; apply copies the result into the plain
 * globals and into two atomics, which publishedDesignSize reads.
 */
#include "Framework/ScreenMetrics.h"

#include <atomic>

float GAME_DEFAULT_W = 960;
float GAME_DEFAULT_H = 640;
float GAME_SCALE_X = 1;
float GAME_SCALE_Y = 1;
float GAME_SCALE = 1;
float GAME_DESTINY = 0;
float GAME_DESTINY_X = 1;
float GAME_DESTINY_Y = 1;

namespace {
std::atomic<float> publishedWidth{960};
std::atomic<float> publishedHeight{640};
} // namespace

ScreenMetrics ScreenMetrics::fromWindow(engine::Size windowSize, engine::Size frameSize) {
    ScreenMetrics metrics;
    const float aspect = windowSize.width / windowSize.height;
    // 1.5 is the base's own 960 / 640. A wider window keeps the height and gains width; otherwise
    // the width stays and the height grows, so 1024 x 768 gives 0.75 * 960 = 720. destiny is the
    // long side over the short one only for landscape windows above 1.5; below, it is height over
    // width.
    if (aspect > 1.5f) {
        metrics.destiny = aspect;
        metrics.designWidth = aspect * 640;
        metrics.designHeight = 640;
    } else {
        metrics.destiny = windowSize.height / windowSize.width;
        metrics.designWidth = 960;
        metrics.designHeight = metrics.destiny * 960;
    }
    metrics.scaleX = metrics.designWidth / 960;
    metrics.scaleY = metrics.designHeight / 640;
    metrics.scale = metrics.scaleX > metrics.scaleY ? metrics.scaleX : metrics.scaleY;
    metrics.destinyX = frameSize.width / metrics.designWidth;
    metrics.destinyY = frameSize.height / metrics.designHeight;
    return metrics;
}

void ScreenMetrics::apply() const {
    GAME_DEFAULT_W = designWidth;
    GAME_DEFAULT_H = designHeight;
    GAME_SCALE_X = scaleX;
    GAME_SCALE_Y = scaleY;
    GAME_SCALE = scale;
    GAME_DESTINY = destiny;
    GAME_DESTINY_X = destinyX;
    GAME_DESTINY_Y = destinyY;
    publishedWidth.store(designWidth);
    publishedHeight.store(designHeight);
}

engine::Size ScreenMetrics::publishedDesignSize() {
    return {publishedWidth.load(), publishedHeight.load()};
}
