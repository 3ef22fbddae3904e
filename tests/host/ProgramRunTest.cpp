/*
 * Checks where the game looks for its asset pack and how the built program behaves from start to
 * exit. The search is tested by calling findAssetPack on folder trees made for each case. The
 * other tests start the real executable through a shell, then judge it by its exit status, its
 * combined output and, for the title sequence, a screenshot. These are skipped when the program
 * has not been built.
 */
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "engine/io/ImageCodec.h"
#include "host/desktop/AssetPack.h"
#include "support/PixelProbe.h"

namespace fs = std::filesystem;

namespace {

struct PackPlace {
    const char* name;
    const char* pack; // relative to the test folder; null: none
    // Relative to the test folder as well; null means that the search must return an empty string.
    const char* expected;
};

class AssetPackPlace : public testing::TestWithParam<PackPlace> {};

TEST_P(AssetPackPlace, IsFoundFromTheProgramsFolder) {
    const fs::path root = pixelprobe::makeTempFolder("asset-pack");
    // Only the folders are made, not the program: the search works from the path alone.
    fs::create_directories(root / "build/dev/host/desktop");
    if (GetParam().pack) {
        fs::create_directories(root / GetParam().pack);
    }
    const std::string found = desktop::findAssetPack(root / "build/dev/host/desktop/quillmere");
    EXPECT_EQ(found, GetParam().expected ? (root / GetParam().expected).string() : std::string());
    fs::remove_all(root);
}

// The search covers the program's own folder and the three above it, here desktop, host, dev and
// build. A pack in the root, one level higher, is not found.
INSTANTIATE_TEST_SUITE_P(
    Places, AssetPackPlace,
    testing::Values(PackPlace{"BesideTheProgram", "build/dev/host/desktop/assets",
                              "build/dev/host/desktop/assets"},
                    PackPlace{"InTheBuildFolder", "build/dev/assets", "build/dev/assets"},
                    PackPlace{"NearestWins", "build/dev/host/assets", "build/dev/host/assets"},
                    PackPlace{"AboveTheBuildFolder", "build/assets", "build/assets"},
                    PackPlace{"BesideTheSourcesIsTooFar", "assets", nullptr},
                    PackPlace{"None", nullptr, nullptr}),
    [](const testing::TestParamInfo<PackPlace>& info) { return std::string(info.param.name); });

// A status of -1 means that no normal exit was seen.
struct ProgramRun {
    int status = -1;
    std::string output; // stdout and stderr
};

// Runs the built game headless from `folder` with its data in folder/data.
ProgramRun runProgram(const fs::path& folder, const std::string& arguments) {
    const fs::path program = fs::path(QM_BINARY_DIR) / "host/desktop/quillmere";
    // The quotes keep paths with spaces in one piece, and && prevents a start from the wrong
    // folder if cd fails. popen reads only stdout, so 2>&1 is needed to catch the log and error
    // lines too.
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() +
                                "' --headless --data-dir '" + folder.string() + "/data' " + arguments +
                                " 2>&1";
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads to the end of the output before pclose, so the program never blocks on a full pipe or
    // writes into a closed one. If popen failed, the loop is not entered.
    for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, got);
    }
    const int status = pipe ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Program : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(QM_BINARY_DIR) / "host/desktop/quillmere")) {
            GTEST_SKIP() << "the game is not built";
        }
        _elsewhere = pixelprobe::makeTempFolder("program-run");
    }
    // Also runs after a skip in SetUp. The path is still empty then, and remove_all finds nothing
    // to delete.
    void TearDown() override { fs::remove_all(_elsewhere); }

    fs::path _elsewhere;
};

TEST_F(Program, ReadsItsBuiltPackWhereverItIsStarted) {
    // A decoy in the working folder: a search that began there instead of at the program would
    // report this folder.
    fs::create_directories(_elsewhere / "assets"); // not the pack
    const ProgramRun run = runProgram(_elsewhere, "--seconds 0");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string pack = (fs::path(QM_BINARY_DIR) / "assets").string();
    // The line break at the end of the searched text makes the whole path match, not just its
    // beginning.
    EXPECT_NE(run.output.find("[info] assets: reading the pack in " + pack + "\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// The first frame is the peach loading screen; a few seconds later the title's sky is at the top.
TEST_F(Program, StartsOnTheLoadingScreenAndGoesOnToTheTitleWithoutAWarning) {
    const struct {
        const char* seconds;
        bool sky;
    } shots[] = {{"0", false}, {"4", true}};
    for (const auto& shot : shots) {
        // Names the run in failure messages, since both go through the same checks.
        SCOPED_TRACE(shot.seconds);
        const fs::path picture = _elsewhere / "shot.png";
        const ProgramRun run =
            runProgram(_elsewhere, std::string("--size 960x640 --seconds ") + shot.seconds +
                                       " --screenshot '" + picture.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        const engine::ImageData frame = engine::loadPngFile(picture.string());
        ASSERT_FALSE(frame.empty());
        // The middle column of the 960 pixel wide frame, three rows below its top edge.
        const engine::Color4B top = pixelprobe::pixelAt(frame, 480, 3);
        // Sky means that blue exceeds red by more than 60, for example 200 against 100. The
        // channels widen to int before the addition, so r + 60 can't wrap at 255.
        EXPECT_EQ(top.b > top.r + 60, shot.sky) << top;
    }
}

// The last size has only one side over the limit, so each side must be checked by itself.
TEST_F(Program, RefusesAFrameSizeTheRendererCannotDrawWithStatus2) {
    for (const char* size : {"16385x16385", "99999x99999", "16385x720"}) {
        const ProgramRun run = runProgram(_elsewhere, std::string("--seconds 0 --size ") + size);
        EXPECT_EQ(run.status, 2) << size << ": " << run.output;
        // The whole output is compared, so a refused size must print this one line and nothing
        // else, not even the line about the asset pack.
        EXPECT_EQ(run.output, std::string("quillmere: bad value for --size: '") + size +
                                  "' (WIDTHxHEIGHT, each from 1 to 16384) (see --help)\n");
    }
}

} // namespace
