#pragma once

class GameApp;

// The engine's start hook: the host calls it when the game library is
// loaded, before there is a window. Each call replaces the application
// object, so a host that restarts in the same process gets a fresh one.
class AppStartHook {
public:
    static GameApp* run();
    // The current application object, or null before the first run.
    static GameApp* application();
};
