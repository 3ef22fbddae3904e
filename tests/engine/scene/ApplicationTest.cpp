/*
 * Checks that an application is the shared instance for just as long as it lives, and that the
 * context attributes ask for a stencil by default.
 */
#include <gtest/gtest.h>

#include "engine/scene/Application.h"

namespace {

class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(ApplicationTest, TheLatestApplicationIsTheInstanceUntilItGoes) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner block ends the app's life before the last check, so its destruction has to
        // clear the instance.
        TestApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_TRUE(engine::Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, ContextAttributesAskForAStencil) {
    engine::GLContextAttrs attrs;
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    attrs.multisamplingCount = 0;
    engine::Application::setGLContextAttrs(attrs);
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 8);
}

} // namespace
