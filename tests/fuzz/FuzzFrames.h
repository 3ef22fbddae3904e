#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Shows `content` in a scene of a small frame for a few frames, each one
// drawn, then takes it all down again. Drawing is where numbers out of range
// turn into trouble, so every fuzz target that makes nodes runs this.
inline void playFrames(engine::Node* content, int frames = 4) {
    static const bool ready = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::FrameRenderer::getInstance()->install();
        // A picture layouts can name ("fuzz.png", a frame), so image views draw.
        engine::ImageData picture;
        picture.width = 4;
        picture.height = 2;
        picture.rgba.assign(4 * 2 * 4, 200);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(engine::Texture::createWithImage(picture), engine::Rect(0, 0, 4, 2)),
            "fuzz.png");
        return true;
    }();
    (void)ready;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(48, 32);
    director->setDesignResolutionSize(96, 64);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(content);
    director->runWithScene(scene);
    for (int frame = 0; frame < frames; ++frame) {
        director->mainLoop(frame == 2 ? 0.5f : 1.0f / 60);
    }
    director->reset(false);
    engine::AutoreleasePool::instance().drain();
}
