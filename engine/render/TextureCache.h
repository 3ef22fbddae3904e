#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// Textures shared by the full path of their file. The cache holds one
// reference; a texture nobody else holds is "unused".
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads the PNG through the search paths once; later calls give the same
    // texture. Missing or broken: null and one log line.
    Texture* addImage(const std::string& filename);
    // Loads the PNG on a worker thread (the loading screen); `done` runs
    // once, on the main thread at a frame's start, never inside this call,
    // with the texture (null when missing or broken, one log line). One
    // decode and one completion per file, however many ask while it loads;
    // a file already cached completes at the next frame.
    void addImageAsync(const std::string& filename, std::function<void(Texture*)> done);
    // Returns once every asynchronous decode has finished (tests, exit);
    // their completions still come at the next frame.
    void waitForAsyncLoads();
    // Null when the file was never loaded (no log line).
    Texture* getTextureForKey(const std::string& filename) const;
    void removeTextureForKey(const std::string& filename);
    void removeTexture(Texture* texture);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;

    void completeAsync(const std::string& path, PixelBuffer pixels);

    std::map<std::string, RefPtr<Texture>> _textures;
    std::map<std::string, std::vector<std::function<void(Texture*)>>> _loading; // full path: waiting callers
};

} // namespace engine
