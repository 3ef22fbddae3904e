#pragma once

#include <fstream>
#include <string>

#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/PixelProbe.h"

// A headless engine whose frames are drawn, with a scene running and a
// folder for fixture files; the engine's picture caches start empty.
class RenderFixture : public testsupport::EngineTest {
protected:
    testsupport::HeadlessApp::Options options() const override {
        testsupport::HeadlessApp::Options o;
        o.frameSize = engine::Size(64, 64);
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        clearCaches();
        pixelprobe::installFrameRenderer();
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    void TearDown() override {
        clearCaches();
        EngineTest::TearDown();
    }
    static void clearCaches() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AnimationCache::getInstance()->removeAll();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // Writes a picture / a text file into the data folder; returns its full path.
    std::string writePicture(const std::string& name, const engine::ImageData& image) {
        const std::string path = app().dataFolder() + name;
        engine::savePngFile(path, image);
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = app().dataFolder() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A picture of the given pixels, row by row from the top.
    static engine::ImageData picture(int width, int height, const std::vector<engine::Color4B>& pixels) {
        engine::ImageData image;
        image.width = width;
        image.height = height;
        image.rgba.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const engine::Color4B& c = pixels[i];
            image.rgba[i * 4] = c.r;
            image.rgba[i * 4 + 1] = c.g;
            image.rgba[i * 4 + 2] = c.b;
            image.rgba[i * 4 + 3] = c.a;
        }
        return image;
    }
    // Frame pixel at a point with y up from the bottom of the 64x64 frame.
    static engine::Color4B at(int x, int yUp) { return pixelprobe::framePixel(x, 63 - yUp); }

    static constexpr engine::Color4B kClear{0, 0, 0, 0};
    static constexpr engine::Color4B kBlack{0, 0, 0, 255};
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr engine::Color4B kGreen{0, 255, 0, 255};
    static constexpr engine::Color4B kBlue{0, 0, 255, 255};
    static constexpr engine::Color4B kWhite{255, 255, 255, 255};

    engine::Scene* scene = nullptr;
};
