/*
 * Shows the engine's frames in an SDL window and feeds the window's input back to the engine.
 * pumpEvents drains the event queue before a frame, turning the left mouse button into a single
 * finger, Escape into the Back key and window changes into background calls and frame sizes;
 * present then copies the finished picture to the screen. The finger flag is shared by the mouse
 * and window handlers, so that each touch that began gets one end. Positions arrive in window
 * points and leave in frame pixels.
 */
#include "host/desktop/DesktopWindow.h"

#include <algorithm>

#include <SDL.h>

#include "engine/event/EventDispatcher.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"
#include "host/desktop/FrameSizeCap.h"

namespace desktop {

// Released in the reverse order of creation, since the texture belongs to the renderer and the
// renderer to the window.
DesktopWindow::~DesktopWindow() {
    if (_texture) {
        SDL_DestroyTexture(_texture);
    }
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    // A window exists only if the video system was started and not yet stopped, so this stop
    // matches the start in open.
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The first choice waits for the screen's refresh; the software renderer is the fallback where
    // no such renderer can be made.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        // The window is kept here; the destructor closes it and stops the video system.
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

// The size in pixels, not points: a window of 1280 by 720 points on a screen of double density
// gives 2560 by 1440. Both are 0 without a renderer.
void DesktopWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (_renderer) {
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    }
}

void DesktopWindow::frameSize(int& width, int& height) const {
    drawableSize(width, height);
    const PixelSize capped = cappedFrameSize({width, height});
    width = capped.width;
    height = capped.height;
}

bool DesktopWindow::pumpEvents(engine::Application& application) {
    SDL_Event event;
    // Empties the queue even after a close event, and the answer comes only at the end.
    while (SDL_PollEvent(&event)) {
        handleEvent(event, application);
    }
    return !_closed;
}

void DesktopWindow::handleEvent(const SDL_Event& event, engine::Application& application) {
    engine::Director* director = engine::Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event, application);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the finger is down is ignored, so a touch cannot begin twice.
        if (event.button.button == SDL_BUTTON_LEFT && !_fingerDown) {
            _fingerDown = true;
            touch(static_cast<int>(engine::TouchPhase::Began), event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Plain hovering is no touch: moves count only between press and release.
        if (_fingerDown) {
            touch(static_cast<int>(engine::TouchPhase::Moved), event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _fingerDown) {
            _fingerDown = false;
            touch(static_cast<int>(engine::TouchPhase::Ended), event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding the key makes the system repeat the press; dropping the repeats gives one press
        // and one release.
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, event.type == SDL_KEYDOWN);
        }
        break;
    default:
        break;
    }
}

void DesktopWindow::handleWindowEvent(const SDL_Event& event, engine::Application& application) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button may be released where this window does not hear of it, so the touch is
        // cancelled now. With the flag cleared, a release that does arrive later is ignored.
        if (_fingerDown) {
            _fingerDown = false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            touch(static_cast<int>(engine::TouchPhase::Cancelled), x, y);
        }
        setBackground(true, application);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setBackground(false, application);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int width = 0, height = 0;
        frameSize(width, height);
        // A size of 0 has nothing to draw on, so the director keeps its last one.
        if (width > 0 && height > 0) {
            engine::Director::getInstance()->setFrameSize(static_cast<float>(width),
                                                          static_cast<float>(height));
        }
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        _closed = true;
        break;
    default:
        break;
    }
}

// Minimizing can bring both a minimize and a focus event; comparing with the stored state tells
// the application once per change.
void DesktopWindow::setBackground(bool background, engine::Application& application) {
    if (background == _background) {
        return;
    }
    _background = background;
    if (background) {
        application.applicationDidEnterBackground();
    } else {
        application.applicationWillEnterForeground();
    }
}

void DesktopWindow::touch(int phase, int windowX, int windowY) {
    // Window points to frame pixels (they differ on high-density screens
    // and on windows beyond the frame's pixel cap).
    int windowWidth = 1, windowHeight = 1, frameWidth = 1, frameHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    frameSize(frameWidth, frameHeight);
    // In a window 1280 points wide with a frame of 2560 pixels, a click at x 640 becomes 640 *
    // 2560 / 1280 = 1280. The lower bound of 1 avoids a division by zero.
    const engine::Vec2 framePoint(static_cast<float>(windowX) * frameWidth / std::max(1, windowWidth),
                                  static_cast<float>(windowY) * frameHeight / std::max(1, windowHeight));
    engine::Director::getInstance()->handleFrameTouch(static_cast<engine::TouchPhase>(phase), framePoint);
}

void DesktopWindow::present() {
    // The frame as drawn (at design scale when the design area is scaled
    // up); the window's renderer scales it to the window, filtered.
    const engine::Texture* frame = engine::FrameRenderer::getInstance()->getDrawnPicture();
    if (!_renderer || !frame) {
        return;
    }
    // The texture is kept from frame to frame and made anew only when the picture changes size.
    if (!_texture || _textureWidth != frame->getPixelsWide() || _textureHeight != frame->getPixelsHigh()) {
        if (_texture) {
            SDL_DestroyTexture(_texture);
        }
        _textureWidth = frame->getPixelsWide();
        _textureHeight = frame->getPixelsHigh();
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     _textureWidth, _textureHeight);
        // This frame is skipped; with the texture still null, the next call tries again.
        if (!_texture) {
            return;
        }
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    }
    // The stride is the distance in bytes between rows, so rows with padding are read correctly.
    // The bytes go over unconverted and have to be in the texture's 32-bit format.
    SDL_UpdateTexture(_texture, nullptr, frame->bits(), frame->stride());
    SDL_RenderClear(_renderer);
    // No rectangles means the whole picture over the whole window, stretched if their shapes
    // differ.
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

} // namespace desktop
