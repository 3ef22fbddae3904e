/*
 * Plays particle systems built from small plist files, or from a bare count, inside a running
 * headless scene and checks what they do over time. A test writes its plist, creates the system,
 * hangs it under the scene and steps frames; without that parent and those steps nothing is
 * emitted. Finite systems take themselves out of their parent when done, so the tests take care
 * with pointers held past that moment. Log lines are counted to prove that bad files and excessive
 * counts are reported once.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // Wraps the entries in a plist root dictionary, so a test spells out just the keys it cares
    // about. Returns the full path of the written file.
    std::string writeSystem(const std::string& name, const std::string& entries) {
        return writeText(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries +
                                   "</dict></plist>");
    }
};

// Emission would ask for 40 * 0.5 = 20 particles, and 40 * 0.3 = 12 could be alive together, so
// the limit of 10 is really reached. The last particle dies by 0.5 + 0.3 = 0.8 seconds, within the
// one second the tests advance.
const char* kBurst = R"(<key>maxParticles</key><integer>10</integer>
  <key>duration</key><real>0.5</real>
  <key>life</key><real>0.3</real>
  <key>emissionRate</key><real>40</real>
  <key>angle</key><real>0</real>
  <key>speed</key><real>60</real>
  <key>startSize</key><real>6</real>
  <key>startColor</key><string>{1,1,1,1}</string>
  <key>endColor</key><string>{1,1,1,1}</string>)";

TEST_F(ParticleSystemTest, FiniteSystemEmitsMovesAndRemovesItselfWhenDone) {
    ParticleSystem* system = ParticleSystem::create(writeSystem("burst.plist", kBurst));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    system->setPosition(32, 32);
    scene->addChild(system);
    app().step(6);
    ASSERT_GT(system->getParticleCount(), 0);
    EXPECT_LE(system->getParticleCount(), 10);
    // Angle 0 sends particles along positive x, so x has grown while y stays at the emitter's
    // height.
    const float x = system->getParticlePositionInNodeSpace(0).x;
    EXPECT_GT(x, 0);
    EXPECT_NEAR(system->getParticlePositionInNodeSpace(0).y, 0, 0.01f);
    EXPECT_GT(at(32 + static_cast<int>(x), 32).r, 0); // drawn in white over black
    // The finished system leaves its parent, which gives up its reference; this extra one keeps
    // the pointer valid for the checks below.
    system->retain();
    app().advance(1.0f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

TEST_F(ParticleSystemTest, ASystemTakenOutWithCleanUpAndAddedAgainPlaysOnAndStillRemovesItself) {
    // The reference keeps the layer alive between its removal from the scene and its return.
    RefPtr<Node> layer = Node::create();
    scene->addChild(layer.get());
    ParticleSystem* system = ParticleSystem::create(writeSystem("burst.plist", kBurst));
    ASSERT_NE(system, nullptr);
    layer->addChild(system);
    app().step(6);
    layer->removeFromParentAndCleanup(true);
    scene->addChild(layer.get());
    app().advance(1.0f);
    // The check goes through the layer, because the system may be gone once it has removed itself.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// No duration is given, and the system is still in the scene after three seconds. Five particles
// at 50 per second are out in 0.1 seconds and live for 10, so they are still there. Turning
// changes their angle but not their distance of 10 from the emitter.
TEST_F(ParticleSystemTest, EndlessSystemStaysAndRadialParticlesCircleTheEmitter) {
    ParticleSystem* system = ParticleSystem::create(writeSystem("ring.plist", R"(
      <key>maxParticles</key><integer>5</integer>
      <key>emitterMode</key><string>radial</string>
      <key>positionType</key><string>grouped</string>
      <key>life</key><real>10</real>
      <key>emissionRate</key><real>50</real>
      <key>angle</key><real>90</real>
      <key>startRadius</key><real>10</real>
      <key>rotatePerSecond</key><real>90</real>)"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Radial);
    scene->addChild(system);
    app().advance(3.0f);
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_EQ(system->getParticleCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(system->getParticlePositionInNodeSpace(i).length(), 10, 0.01f) << i;
    }
}

TEST_F(ParticleSystemTest, BatchGivesItsTextureAndCapsTheParticlesDrawn) {
    const std::string texture = writePicture("dot.png", picture(2, 2, {kRed, kRed, kRed, kRed}));
    ParticleBatchNode* batch = ParticleBatchNode::create(texture, 2);
    ASSERT_NE(batch->getTexture(), nullptr);
    ParticleSystem* system = ParticleSystem::create(writeSystem("burst.plist", kBurst));
    batch->addChild(system);
    EXPECT_EQ(system->getTexture(), batch->getTexture());
    // The texture was already handed over by addChild, before the batch joined a scene or drew a
    // frame.
    scene->addChild(batch);
    app().step(10);
    // The batch's capacity of 2 does not limit how many particles the system itself keeps.
    EXPECT_GT(system->getParticleCount(), 2);
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesGiveNoSystemAndOneLogLine) {
    writeText("broken.plist", "<plist><dict><key>life</key>");
    writeText("array.plist", "<plist><array><integer>1</integer></array></plist>");
    // Three ways to fail: a file never written, XML that breaks off, and well-formed XML whose
    // root is an array instead of a dictionary.
    for (const char* name : {"missing.plist", "broken.plist", "array.plist"}) {
        pixelprobe::LogLines log;
        EXPECT_EQ(ParticleSystem::create(app().dataFolder() + name), nullptr) << name;
        EXPECT_EQ(log.count(), 1u) << name;
    }
}

// Particle counts beyond what a frame can update and draw are capped, with
// one line naming the file; what is kept still runs and draws every frame.
TEST_F(ParticleSystemTest, CountsBeyondTheCapAreCappedAndSaidOnce) {
    // The value 1e300 fits no integer type, so it has to be limited before any conversion to int.
    // A negative count becomes 0 without a log line, and a count exactly at the cap is not
    // reported either. The 2000 in the last row must follow kMaxParticles if that changes.
    const struct {
        const char* name;
        const char* entries;
        int kept;
        size_t lines;
    } cases[] = {
        {"most.plist", "<key>maxParticles</key><integer>2147483647</integer>", ParticleSystem::kMaxParticles,
         1},
        {"many.plist", "<key>maxParticles</key><real>20000000</real><key>life</key><real>2</real>",
         ParticleSystem::kMaxParticles, 1},
        {"huge.plist", "<key>maxParticles</key><real>1e300</real>", ParticleSystem::kMaxParticles, 1},
        {"negative.plist", "<key>maxParticles</key><integer>-5</integer>", 0, 0},
        {"cap.plist", "<key>maxParticles</key><integer>2000</integer>", ParticleSystem::kMaxParticles, 0},
    };
    for (const auto& c : cases) {
        // The log stays open through the 30 frames, so a message repeated while running would fail
        // the count too.
        pixelprobe::LogLines log;
        ParticleSystem* system = ParticleSystem::create(writeSystem(c.name, c.entries));
        ASSERT_NE(system, nullptr) << c.name;
        EXPECT_EQ(system->getTotalParticles(), c.kept) << c.name;
        system->setPosition(32, 32);
        scene->addChild(system);
        app().step(30);
        EXPECT_LE(system->getParticleCount(), ParticleSystem::kMaxParticles) << c.name;
        EXPECT_EQ(log.count(), c.lines) << c.name;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheCapHoldsForCountsSetInCode) {
    pixelprobe::LogLines log;
    // One above the cap is the smallest count that must be cut and logged.
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(ParticleSystem::kMaxParticles + 1);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(log.count(), 1u);
    system->setTotalParticles(-3);
    EXPECT_EQ(system->getTotalParticles(), 0);
}

} // namespace
