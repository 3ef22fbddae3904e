#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Framework/ScreenMetrics.h"
#include "support/HeadlessApp.h"

struct WindowShape {
    float width, height;
};

inline std::string shapeName(const WindowShape& shape) {
    return std::to_string(static_cast<int>(shape.width)) + "x" +
           std::to_string(static_cast<int>(shape.height));
}
inline void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shapeName(shape);
}
// Names the cases of a suite instantiated over window shapes: "1280x720".
inline std::string shapeParamName(const testing::TestParamInfo<WindowShape>& info) {
    return shapeName(info.param);
}

// A fixture on a window of some shape, with the design size and the layout
// floats the game chooses for it; the default metrics come back afterwards.
template <typename Fixture>
class OnWindowShape : public Fixture, public testing::WithParamInterface<WindowShape> {
protected:
    testsupport::HeadlessApp::Options options() const override {
        const ScreenMetrics chosen = metrics();
        return {{GetParam().width, GetParam().height}, {chosen.designWidth, chosen.designHeight}};
    }
    void SetUp() override {
        metrics().apply();
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
    }
    ScreenMetrics metrics() const {
        const engine::Size frame{GetParam().width, GetParam().height};
        return ScreenMetrics::fromWindow(frame, frame);
    }
};
