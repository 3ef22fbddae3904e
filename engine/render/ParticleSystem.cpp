/*
 * Emits, moves and draws particles from settings read out of a plist dictionary or set in code.
 * update() gives birth to particles at the emission rate, ages and moves the living and removes
 * the dead; draw() then paints one textured square for each. A particle carries its current values
 * and their change per second, so moving it needs no look back at the start and end settings.
 * Positions are kept in the space nodeToStorage() picks, and birth, drawing and position queries
 * all go through that transform. Once emission has stopped and the last particle is gone, the
 * system can take itself out of its parent.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/BracedNumbers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float number(const PlistValue& d, const char* key, float fallback) {
    const PlistValue& v = d[key];
    return v.isNone() ? fallback : v.asFloat();
}

Vec2 point(const PlistValue& d, const char* key, Vec2 fallback) {
    float xy[2];
    return parseBracedNumbers(d[key].asString(), xy, 2) ? Vec2(xy[0], xy[1]) : fallback;
}

void color(const PlistValue& d, const char* key, float (&out)[4]) {
    float rgba[4];
    // When the text does not parse, `out` is left alone, so a missing colour keeps the value the
    // field already has.
    if (parseBracedNumbers(d[key].asString(), rgba, 4)) {
        std::copy(rgba, rgba + 4, out);
    }
}

// A soft white dot for systems without a picture.
Texture* defaultParticleTexture() {
    // Built on first use and then shared by the systems that have no texture, for as long as the
    // program runs.
    static RefPtr<Texture> dot = [] {
        ImageData image;
        image.width = image.height = 32;
        image.rgba.resize(32 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
                const auto a = static_cast<uint8_t>(std::clamp(1 - d, 0.0f, 1.0f) * 255);
                // The four bytes get the same value, which is white with premultiplied alpha. A
                // texel next to the centre gets 243, and the corners, more than 16 texels away,
                // get 0.
                std::fill_n(&image.rgba[(y * 32 + x) * 4], 4, a);
            }
        }
        return RefPtr<Texture>(Texture::createWithImage(image));
    }();
    return dot.get();
}

Texture* loadParticleTexture(const std::string& name, const std::string& folder) {
    if (name.empty()) {
        return nullptr;
    }
    // A cached sprite frame of that name wins, then a file next to the plist, then the bare name
    // through the texture cache.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return frame->getTexture();
    }
    if (FileUtils::getInstance()->isFileExist(folder + name)) {
        return TextureCache::getInstance()->addImage(folder + name);
    }
    return TextureCache::getInstance()->addImage(name);
}

// maxParticles within 0..kMaxParticles (not a number: none).
int particleCountOf(const PlistValue& d) {
    const float asked = number(d, "maxParticles", 100);
    // The test comes first because clamp lets a NaN through, and converting that to int is
    // undefined.
    return std::isnan(asked)
               ? 0
               : static_cast<int>(std::clamp(asked, 0.0f, static_cast<float>(ParticleSystem::kMaxParticles)));
}

// The description as a dict and the folder of its file; none (one log line)
// when missing or malformed.
PlistValue readDescription(const std::string& plistFile, std::string& folder) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        return {};
    }
    PlistValue description = parsePlistFile(path);
    if (description.isNone()) {
        return {};
    }
    if (!description.isDict()) {
        logWarning("particle file '%s' is not a dictionary", plistFile.c_str());
        return {};
    }
    if (const float asked = number(description, "maxParticles", 0); asked > ParticleSystem::kMaxParticles) {
        logWarning("particle file '%s': maxParticles %g is beyond %d, so %d are kept", plistFile.c_str(),
                   asked, ParticleSystem::kMaxParticles, ParticleSystem::kMaxParticles);
    }
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "/a/b.plist" gives "/a/".
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return description;
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // Read first, so a bad file never makes a node.
    std::string folder;
    const PlistValue description = readDescription(plistFile, folder);
    if (description.isNone()) {
        return nullptr;
    }
    ParticleSystem* system = createObject<ParticleSystem>();
    if (system) {
        system->initWithDictionary(description, folder);
    }
    return system;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count > kMaxParticles) {
        logWarning("particle system: %d particles asked for; keeping at most %d", count, kMaxParticles);
    }
    // Particles already alive above a lowered count are not cut off; update() just adds no more
    // until enough have died.
    _totalParticles = std::clamp(count, 0, kMaxParticles);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    ParticleSystem* system = createObject<ParticleSystem>();
    if (system) {
        system->setTotalParticles(count);
        // At this rate the births just replace the deaths once the system is full: 100 particles
        // living 2 seconds need 50 a second.
        system->_emissionRate = static_cast<float>(system->_totalParticles) / system->_life;
    }
    return system;
}

bool ParticleSystem::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string folder;
    const PlistValue description = readDescription(plistFile, folder);
    // An unusable file returns false before any setting is touched.
    return !description.isNone() && initWithDictionary(description, folder);
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    _totalParticles = particleCountOf(d);
    _duration = number(d, "duration", kDurationInfinity);
    _mode = d["emitterMode"].asString() == "radial" ? EmitterMode::Radial : EmitterMode::Gravity;
    const std::string positionType = d["positionType"].asString();
    _positionType = positionType == "grouped"    ? PositionType::Grouped
                    : positionType == "relative" ? PositionType::Relative
                                                 : PositionType::Free;
    _sourceVariance = point(d, "sourcePositionVariance", {});
    // Life and the particle total must be read before the emission rate, whose default is made
    // from both. A life of zero makes that default zero rather than dividing by it.
    _life = std::max(0.0f, number(d, "life", 1));
    _lifeVariance = number(d, "lifeVariance", 0);
    _emissionRate = number(d, "emissionRate", _life > 0 ? static_cast<float>(_totalParticles) / _life : 0);
    _angle = number(d, "angle", 90);
    _angleVariance = number(d, "angleVariance", 0);
    _startSize = number(d, "startSize", 16);
    _startSizeVariance = number(d, "startSizeVariance", 0);
    // A negative end size means the particle keeps the size it was born with; the end radius below
    // follows the same rule.
    _endSize = number(d, "endSize", -1);
    _endSizeVariance = number(d, "endSizeVariance", 0);
    _startSpin = number(d, "startSpin", 0);
    _startSpinVariance = number(d, "startSpinVariance", 0);
    _endSpin = number(d, "endSpin", 0);
    _endSpinVariance = number(d, "endSpinVariance", 0);
    color(d, "startColor", _startColor);
    color(d, "startColorVariance", _startColorVariance);
    color(d, "endColor", _endColor);
    color(d, "endColorVariance", _endColorVariance);
    _speed = number(d, "speed", 0);
    _speedVariance = number(d, "speedVariance", 0);
    _gravity = point(d, "gravity", {});
    _radialAccel = number(d, "radialAcceleration", 0);
    _radialAccelVariance = number(d, "radialAccelVariance", 0);
    _tangentialAccel = number(d, "tangentialAcceleration", 0);
    _tangentialAccelVariance = number(d, "tangentialAccelVariance", 0);
    _startRadius = number(d, "startRadius", 0);
    _startRadiusVariance = number(d, "startRadiusVariance", 0);
    _endRadius = number(d, "endRadius", -1);
    _endRadiusVariance = number(d, "endRadiusVariance", 0);
    _rotatePerSecond = number(d, "rotatePerSecond", 0);
    _rotatePerSecondVariance = number(d, "rotatePerSecondVariance", 0);
    _blend = d["blendAdditive"].asBool() ? BlendFunc::additive() : BlendFunc::alphaPremultiplied();
    _autoRemoveOnFinish = d.has("autoRemoveOnFinish") ? d["autoRemoveOnFinish"].asBool() : true;
    _texture = loadParticleTexture(d["textureFileName"].asString(), folder);
    // Comes last, so that no particle made from earlier settings lives on among the new ones.
    resetSystem();
    return true;
}

float ParticleSystem::vary(float value, float variance) {
    // Without a variance no random number is drawn. Otherwise the result is spread evenly about
    // the value: 90 with a variance of 10 lies between 80 and 100.
    if (variance == 0) {
        return value;
    }
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    return value + variance * spread(_random);
}

AffineTransform ParticleSystem::nodeToStorage() const {
    // Free keeps particles in world space, so they stay behind when the node moves. Relative keeps
    // them in the parent's space, so they follow the parent but not the node's own moves. Grouped
    // uses the node's space, and they move with it.
    switch (_positionType) {
    case PositionType::Free:
        return getNodeToWorldTransform();
    case PositionType::Relative:
        return getNodeToParentTransform();
    case PositionType::Grouped:
        break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::stopSystem() {
    // Only emission ends here; living particles run out their time in update(), which then checks
    // whether the system is done.
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    // A restart drops the living particles at once, unlike stopSystem().
    _particles.clear();
}

void ParticleSystem::addParticle() {
    Particle p{};
    p.timeToLive = std::max(0.0f, vary(_life, _lifeVariance));
    const Vec2 birth(vary(0, _sourceVariance.x), vary(0, _sourceVariance.y));
    const AffineTransform toStorage = nodeToStorage();
    // The node's origin is fixed at birth in storage space; later motion is measured from this
    // point, wherever the node has gone since.
    p.origin = toStorage.apply(Vec2());
    p.position = toStorage.apply(birth);
    float end[4];
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(vary(_startColor[i], _startColorVariance[i]), 0.0f, 1.0f);
        end[i] = std::clamp(vary(_endColor[i], _endColorVariance[i]), 0.0f, 1.0f);
    }
    // The floor keeps the rates below finite for a particle born with no time to live.
    const float life = std::max(p.timeToLive, 1e-6f);
    for (int i = 0; i < 4; ++i) {
        p.deltaColor[i] = (end[i] - p.color[i]) / life;
    }
    p.size = std::max(0.0f, vary(_startSize, _startSizeVariance));
    const float endSize = _endSize < 0 ? p.size : std::max(0.0f, vary(_endSize, _endSizeVariance));
    // A rate per second over the particle's own life: from 16 to 4 in 2 seconds is -6.
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = vary(_startSpin, _startSpinVariance);
    p.deltaRotation = (vary(_endSpin, _endSpinVariance) - p.rotation) / life;
    // In gravity mode this is the direction of flight, in radial mode the starting place on the
    // circle.
    const float angle = vary(_angle, _angleVariance) * kPi / 180;
    if (_mode == EmitterMode::Gravity) {
        const float speed = vary(_speed, _speedVariance);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(_radialAccel, _radialAccelVariance);
        p.tangentialAccel = vary(_tangentialAccel, _tangentialAccelVariance);
    } else {
        p.radius = vary(_startRadius, _startRadiusVariance);
        const float endRadius = _endRadius < 0 ? p.radius : vary(_endRadius, _endRadiusVariance);
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second, since advance() adds it to an angle in radians: 90 degrees
        // become about 1.57.
        p.degreesPerSecond = vary(_rotatePerSecond, _rotatePerSecondVariance) * kPi / 180;
        // Replaces the position set above, so the source variance has no effect in radial mode.
        p.position = p.origin + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    _particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (_mode == EmitterMode::Gravity) {
        const Vec2 offset = p.position - p.origin;
        const float length = offset.length();
        // A particle exactly on its origin has no direction away from it; the zero vector avoids a
        // division by zero and leaves only gravity acting.
        const Vec2 radial = length > 0 ? offset / length : Vec2();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = _gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes first and the new one moves the particle: from rest, with gravity -10
        // and a step of 0.1, it becomes -1 and the particle moves by -0.1.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(p.color[i] + p.deltaColor[i] * dt, 0.0f, 1.0f);
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Births come before ageing, so a particle born in this call is also aged and moved by the
    // full `dt`.
    if (_active && _emissionRate > 0) {
        const float interval = 1.0f / _emissionRate;
        _emitCounter += dt;
        // Unused time is carried over to keep the rate steady at any frame length: at 50 a second,
        // a step of 0.05 gives two particles and leaves 0.01.
        while (static_cast<int>(_particles.size()) < _totalParticles && _emitCounter >= interval) {
            addParticle();
            _emitCounter -= interval;
        }
        // While the system is full the counter would go on growing and release a burst as soon as
        // particles die, so at most one birth is kept waiting.
        if (static_cast<int>(_particles.size()) >= _totalParticles) {
            _emitCounter = std::min(_emitCounter, interval);
        }
        _elapsed += dt;
        // A negative duration never ends emission; a duration of zero ends it after the first
        // emitting update.
        if (_duration >= 0 && _elapsed >= _duration) {
            stopSystem();
        }
    }
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
        }
    }
    // Dead particles go only after the loop, as erasing inside it would upset the iteration. The
    // order of the rest is kept, so the oldest stay at the front.
    std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= 0; });
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    // Stays in place while emitting, while a particle lives, when automatic removal is off, or
    // when there is no parent to leave.
    if (_active || !_particles.empty() || !_autoRemoveOnFinish || !getParent()) {
        return;
    }
    // Kept alive until the frame ends: this runs inside our own update.
    retain();
    // The parent gives up its reference here, which could be the last one without the retain()
    // before it; autorelease() hands that extra one back later.
    removeFromParentAndCleanup(true);
    autorelease();
}

Vec2 ParticleSystem::getParticlePositionInNodeSpace(int index) const {
    // An index out of range gives the zero point, which cannot be told from a particle at the
    // node's origin.
    if (index < 0 || index >= getParticleCount()) {
        return {};
    }
    return nodeToStorage().inverted().apply(_particles[index].position);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    Texture* texture = _texture ? _texture.get() : defaultParticleTexture();
    if (!texture || _particles.empty()) {
        return;
    }
    // Goes from storage space back to the node and on to the target. For grouped particles the
    // first part is the identity.
    const AffineTransform storageToTarget = nodeToStorage().inverted().then(nodeToTarget);
    const Rect texels(Vec2(), texture->getContentSize());
    const uint8_t nodeOpacity = getDisplayedOpacity();
    // A negative limit means none. Otherwise the particles at the front are drawn, so the newest
    // are the ones left out.
    const int limit = _drawLimit < 0 ? getParticleCount() : std::min(_drawLimit, getParticleCount());
    for (int i = 0; i < limit; ++i) {
        const Particle& p = _particles[i];
        if (p.size <= 0) {
            continue;
        }
        const float radians = -p.rotation * kPi / 180;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // The square is drawn centred on zero, so it turns about its own middle before the offset
        // moves it to the particle's place.
        const AffineTransform place{c, s, -s, c, p.position.x, p.position.y};
        const auto channel = [](float v) {
            return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        // Of the node's own look only the opacity is applied: a particle alpha of 0.5 becomes 128,
        // and with a node opacity of 128 the result is 64.
        const DrawStyle style{static_cast<uint8_t>(channel(p.color[3]) * nodeOpacity / 255),
                              Color3B{channel(p.color[0]), channel(p.color[1]), channel(p.color[2])}, _blend};
        renderer.drawTexture(*texture, texels, Rect(-p.size / 2, -p.size / 2, p.size, p.size),
                             place.then(storageToTarget), style);
    }
}

} // namespace engine
