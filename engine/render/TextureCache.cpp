/*
 * Keeps one texture per image file, keyed by full path, and loads missing ones at once or through
 * TextureLoader. Requests to addImageAsync() for a path already loading share that load: their
 * callbacks wait in a list until completeAsync() has stored the texture and runs them. A failed
 * load is not stored, so a later request tries again. Removing an entry drops only the cache's own
 * reference.
 */
#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/io/FileUtils.h"
#include "engine/io/PngPixels.h"
#include "engine/render/TextureLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// A name that is already a key, or that matches no file, comes back unchanged; in the second case
// the lookup then finds nothing.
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

void TextureCache::addImageAsync(const std::string& filename, std::function<void(Texture*)> done) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (Texture* cached = getTextureForKey(filename)) {
        // The copy captured below keeps the texture alive until the callback runs, even if the
        // cache drops it first.
        RefPtr<Texture> texture = cached;
        scheduler->performFunctionInMainThread([texture, done] {
            if (done) {
                done(texture.get());
            }
        });
        return;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        scheduler->performFunctionInMainThread([done] {
            if (done) {
                done(nullptr);
            }
        });
        return;
    }
    auto& waiting = _loading[path];
    waiting.push_back(std::move(done));
    if (waiting.size() > 1) {
        return; // already on its way
    }
    TextureLoader::getInstance()->load(
        path, [this, path](std::shared_ptr<PixelBuffer> pixels) { completeAsync(path, std::move(*pixels)); });
}

void TextureCache::completeAsync(const std::string& path, PixelBuffer pixels) {
    // Held for the whole method, since a callback may remove the texture from the cache.
    RefPtr<Texture> texture;
    if (auto found = _textures.find(path); found != _textures.end()) {
        texture = found->second; // loaded meanwhile
    } else if (!pixels.empty()) {
        texture = Texture::createWithPixels(std::move(pixels));
        if (texture) {
            _textures[path] = texture;
        }
    }
    // Taken out and erased before the callbacks run: one that calls addImageAsync() for this path
    // then cannot change the list being walked.
    const std::vector<std::function<void(Texture*)>> waiting = std::move(_loading[path]);
    _loading.erase(path);
    for (const auto& done : waiting) {
        if (done) {
            done(texture.get());
        }
    }
}

void TextureCache::waitForAsyncLoads() {
    TextureLoader::getInstance()->waitUntilIdle();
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

// A count of 1 is the cache's own reference. Cached sprite frames hold their textures too, so
// unwanted frames must be removed first or their textures stay.
void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

// Textures held elsewhere live on, and a later addImage() of the same file loads a second copy.
// Loads under way are not cancelled and still cache their textures.
void TextureCache::removeAllTextures() {
    _textures.clear();
}

} // namespace engine
