#pragma once

#include "engine/scene/GLContextAttrs.h"

namespace engine {

// The game's application object. The host creates the window, calls
// initGLContextAttrs() before, applicationDidFinishLaunching() once the
// window is ready, and the background / foreground hooks as the system
// sends the game away and back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently created application, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

} // namespace engine
