#pragma once

#include <map>
#include <string>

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

    std::map<std::string, RefPtr<Texture>> _textures;
};

} // namespace engine
