// The built sounds, decoded with sox: music loops long enough not to tire, looped effects that join their
// own start without a hole or a click, and one loudness band for every effect and every customer voice.
#include "RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000; // the rate sox builds at, so nothing is resampled
// Paths in the name lists below are relative to this directory in the build tree, not to the
// source assets.
const fs::path kPack = fs::path(QM_BINARY_DIR) / "assets";

// Asks sox for headerless signed 16-bit mono, so the output is nothing but samples of two bytes
// each. A failed run gives an empty vector instead of an error, which is why each caller asserts
// that the result is not empty before measuring it.
std::vector<float> decode(const fs::path& file) {
    const CommandResult result = runCommand(
        "sox '" + file.string() + "' -t raw -e signed-integer -b 16 -c 1 -r " + std::to_string(kRate) + " -");
    std::vector<float> samples(result.status == 0 ? result.output.size() / 2 : 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        int16_t value = 0;
        // Copying the bytes avoids reading an int16_t through a char pointer that may not be
        // aligned for it.
        std::memcpy(&value, result.output.data() + 2 * i, 2);
        // Scales to -1.0 up to just under 1.0: -32768 becomes -1.0 and 16384 becomes 0.5.
        samples[i] = static_cast<float>(value) / 32768.0f;
    }
    return samples;
}

double seconds(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / kRate;
}

// Full scale is 0 dB and an RMS of 0.1 is -20 dB. The floor of 1e-9 turns digital silence into
// -180 dB, since the logarithm of zero would be minus infinity.
double decibels(double rms) {
    return 20.0 * std::log10(std::max(rms, 1e-9));
}

// RMS level of `length` samples from `start`, reading past the end from the start as a loop plays.
double loopedLevel(const std::vector<float>& samples, size_t start, size_t length) {
    double power = 0.0;
    for (size_t i = 0; i < length; ++i) {
        // The modulo wraps the window round to the first sample, so `samples` must not be empty.
        const float value = samples[(start + i) % samples.size()];
        power += static_cast<double>(value) * value;
    }
    return decibels(std::sqrt(power / static_cast<double>(length)));
}

// Levels of 40 ms windows every 10 ms, inside the sound (no window crosses the loop point).
std::vector<double> innerLevels(const std::vector<float>& samples) {
    // At 48000 Hz this is a window of 1920 samples moved on by 480. A sound shorter than one
    // window yields no levels at all.
    const size_t window = kRate / 25, hop = kRate / 100;
    std::vector<double> levels;
    for (size_t start = 0; start + window <= samples.size(); start += hop) {
        levels.push_back(loopedLevel(samples, start, window));
    }
    return levels;
}

// The 40 ms window centred on the loop point.
double joinLevel(const std::vector<float>& samples) {
    const size_t window = kRate / 25;
    // Starts 960 samples before the end and wraps to the first 960. The sound must hold at least
    // that many samples or the unsigned subtraction wraps; expectSeamless ensures it by requiring
    // an inner level first.
    return loopedLevel(samples, samples.size() - window / 2, window);
}

// The loudest 100 ms of a sound.
double loudness(const std::vector<float>& samples) {
    // A sound shorter than 100 ms is measured whole, so brief effects still get a level.
    const size_t window = std::min<size_t>(kRate / 10, samples.size()), hop = kRate / 100;
    double loudest = -180.0;
    for (size_t start = 0; start + window <= samples.size(); start += hop) {
        loudest = std::max(loudest, loopedLevel(samples, start, window));
    }
    return loudest;
}

// How the waveform's jump from the last sample to the first compares with its sharpest step inside.
double joinJump(const std::vector<float>& samples) {
    // Starting above zero keeps the division below defined when the waveform is constant.
    float sharpest = 1e-6f;
    for (size_t i = 1; i < samples.size(); ++i) {
        sharpest = std::max(sharpest, std::fabs(samples[i] - samples[i - 1]));
    }
    // With a last sample of 0.10, a first of 0.04 and a sharpest inner step of 0.08, the result is
    // 0.75: the join is gentler than the sound itself.
    return std::fabs(samples.back() - samples.front()) / sharpest;
}

void expectSeamless(const std::string& name, const std::vector<float>& samples) {
    const std::vector<double> levels = innerLevels(samples);
    // A fatal failure here leaves only this helper, so the calling loop goes on to the next sound.
    ASSERT_FALSE(levels.empty()) << name;
    const double quietest = *std::min_element(levels.begin(), levels.end());
    // The sound is its own yardstick: if its quietest inner window is at -30 dB, the join may fall
    // to -33 dB.
    EXPECT_GE(joinLevel(samples), quietest - 3.0) << name << ": the loop point dips below anything inside it";
    EXPECT_LE(joinJump(samples), 1.0) << name << ": the loop point clicks";
}

// isMusic also uses this list to keep music out of the loudness band, so an entry must match
// folder, slash and file name exactly.
const char* const kMusic[] = {"sound/music_title.ogg",      "sound/music_hall.ogg",
                              "sound/music_workshop.ogg",   "Minigames/Sound/catbg.ogg",
                              "Minigames/Sound/fishbg.ogg", "Minigames/Sound/mousebg.ogg"};

const char* const kLoopedEffects[] = {
    "sound/hall_sweep.ogg", "sound/measure_tape.ogg",   "sound/scissors.ogg",
    "sound/chalk.ogg",      "sound/sewing_machine.ogg", "sound/iron_flat.ogg",
    "sound/iron_steam.ogg", "sound/zipper.ogg",         "Minigames/Sound/rope.ogg"};

bool isMusic(const std::string& name) {
    return std::find(std::begin(kMusic), std::end(kMusic), name) != std::end(kMusic);
}

} // namespace

TEST(BuiltSounds, MusicLoopsLastHalfAMinuteAndJoinLikeTheirOwnNotes) {
    for (const char* name : kMusic) {
        const std::vector<float> samples = decode(kPack / name);
        ASSERT_FALSE(samples.empty()) << name << " did not decode";
        EXPECT_GE(seconds(samples), 30.0) << name;
        expectSeamless(name, samples);
    }
}

TEST(BuiltSounds, LoopedEffectsJoinTheirStartWithoutAHoleOrAClick) {
    for (const char* name : kLoopedEffects) {
        const std::vector<float> samples = decode(kPack / name);
        ASSERT_FALSE(samples.empty()) << name << " did not decode";
        expectSeamless(name, samples);
    }
}

TEST(BuiltSounds, EveryEffectSitsInOneLoudnessBandAndTheCustomersSoundAlike) {
    std::map<char, std::vector<double>> voices;
    for (const char* folder : {"sound", "Minigames/Sound"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(kPack / folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            if (entry.path().extension() != ".ogg" || isMusic(name)) {
                continue;
            }
            const std::vector<float> samples = decode(entry.path());
            ASSERT_FALSE(samples.empty()) << name << " did not decode";
            const double level = loudness(samples);
            EXPECT_GE(level, -20.0) << name;
            EXPECT_LE(level, -9.0) << name;
            const std::string stem = entry.path().stem().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The prefix has six characters, and stem[6], the one after it, tells the
            // customers apart.
            if (stem.rfind("voice_", 0) == 0) {
                voices[stem[6]].push_back(level);
            }
        }
    }
    // This must stop the test, because the iterators dereferenced below need a non-empty map.
    ASSERT_EQ(voices.size(), 4u);
    std::map<char, double> average;
    for (const auto& [role, levels] : voices) {
        double sum = 0.0;
        for (double level : levels) {
            sum += level;
        }
        // Averages the decibel figures themselves, not the power: -12 and -16 give -14.
        average[role] = sum / static_cast<double>(levels.size());
    }
    const auto [quietest, loudest] = std::minmax_element(
        average.begin(), average.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 2.0)
        << "customer " << loudest->first << " is louder than customer " << quietest->first;
}
