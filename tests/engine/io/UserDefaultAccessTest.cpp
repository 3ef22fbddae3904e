/*
 * Checks what the key-value store does when its file cannot be written or opened: the saved file
 * must stay untouched while the running program carries on with values in memory. A typical test
 * saves coins, puts an obstacle in place, and opens the store again in a child process that lacks
 * root rights or file descriptors. The child reports through a pipe or its exit code, and the
 * parent then compares the folder and the file. Permission tests depend on not being root, so a
 * root run switches the child to another user or skips.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderContents.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Exit code by which the child says it could not change user; it differs from the 0 and 1 used for
// the report itself.
constexpr int kCannotDropRoot = 77;

// What a game run saw of the store: the coins it read, whether it could
// write, the coins it read back after setting 5, and its log.
std::string viewOfStore(const std::string& path) {
    // The capture starts before the store is opened, so lines logged while opening are counted
    // too.
    LogCapture log;
    UserDefault store(path);
    // The first read must come before the set, or it would show the new value instead of the saved
    // one. The default of -1 marks a missing key.
    const int coins = store.getIntegerForKey("SAVE_ID_INT_COIN", -1);
    const bool stored = store.setIntegerForKey("SAVE_ID_INT_COIN", 5);
    // Flags print as 0 or 1, so a first line may read "coins=999 durable=0 stored=0 reread=5
    // lines=1"; the log lines follow it.
    std::string view = "coins=" + std::to_string(coins) + " durable=" + std::to_string(store.isDurable()) +
                       " stored=" + std::to_string(stored) +
                       " reread=" + std::to_string(store.getIntegerForKey("SAVE_ID_INT_COIN", -1)) +
                       " lines=" + std::to_string(log.count());
    for (const std::string& line : log.lines()) {
        view += "\n" + line;
    }
    return view;
}

std::string firstLine(const std::string& text) {
    // Without a line break find returns npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

// Root may open any file whatever its permissions, so a root test run lets
// "nobody" play: the folder then belongs to that user.
struct Player {
    uid_t uid = getuid();
    gid_t gid = getgid();
};

// Picks who runs the child: the current user if not root, otherwise "nobody", or no one if that
// account does not exist.
std::optional<Player> unprivilegedPlayer() {
    if (geteuid() != 0) {
        return Player{};
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        return std::nullopt;
    }
    return Player{nobody->pw_uid, nobody->pw_gid};
}

// Gives the folder and its contents to the player when running as root, and does nothing
// otherwise. A failed assertion in here leaves this helper but does not stop the calling test.
void handOver(const fs::path& folder, const Player& player) {
    if (geteuid() != 0) {
        return;
    }
    ASSERT_EQ(chown(folder.c_str(), player.uid, player.gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // lchown changes a link itself and not the file it points to.
        ASSERT_EQ(lchown(entry.path().c_str(), player.uid, player.gid), 0);
    }
}

// Runs viewOfStore in a child process as the player and returns what it saw;
// empty when the child could not become the player.
std::string viewAsPlayer(const Player& player, const std::string& path) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Groups go first and the user id last, because after setuid the process no longer has the
        // right to change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(player.gid) != 0 || setuid(player.uid) != 0)) {
            _exit(kCannotDropRoot);
        }
        const std::string view = viewOfStore(path);
        const bool written =
            write(pipeEnds[1], view.data(), view.size()) == static_cast<ssize_t>(view.size());
        _exit(written ? 0 : 1);
    }
    // The parent has to close its copy of the write end, or the read loop below would never see
    // the end of the data.
    close(pipeEnds[1]);
    std::string view;
    char buffer[512];
    // The pipe is drained before waitpid, so a child with more output than the pipe can hold does
    // not block while the parent waits for it.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        view.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotDropRoot) {
        // viewOfStore starts its text with "coins=", so an empty result can stand for the failed
        // change of user.
        return {};
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return view;
}

void saveCoins(const std::string& path, int coins) {
    // The store is closed when this function returns, so the obstacles and child processes that
    // follow meet a file this process no longer holds open.
    UserDefault store(path);
    ASSERT_TRUE(store.setIntegerForKey("SAVE_ID_INT_COIN", coins));
}

// A save that cannot be written for a reason of the moment or of the folder,
// not of the file.
struct Obstacle {
    const char* name;
    // Puts the obstacle in place; it is given both the folder and the path of the store file and
    // uses the one it needs.
    std::function<void(const fs::path& folder, const std::string& store)> make;
};

class UserDefaultObstacle : public testing::TestWithParam<Obstacle> {};

TEST_P(UserDefaultObstacle, TheSaveIsReadAndLeftAsItIs) {
    const std::optional<Player> player = unprivilegedPlayer();
    if (!player) {
        GTEST_SKIP() << "running as root without a \"nobody\" user: root ignores file permissions";
    }
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    // The save is made while the folder is still writable, and handed over before the obstacle
    // goes in.
    saveCoins(path, 999);
    handOver(folder.path(), *player);
    GetParam().make(folder.path(), path);
    // Taken after the obstacle is in place, so the later comparison covers just what the player's
    // run did.
    const std::string before = bytesOf(path);

    const std::string view = viewAsPlayer(*player, path);
    if (view.empty()) {
        GTEST_SKIP() << "running as root and cannot become \"nobody\": root ignores file permissions";
    }
    // The saved 999 is read, setting 5 reports failure, yet 5 is read back: the value lives in
    // memory for that run. One line in total is logged for opening and setting together.
    EXPECT_EQ(firstLine(view), "coins=999 durable=0 stored=0 reread=5 lines=1");
    EXPECT_NE(view.find("cannot be written"), std::string::npos) << view;

    // The save is as it was; SQLite may have left empty side files beside it.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(bytesOf(path), before);
    // A store judged broken would be moved aside under such a name; an obstacle of this kind must
    // not lead to that.
    for (const std::string& name : namesIn(folder.path())) {
        EXPECT_EQ(name.find(".broken"), std::string::npos) << name;
    }
    // Reopening from the parent gives 999, so the 5 set by the child did not reach the file.
    EXPECT_EQ(UserDefault(path).getIntegerForKey("SAVE_ID_INT_COIN"), 999);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDefaultObstacle,
                         testing::Values(Obstacle{"ReadOnlyFolder",
                                                  [](const fs::path& folder, const std::string&) {
                                                      // Read and execute let files in the folder be found
                                                      // and opened, but none be created, renamed or
                                                      // removed.
                                                      fs::permissions(folder, fs::perms::owner_read |
                                                                                  fs::perms::owner_exec);
                                                  }},
                                         Obstacle{"ReadOnlyFile",
                                                  [](const fs::path&, const std::string& store) {
                                                      fs::permissions(store, fs::perms::owner_read);
                                                  }},
                                         Obstacle{"SideFileThatCannotBeOpened",
                                                  [](const fs::path&, const std::string& store) {
                                                      // SQLite keeps shared memory for its write-ahead log
                                                      // in a file with this suffix. Writing an empty text
                                                      // creates the file, and without permissions it
                                                      // cannot be opened.
                                                      std::ofstream(store + "-shm") << "";
                                                      fs::permissions(store + "-shm", fs::perms::none);
                                                  }}),
                         [](const testing::TestParamInfo<Obstacle>& info) {
                             return std::string(info.param.name);
                         });

TEST(UserDefaultAccess, TooFewFileDescriptorsLeaveTheSaveAlone) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    saveCoins(path, 999);
    const std::vector<std::string> before = namesIn(folder.path());
    // The lowered limit and the used-up descriptors stay in the child, so the parent can still
    // open files for its checks.
    const pid_t child = fork();
    if (child == 0) {
        // Every descriptor the limit allows is taken.
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            _exit(3);
        }
        // Each dup takes one free descriptor, and the loop ends when the limit of 64 makes it
        // fail.
        while (dup(STDERR_FILENO) >= 0) {
        }
        LogCapture log;
        UserDefault store(path);
        // The log must hold a single line for both the failed open and the failed set, and it must
        // name the store's path.
        const bool asExpected = !store.isDurable() && !store.setIntegerForKey("SAVE_ID_INT_COIN", 5) &&
                                log.count() == 1 && log.lines()[0].find(path) != std::string::npos;
        _exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_EQ(UserDefault(path).getIntegerForKey("SAVE_ID_INT_COIN"), 999);
}

TEST(UserDefaultAccess, AFolderInThePlaceOfTheStoreIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    // The inner folder makes the obstacle non-empty and gives the test something to look for
    // afterwards.
    fs::create_directories(fs::path(path) / "inside");
    LogCapture log;
    UserDefault store(path);
    EXPECT_FALSE(store.isDurable());
    EXPECT_FALSE(store.setIntegerForKey("SAVE_ID_INT_COIN", 3));
    // The set returned false because nothing was saved, yet the value can be read until the store
    // object goes away.
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN"), 3);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("kept in memory"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(fs::is_directory(fs::path(path) / "inside"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{UserDefault::kStoreFileName});
}

TEST(UserDefaultAccess, ABrokenStoreInAReadOnlyFolderStaysWhereItIs) {
    const std::optional<Player> player = unprivilegedPlayer();
    if (!player) {
        GTEST_SKIP() << "running as root without a \"nobody\" user: root ignores file permissions";
    }
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    // 5000 letters are not an SQLite database, so the store counts as broken and not just as
    // unwritable.
    std::ofstream(path) << std::string(5000, 'x');
    handOver(folder.path(), *player);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string view = viewAsPlayer(*player, path);
    if (view.empty()) {
        GTEST_SKIP() << "running as root and cannot become \"nobody\": root ignores file permissions";
    }
    // Nothing can be read from the broken file, so the default of -1 comes back, while the 5 is
    // again held in memory.
    EXPECT_EQ(firstLine(view), "coins=-1 durable=0 stored=0 reread=5 lines=1");
    EXPECT_NE(view.find("cannot be moved aside"), std::string::npos) << view;
    // Write permission is given back so that TempFolder can delete the contents; its destructor
    // ignores errors and would leave them behind.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{UserDefault::kStoreFileName});
}

} // namespace
