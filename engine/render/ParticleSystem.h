#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/PlistValue.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// An emitter of textured particles described by a plist (see
// docs/particle-format.md). Particles are born at the node's origin; it runs
// while in the running scene and, when finite, removes itself after the last
// particle died if auto-remove is on. It has its own random numbers, so it
// never disturbs the game's rand() sequence.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radial };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;

    // Null and one log line for a missing or malformed file.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);
    bool init() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const PlistValue& description, const std::string& folder);

    // Time passes again after a removal with clean-up: entering schedules the update anew.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    int getTotalParticles() const { return _totalParticles; }
    // Most particles a system keeps alive at once: far more than an effect
    // needs, few enough to update and draw within a frame.
    static constexpr int kMaxParticles = 2000;
    // Taken within 0..kMaxParticles (one log line when beyond).
    void setTotalParticles(int count);

    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setDuration(float duration) { _duration = duration; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    EmitterMode getEmitterMode() const { return _mode; }
    void setGravity(Vec2 gravity) { _gravity = gravity; }
    Vec2 getGravity() const { return _gravity; }
    float getLife() const { return _life; }

    void setTexture(Texture* texture) { _texture = texture; }
    Texture* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Caps the particles drawn (set by a batch).
    void setDrawLimit(int limit) { _drawLimit = limit; }

    // Used by tests: the position of a living particle in node space.
    Vec2 getParticlePositionInNodeSpace(int index) const;

protected:
    ParticleSystem() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    struct Particle {
        Vec2 position; // in the space of the position type
        Vec2 velocity;
        Vec2 origin; // emitter position at birth (radial acceleration, radial mode)
        float color[4];
        float deltaColor[4];
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
        float radialAccel;
        float tangentialAccel;
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    };
    float vary(float value, float variance);
    void addParticle();
    void advance(Particle& p, float dt) const;
    AffineTransform nodeToStorage() const;
    void finishIfDone();

    std::minstd_rand _random{12345};
    std::vector<Particle> _particles;
    RefPtr<Texture> _texture;
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
    EmitterMode _mode = EmitterMode::Gravity;
    PositionType _positionType = PositionType::Free;
    int _totalParticles = 100;
    int _drawLimit = -1;
    float _duration = kDurationInfinity;
    float _elapsed = 0;
    float _emissionRate = 100;
    float _emitCounter = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = true;

    Vec2 _sourceVariance;
    float _life = 1, _lifeVariance = 0;
    float _angle = 90, _angleVariance = 0;
    float _startSize = 16, _startSizeVariance = 0, _endSize = -1, _endSizeVariance = 0;
    float _startSpin = 0, _startSpinVariance = 0, _endSpin = 0, _endSpinVariance = 0;
    float _startColor[4] = {1, 1, 1, 1}, _startColorVariance[4] = {0, 0, 0, 0};
    float _endColor[4] = {1, 1, 1, 0}, _endColorVariance[4] = {0, 0, 0, 0};
    // gravity mode
    float _speed = 0, _speedVariance = 0;
    Vec2 _gravity;
    float _radialAccel = 0, _radialAccelVariance = 0, _tangentialAccel = 0, _tangentialAccelVariance = 0;
    // radial mode
    float _startRadius = 0, _startRadiusVariance = 0, _endRadius = -1, _endRadiusVariance = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVariance = 0;
};

} // namespace engine
