/*
 * Checks the resolved path before saving and reports in two ways: false at once for a rejected
 * picture or path, without calling done, or through done after the write.
 */
#include "UI/CapturePicture.h"

#include "Framework/WexSDK.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"

bool saveCapturePicture(engine::RenderTexture* picture, const std::string& path,
                        std::function<void(bool saved)> done) {
    const std::string fullPath = engine::RenderTexture::resolveSavePath(path);
    // The limit applies to the resolved path, not the given one: 255 bytes pass, 256 do not.
    if (!picture || fullPath.empty() || fullPath.size() > kMaxCapturePathLength) {
        engine::logWarning("picture: not saved, the path '%s' cannot be written", path.c_str());
        return false;
    }
    return picture->saveToFile(
        path, engine::ImageFormat::Jpeg,
        [fullPath, done = std::move(done)](engine::RenderTexture*, bool success, const std::string& written) {
            // The album is told before done runs.
            if (success) {
                WexSDK::getInstance()->flushCapturePicture(written);
            } else {
                engine::logWarning("picture: writing '%s' failed", fullPath.c_str());
            }
            if (done) {
                done(success);
            }
        });
}
