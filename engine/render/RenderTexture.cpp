/*
 * Draws node trees into a texture that a child sprite shows, and writes the picture to disk on
 * worker threads. A renderer exists between begin() and end(), and drawNode() opens a pass of its
 * own when there is none. A save reads the pixels first, then hands them to a thread kept in a
 * mutex-guarded map under its job number. The worker posts a completion to the scheduler, which
 * joins the thread, runs the callback and drops the reference that kept the node alive.
 */
#include "engine/render/RenderTexture.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

std::mutex saveMutex;
std::map<uint64_t, std::thread> saveThreads; // by job number
uint64_t lastSaveJob = 0;

// The writer has posted its completion and is about to end: join it.
void joinSaveThread(uint64_t job) {
    std::thread thread;
    {
        std::lock_guard lock(saveMutex);
        auto found = saveThreads.find(job);
        // waitForPendingSaves() has already taken this thread and joins it itself.
        if (found == saveThreads.end()) {
            return;
        }
        thread = std::move(found->second);
        saveThreads.erase(found);
    }
    thread.join();
}

uint8_t toByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5, then 128, while 1 stays at 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Both lexically normal; the folder ends in a separator.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::string prefix = folder.string();
    if (prefix.empty() || prefix.back() != '/') {
        // Without the separator, a folder "/data/save" would also match "/data/save2/a.png".
        prefix += '/';
    }
    const std::string full = path.string();
    return full.size() > prefix.size() && full.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* node = createObject<RenderTexture>();
    if (node && !node->initWithWidthAndHeight(width, height)) {
        return nullptr;
    }
    return node;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    _texture = Texture::createEmpty(width, height);
    if (!_texture) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(_texture->getContentSize());
    // A repeated init replaces the old display sprite, so two never show at once.
    if (_sprite) {
        removeChild(_sprite);
    }
    _sprite = Sprite::createWithTexture(_texture.get());
    _sprite->setPosition(Vec2(width / 2.0f, height / 2.0f));
    addChild(_sprite);
    return true;
}

// Members die in reverse order, so a renderer left open flushes before the node lets go of its
// texture.
RenderTexture::~RenderTexture() = default;

void RenderTexture::begin() {
    if (!_texture) {
        return;
    }
    if (_renderer) {
        logWarning("render texture: begin() while already drawing");
        return;
    }
    _renderer = std::make_unique<Renderer>(_texture.get(), Renderer::flipRows(_texture->getPixelsHigh()));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (_texture) {
        _texture->clear({toByte(r), toByte(g), toByte(b), toByte(a)});
    }
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !_texture) {
        return;
    }
    // Inside a caller's begin()/end() the pass stays open for further nodes.
    const bool ownPass = !_renderer;
    if (ownPass) {
        begin();
    }
    const Node* parent = node->getParent();
    node->visit(*_renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
    if (ownPass) {
        end();
    }
}

void RenderTexture::end() {
    // Destroying the renderer flushes whatever it still has recorded.
    _renderer.reset();
}

ImageData RenderTexture::newImage() const {
    return _texture ? _texture->readPixels() : ImageData{};
}

std::string RenderTexture::resolveSavePath(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName.empty()) {
        return {};
    }
    const fs::path folder = fs::path(FileUtils::getInstance()->getWritablePath()).lexically_normal();
    const fs::path given(fileName);
    // Checked before normalising, which would fold "a/../b.png" into "b.png" and hide the "..".
    for (const fs::path& part : given) {
        if (part == "..") {
            return {};
        }
    }
    const fs::path full = (given.is_absolute() ? given : folder / given).lexically_normal();
    // A name such as "shots/" lies inside the folder but names no file, so it is refused too.
    if (!isInside(full, folder) || !full.has_filename()) {
        return {};
    }
    return full.string();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, SaveCallback callback) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Balanced by the release() in finish, which comes last because it may destroy the node.
    retain();
    auto finish = [this, callback](bool success, const std::string& path) {
        if (callback) {
            callback(this, success, path);
        }
        release();
    };
    const std::string path = resolveSavePath(fileName);
    if (path.empty() || !_texture) {
        logWarning("render texture: refusing to save to '%s'", fileName.c_str());
        scheduler->performFunctionInMainThread([finish] { finish(false, std::string()); });
        return false;
    }
    ImageData image = _texture->readPixels();
    // Held until the thread is stored, so neither joining function can look in the map while the
    // thread runs unlisted.
    std::lock_guard lock(saveMutex);
    const uint64_t job = ++lastSaveJob;
    saveThreads[job] = std::thread([image = std::move(image), path, format, finish, job] {
        // A folder error is dropped here; the encoder's result alone decides success.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        const bool ok = format == ImageFormat::Jpeg ? saveJpegFile(path, image) : savePngFile(path, image);
        // The director's scheduler as it is now (tests and hosts may have reset it meanwhile).
        Director::getInstance()->getScheduler()->performFunctionInMainThread([finish, ok, path, job] {
            joinSaveThread(job);
            finish(ok, ok ? path : std::string());
        });
    });
    return true;
}

void RenderTexture::waitForPendingSaves() {
    std::map<uint64_t, std::thread> threads;
    {
        std::lock_guard lock(saveMutex);
        // Emptying the map under the lock leaves the joins outside it. Completions already posted
        // still run later, find no thread to join and call back as usual.
        threads.swap(saveThreads);
    }
    for (auto& [job, thread] : threads) {
        thread.join();
    }
}

} // namespace engine
