#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/FolderLock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopMain.h"
#include "support/PixelProbe.h"

namespace {

// Tells the test through a pipe that the game has started.
class AnnouncingApplication : public engine::Application {
public:
    explicit AnnouncingApplication(int announceTo) : _announceTo(announceTo) {}
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        const bool told = write(_announceTo, "!", 1) == 1;
        close(_announceTo);
        return told;
    }

private:
    int _announceTo;
};

desktop::Options realTimeRun(const std::string& folder) {
    desktop::Options options;
    options.headless = true;
    options.frameWidth = 64;
    options.frameHeight = 64;
    options.dataDir = folder;
    options.screenshotPath = folder + "/last.png";
    return options;
}

class DesktopStopSignal : public testing::TestWithParam<int> {};

TEST_P(DesktopStopSignal, EndsTheRunNormally) {
    const std::string folder = pixelprobe::makeTempFolder("desktop-stop");
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(started[0]);
        const int code = desktop::runGame(
            realTimeRun(folder), [&] { return std::make_unique<AnnouncingApplication>(started[1]); });
        _exit(code);
    }
    close(started[1]);
    char byte = 0;
    const ssize_t got = read(started[0], &byte, 1);
    close(started[0]);
    kill(child, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The end of the run was reached: the last frame was written.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/last.png"));
    std::filesystem::remove_all(folder);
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

    desktop::Options options = realTimeRun(folder);
    options.seconds = 0.1;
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
    EXPECT_FALSE(std::filesystem::exists(folder + "/last.png"));
    std::filesystem::remove_all(folder);
}

TEST(DesktopDataFolder, GamesOneAfterAnotherShareTheFolder) {
    const std::string folder = pixelprobe::makeTempFolder("desktop-lock");
    desktop::Options options = realTimeRun(folder);
    options.seconds = 0.05;
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(desktop::runGame(options), 0) << run;
    }
    std::string error;
    bool heldElsewhere = false;
    EXPECT_TRUE(engine::FolderLock::acquire(folder, error, heldElsewhere)) << error;
    std::filesystem::remove_all(folder);
}

} // namespace
