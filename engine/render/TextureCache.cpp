#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/io/FileUtils.h"
#include "engine/io/PngPixels.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

std::string TextureCache::keyFor(const std::string& filename) const {
    if (_textures.count(filename) || !FileUtils::getInstance()->isFileExist(filename)) {
        return filename;
    }
    return FileUtils::getInstance()->fullPathForFilename(filename);
}

Texture* TextureCache::addImage(const std::string& filename) {
    if (auto found = _textures.find(keyFor(filename)); found != _textures.end()) {
        return found->second.get();
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        return nullptr;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        return nullptr;
    }
    PixelBuffer pixels = decodePngPixels(bytes, path);
    if (pixels.empty()) {
        return nullptr; // the decoder said why
    }
    Texture* texture = Texture::createWithPixels(std::move(pixels));
    if (texture) {
        _textures[path] = texture;
    }
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& filename) const {
    auto found = _textures.find(keyFor(filename));
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    _textures.erase(keyFor(filename));
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

} // namespace engine
