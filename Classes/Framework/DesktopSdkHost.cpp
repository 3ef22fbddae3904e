#include "Framework/DesktopSdkHost.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "Framework/WexSDK.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

void DesktopSdkHost::share() {
    engine::logInfo("desktop host: sharing is not available here");
}

std::string DesktopSdkHost::getCaptureImgPath() {
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) / "photos";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::logWarning("desktop host: no photo folder at %s: %s", folder.c_str(),
                           error.message().c_str());
        return {};
    }
    // Time first so the album sorts by date; the count keeps photos of the
    // same second apart.
    std::filesystem::path file;
    do {
        ++_photoCount;
        file = folder /
               ("photo_" + std::to_string(std::time(nullptr)) + "_" + std::to_string(_photoCount) + ".jpg");
    } while (std::filesystem::exists(file, error));
    return file.string();
}

void DesktopSdkHost::flushCameraEnviroment(const std::string& path) {
    engine::logInfo("desktop host: photo saved at %s", path.c_str());
}

void DesktopSdkHost::sendEmail(const std::string& path) {
    engine::logInfo("desktop host: e-mail is not available here (picture %s)", path.c_str());
}

void DesktopSdkHost::showParentsMail() {
    engine::logInfo("desktop host: the parents' page is not available here");
}

void DesktopSdkHost::exitGame() {
    engine::Director::getInstance()->end();
}

void DesktopSdkHost::playVideo(const std::string& placement) {
    // Joined at once: the worker only hands the result over, and the caller
    // then knows it is queued for the next frame.
    std::thread worker([placement] { WexSDK::reportVideoResult(0, placement); });
    worker.join();
}
