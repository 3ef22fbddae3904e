#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class RenderTexture;
}

// The longest path the host's album accepts.
inline constexpr std::size_t kMaxCapturePathLength = 255;

// Saves the picture as a JPEG at the host's capture path and, once the file
// is written, hands the full path to the host's album. A path that is empty,
// leaves the writable folder or is longer than the host accepts is not saved
// (false). The pending save keeps the picture alive; a failed write hands
// nothing to the host. `done` runs once the save has finished either way.
bool saveCapturePicture(engine::RenderTexture* picture, const std::string& path,
                        std::function<void(bool saved)> done = {});
