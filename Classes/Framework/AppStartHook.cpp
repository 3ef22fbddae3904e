#include "Framework/AppStartHook.h"

#include <memory>

#include "Framework/GameApp.h"
#include "engine/base/Log.h"

namespace {
std::unique_ptr<GameApp>& owner() {
    static std::unique_ptr<GameApp> app;
    return app;
}
} // namespace

GameApp* AppStartHook::run() {
    engine::logDebug("main: AppStartHook::run");
    // The old object goes first, so its leaving cannot unregister the new one.
    owner().reset();
    owner() = std::make_unique<GameApp>();
    return owner().get();
}

GameApp* AppStartHook::application() {
    return owner().get();
}
