// A game killed at a random frame of its second working day keeps every coin
// and job record it had written. The road runs in child processes (this test
// program again, on one test): one plays day 0 and day 1 through and counts
// the frames of day 1; the other, on a data folder of the test's, stops
// itself at a frame drawn from those (SIGSTOP), the store is read beside it,
// it is SIGKILLed, the store is read again, and a game started again on the
// folder shows the same coins.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "Framework/SaveMapping.h"
#include "GameRoad.h"
#include "StoreFile.h"
#include "WeekRoad.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/TextAtlas.h"
#include "support/FileText.h"
#include "support/PixelProbe.h"

namespace fs = std::filesystem;

namespace {

// The child's folder; its data folder is "data" in it.
constexpr const char* kRoadFolder = "QM_KILL_ROAD";
// Set for the child that is killed: a descriptor it reads its frame number from once day 1 begins.
constexpr const char* kFrameInput = "QM_KILL_FRAME_FD";
// Set to rerun a failure: the seed of the frame drawn.
constexpr const char* kSeedVariable = "QM_KILL_SEED";
constexpr unsigned kRoadSeed = 3;
constexpr int kJobRecords = 4;

const char* const kStoreFile = "UserDefault.sqlite";

std::string jobRecordKey(int n) {
    return "Role_Bonus" + std::to_string(n);
}

// What the game itself holds for the coins, the day and the job records.
std::string gamesOwnView() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::ostringstream view;
    view << SaveMapping::getSaveKey(SAVE_ID_INT_COIN) << "="
         << store->getIntegerForKey(SaveMapping::getSaveKey(SAVE_ID_INT_COIN)) << "\n";
    view << SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS) << "="
         << store->getIntegerForKey(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS)) << "\n";
    for (int n = 1; n <= kJobRecords; ++n) {
        view << jobRecordKey(n) << "=" << store->getStringForKey(jobRecordKey(n)) << "\n";
    }
    return view.str();
}

std::string storedValue(const std::map<std::string, std::string>& rows, const std::string& key) {
    const auto row = rows.find(key);
    return row == rows.end() ? std::string() : row->second.substr(row->second.find(':') + 1);
}

// The same read from the store file's rows.
std::string storedView(const std::map<std::string, std::string>& rows) {
    auto value = [&](const std::string& key) { return storedValue(rows, key); };
    std::ostringstream view;
    for (SAVE_ID id : {SAVE_ID_INT_COIN, SAVE_ID_INT_GAME_DAYS}) {
        view << SaveMapping::getSaveKey(id) << "=" << value(SaveMapping::getSaveKey(id)) << "\n";
    }
    for (int n = 1; n <= kJobRecords; ++n) {
        view << jobRecordKey(n) << "=" << value(jobRecordKey(n)) << "\n";
    }
    return view.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
}

// Counts the frames the director runs; at frame `stopAt` the game's view is written and the process
// stops itself, as if frozen there, for its parent to look and kill.
class FrameCounter : public engine::Ref {
public:
    FrameCounter(int stopAt, fs::path viewFile) : _stopAt(stopAt), _viewFile(std::move(viewFile)) {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { onFrame(); }, this,
                                                                        false);
    }
    ~FrameCounter() override { engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }
    int frames() const { return _frames; }
    // A frame drawn past the day's last (a few frames' drift between two runs) stops at its end.
    void stopIfStillDue() {
        if (_stopAt >= _frames) {
            stop();
        }
    }

private:
    void onFrame() {
        if (_frames++ == _stopAt) {
            stop();
        }
    }
    void stop() {
        writeFile(_viewFile, gamesOwnView());
        raise(SIGSTOP);
    }

    int _stopAt;
    fs::path _viewFile;
    int _frames = 0;
};

// The frame to stop at, read from the parent once day 1 begins; -1 (never) without one.
int frameToStopAt() {
    const char* input = std::getenv(kFrameInput);
    if (!input) {
        return -1;
    }
    std::string number;
    char c = 0;
    while (read(std::atoi(input), &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return number.empty() ? -1 : std::atoi(number.c_str());
}

// The road of the child: day 0 played through, then day 1 with the second order refused.
TEST(KillSafety, RoadOfTheChildProcess) {
    const char* folder = std::getenv(kRoadFolder);
    if (!folder) {
        GTEST_SKIP() << "played only as the kill test's child, which names its folder in " << kRoadFolder;
    }
    const fs::path data = fs::path(folder) / "data";
    fs::create_directories(data);
    GameRoad road({{1280, 720}, kRoadSeed, ""}, data.string());
    WeekRoad week(road);
    ASSERT_TRUE(week.reachTitle()) << week.failure();
    ASSERT_TRUE(week.startWorkingDay()) << week.failure();
    ASSERT_TRUE(week.playDay({})) << week.failure();
    FrameCounter counter(frameToStopAt(), fs::path(folder) / "written");
    ASSERT_TRUE(week.playDay({.refuse = 2})) << week.failure();
    counter.stopIfStillDue();
    writeFile(fs::path(folder) / "frames", std::to_string(counter.frames()));
    for (const std::string& line : road.problems()) {
        ADD_FAILURE() << "logged: " << line;
    }
}

class KillSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = pixelprobe::makeTempFolder("kill-road");
        const char* seed = std::getenv(kSeedVariable);
        _seed = seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : std::random_device{}();
        RecordProperty("kill_seed", std::to_string(_seed));
    }
    void TearDown() override {
        for (pid_t child : {_measurer, _killed}) {
            if (child > 0) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
        fs::remove_all(_folder);
    }

    // This program again, on the child's test alone, in its own folder.
    pid_t startChild(const std::string& name, const std::vector<std::string>& environment) {
        fs::create_directories(_folder / name);
        std::vector<std::string> variables = environment;
        variables.push_back(std::string(kRoadFolder) + "=" + (_folder / name).string());
        return childprocess::start(
            {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=KillSafety.RoadOfTheChildProcess"},
            {variables, (_folder / (name + ".log")).string()});
    }
    std::string logOf(const std::string& name) const {
        return testsupport::readFileText(_folder / (name + ".log"));
    }

    fs::path _folder;
    unsigned _seed = 0;
    pid_t _measurer = -1;
    pid_t _killed = -1;
};

TEST_F(KillSafetyTest, AGameKilledAtARandomFrameOfDayOneKeepsEveryCoinAndRecordWritten) {
    SCOPED_TRACE("kill seed " + std::to_string(_seed) + " (rerun with " + kSeedVariable + "=" +
                 std::to_string(_seed) + ")");
    int frameInput[2];
    ASSERT_EQ(pipe(frameInput), 0);
    fcntl(frameInput[1], F_SETFD, FD_CLOEXEC);
    _measurer = startChild("measured", {});
    _killed = startChild("killed", {std::string(kFrameInput) + "=" + std::to_string(frameInput[0])});
    close(frameInput[0]);
    ASSERT_GT(_measurer, 0);
    ASSERT_GT(_killed, 0);

    // Day 1's length, from the child that plays it through; the other waits for its frame meanwhile.
    const int status = childprocess::wait(_measurer);
    _measurer = -1;
    ASSERT_EQ(status, 0) << logOf("measured");
    const int frames = std::atoi(testsupport::readFileText(_folder / "measured" / "frames").c_str());
    ASSERT_GT(frames, 0) << logOf("measured");
    const int stopAt = static_cast<int>(std::mt19937(_seed)() % static_cast<unsigned>(frames));
    RecordProperty("kill_frame", std::to_string(stopAt) + " of " + std::to_string(frames));
    // A child that ended early has closed its end: the write fails rather than raising SIGPIPE.
    const std::string line = std::to_string(stopAt) + "\n";
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const ssize_t written = write(frameInput[1], line.data(), line.size());
    std::signal(SIGPIPE, previous);
    close(frameInput[1]);
    ASSERT_EQ(written, static_cast<ssize_t>(line.size())) << logOf("killed");

    int stopped = 0;
    ASSERT_EQ(waitpid(_killed, &stopped, WUNTRACED), _killed);
    ASSERT_TRUE(WIFSTOPPED(stopped)) << "the child ended before frame " << stopAt << "\n" << logOf("killed");
    const fs::path store = _folder / "killed" / "data" / kStoreFile;
    std::string error;
    const std::map<std::string, std::string> atStop = readStoreFile(store.string(), error);
    ASSERT_TRUE(error.empty()) << error;
    RecordProperty("store_at_kill", storedView(atStop));
    EXPECT_EQ(storedView(atStop), testsupport::readFileText(_folder / "killed" / "written"))
        << "the store on disk lacks what the game wrote by frame " << stopAt;

    kill(_killed, SIGKILL);
    ASSERT_EQ(waitpid(_killed, &stopped, 0), _killed);
    _killed = -1;
    ASSERT_TRUE(WIFSIGNALED(stopped));
    EXPECT_EQ(readStoreFile(store.string(), error), atStop) << error;

    // The game started again on the folder: its hall's coin counter shows the stored coins.
    {
        GameRoad road({{1280, 720}, kRoadSeed, ""}, (_folder / "killed" / "data").string());
        WeekRoad week(road);
        ASSERT_TRUE(week.reachTitle()) << week.failure();
        ASSERT_TRUE(week.startWorkingDay()) << week.failure();
        auto* coins =
            dynamic_cast<engine::ui::TextAtlas*>(GameRoad::widget(road.app().runningScene(), "Label_Coin"));
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->getString(), storedValue(atStop, SaveMapping::getSaveKey(SAVE_ID_INT_COIN)));
        EXPECT_EQ(gamesOwnView(), storedView(atStop));
        for (const std::string& logged : road.problems()) {
            ADD_FAILURE() << "logged: " << logged;
        }
    }
    const std::map<std::string, std::string> afterRestart = readStoreFile(store.string(), error);
    for (const auto& [key, value] : atStop) {
        const auto row = afterRestart.find(key);
        EXPECT_TRUE(row != afterRestart.end() && row->second == value) << key << " was " << value;
    }
}

} // namespace
