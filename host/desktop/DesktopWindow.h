#pragma once

#include <string>

#include "engine/scene/Application.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace desktop {

// The SDL2 window: shows each engine frame and turns mouse, keys and window
// events into engine input. The left mouse button is one finger (touch id
// 0) in frame pixels; Escape is the back key; minimising or losing focus
// sends the application to the background, restoring or focusing brings
// it back.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window; false with `error` set when SDL cannot.
    bool open(const std::string& title, int width, int height, std::string& error);
    // Handles pending events; false once the window was closed.
    bool pumpEvents(engine::Application& application);
    // Copies the engine's last frame to the window.
    void present();
    // Pixels of the window's drawing area.
    void drawableSize(int& width, int& height) const;
    // The frame drawn for it: the drawing area, at most 1920 x 1080 pixels.
    void frameSize(int& width, int& height) const;

private:
    void handleEvent(const SDL_Event& event, engine::Application& application);
    void handleWindowEvent(const SDL_Event& event, engine::Application& application);
    void setBackground(bool background, engine::Application& application);
    void touch(int phase, int windowX, int windowY);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    bool _fingerDown = false;
    bool _background = false;
    bool _closed = false;
};

} // namespace desktop
