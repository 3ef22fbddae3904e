// Feeds arbitrary bytes to the plist reader and runs whatever parses as a
// particle system for a few drawn frames: nothing may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFrames.h"
#include "engine/io/PlistReader.h"
#include "engine/render/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::PlistValue description = engine::parsePlist(text, "fuzz.plist");
    if (description.isNone()) {
        return 0;
    }
    engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(0);
    if (system && system->initWithDictionary(description, "")) {
        playFrames(system);
    }
    return 0;
}
