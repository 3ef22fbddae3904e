#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/FolderLock.h"
#include "host/desktop/DesktopMain.h"
#include "support/PixelProbe.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(QM_BINARY_DIR) / "host/desktop/quillmere";

// Starts the built game headless in real time (no time limit) and returns
// once it has said which assets it reads, which it does after its stop
// signals are handled. Its stderr is read through `output`.
pid_t startGame(const std::string& folder, int& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Only exec here: the test process may have threads.
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        const std::string data = folder + "/data";
        const std::string shot = folder + "/last.png";
        execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--size", "64x64", "--data-dir", data.c_str(),
              "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
    return child;
}

// Reads the game's stderr up to the line that names its assets.
bool waitUntilStarted(int output, std::string& said) {
    char c = 0;
    while (read(output, &c, 1) == 1) {
        said += c;
        if (c == '\n' && said.find("assets:") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class DesktopStopSignal : public testing::TestWithParam<int> {};

TEST_P(DesktopStopSignal, EndsTheRunNormally) {
    if (!fs::exists(kProgram)) {
        GTEST_SKIP() << "the game is not built";
    }
    const std::string folder = pixelprobe::makeTempFolder("desktop-stop");
    int output = -1;
    const pid_t child = startGame(folder, output);
    ASSERT_GT(child, 0);
    std::string said;
    const bool started = waitUntilStarted(output, said);
    kill(child, GetParam());
    // What it says while it ends is read too, so it never writes into a closed pipe.
    for (char c; read(output, &c, 1) == 1;) {
        said += c;
    }
    close(output);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << said;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << said;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The end of the run was reached: the last frame was written.
    EXPECT_TRUE(fs::is_regular_file(folder + "/last.png"));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopStopSignal, testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(DesktopDataFolder, ASecondGameOnTheSameFolderStopsWithStatus2) {
    const std::string folder = pixelprobe::makeTempFolder("desktop-lock");
    std::string error;
    bool heldElsewhere = false;
    const auto firstGame = engine::FolderLock::acquire(folder, error, heldElsewhere);
    ASSERT_TRUE(firstGame) << error;

    desktop::Options options;
    options.headless = true;
    options.seconds = 0.1;
    options.dataDir = folder;
    options.screenshotPath = folder + "/last.png";
    bool made = false;
    testing::internal::CaptureStderr();
    const int code = desktop::runGame(options, [&] {
        made = true;
        return desktop::makePlainApplication();
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(made);
    EXPECT_EQ(said, "quillmere: another game is already running on the data folder '" + folder + "/'\n");
    EXPECT_FALSE(fs::exists(folder + "/last.png"));
    fs::remove_all(folder);
}

TEST(DesktopDataFolder, GamesOneAfterAnotherShareTheFolder) {
    const std::string folder = pixelprobe::makeTempFolder("desktop-lock");
    desktop::Options options;
    options.headless = true;
    options.seconds = 0.05;
    options.frameWidth = 64;
    options.frameHeight = 64;
    options.dataDir = folder;
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(desktop::runGame(options), 0) << run;
    }
    std::string error;
    bool heldElsewhere = false;
    EXPECT_TRUE(engine::FolderLock::acquire(folder, error, heldElsewhere)) << error;
    fs::remove_all(folder);
}

} // namespace
