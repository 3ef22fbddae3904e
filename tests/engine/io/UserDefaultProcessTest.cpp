/*
 * Checks that stored values survive sudden death of the process and writers working at the same
 * time. Each test forks children that write to a store in a temporary folder, waits for them, and
 * reopens the store in the parent to compare the values. Pipes set the timing: one tells the
 * parent when enough has been written, the other holds writers back until both can start.
 * Reopening has to log nothing, which shows that the file was not found damaged.
 */
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/UserDefault.h"

using engine::UserDefault;

namespace {

// Runs body in a forked child and returns its wait status. The child leaves
// through _exit so nothing of the parent's test run is torn down twice.
// A failed fork ends the test: a pid of -1 must never reach kill().
template <typename Body> pid_t startChild(Body body) {
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        // abort ends the whole test program, since going on would hand -1 to kill, which signals
        // every process the user may signal.
        std::abort();
    }
    if (child == 0) {
        const int code = body();
        _exit(code);
    }
    return child;
}

// Returns the raw wait status, which callers take apart with WIFEXITED or WIFSIGNALED.
int waitFor(pid_t child) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
}

TEST(UserDefaultProcess, AValueSetJustBeforeTheProcessIsKilledIsKept) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    const pid_t child = startChild([&] {
        UserDefault store(path);
        for (int coins = 1; coins <= 20; ++coins) {
            store.setIntegerForKey("SAVE_ID_INT_COIN", coins);
        }
        store.setStringForKey("Role_Bonus1", "{3,1,2}");
        store.setBoolForKey("IS_SOUND_ON", false);
        // The store is still open here and its destructor does not run, so what the parent finds
        // was written by the set calls themselves.
        raise(SIGKILL);
        // Not reached after SIGKILL; it gives the lambda the int result that startChild passes to
        // _exit.
        return 0;
    });
    const int status = waitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    LogCapture log;
    const UserDefault reopened(path);
    // A quiet reopening means the unclosed store needed no complaint or replacement.
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(reopened.getIntegerForKey("SAVE_ID_INT_COIN"), 20);
    EXPECT_EQ(reopened.getStringForKey("Role_Bonus1"), "{3,1,2}");
    EXPECT_FALSE(reopened.getBoolForKey("IS_SOUND_ON", true));
}

TEST(UserDefaultProcess, AProcessKilledInTheMiddleOfWritingLeavesAWholeStore) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    constexpr int kSignalAfter = 50;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = startChild([&] {
        close(ready[0]);
        UserDefault store(path);
        // The loop has no end of its own: the child runs until it is killed, or returns if the
        // signal to the parent fails.
        for (int coins = 1;; ++coins) {
            store.setIntegerForKey("SAVE_ID_INT_COIN", coins);
            store.setStringForKey("last", std::to_string(coins) + std::string(2000, '.'));
            // The byte goes out once, after both keys of round 50 are stored, so the parent can
            // count on at least that round.
            if (coins == kSignalAfter && write(ready[1], "!", 1) != 1) {
                return 1;
            }
        }
    });
    // With the parent's write end closed, read returns 0 if the child dies early instead of
    // waiting forever.
    close(ready[1]);
    char byte = 0;
    const ssize_t signalled = read(ready[0], &byte, 1);
    // The kill comes before the assertions, because one that failed first would leave the child
    // writing endlessly.
    kill(child, SIGKILL);
    close(ready[0]);
    const int status = waitFor(child);
    ASSERT_EQ(signalled, 1);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    const UserDefault reopened(path);
    EXPECT_EQ(log.count(), 0u);
    const int coins = reopened.getIntegerForKey("SAVE_ID_INT_COIN");
    EXPECT_GE(coins, kSignalAfter);
    const std::string last = reopened.getStringForKey("last");
    // The two keys are written one after the other: "last" is either the
    // same round or the one before.
    const int lastRound = std::stoi(last.substr(0, last.find('.')));
    // A kill between the two writes of round 73 leaves coins at 73 and "last" at 72.
    EXPECT_TRUE(lastRound == coins || lastRound == coins - 1) << coins << " " << lastRound;
    // Round 72 has 2 digits and 2000 dots, 2002 characters in all; any other length would mean a
    // value written in part.
    EXPECT_EQ(last.size(), std::to_string(lastRound).size() + 2000);
}

TEST(UserDefaultProcess, TwoProcessesWritingAtOnceLoseNothing) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    constexpr int kWriters = 2;
    constexpr int kKeysPerWriter = 100;

    // Both children block on the pipe until the parent closes it, so their
    // writes overlap.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        children.push_back(startChild([&, writer] {
            // A child must drop its own copy of the write end, or the pipe would stay open and its
            // read would not return.
            close(gate[1]);
            char byte;
            // No byte is ever sent: read returns 0 once the last write end is closed, and any
            // other result ends the child with code 2.
            if (read(gate[0], &byte, 1) != 0) {
                return 2;
            }
            UserDefault store(path);
            bool allStored = store.isDurable();
            for (int i = 0; i < kKeysPerWriter; ++i) {
                const std::string key = "writer" + std::to_string(writer) + "-key" + std::to_string(i);
                // The set call stands before && so that it still runs after an earlier failure;
                // the other order would skip it.
                allStored = store.setIntegerForKey(key, writer * 1000 + i) && allStored;
                allStored = store.setIntegerForKey("shared", i) && allStored;
            }
            return allStored ? 0 : 1;
        }));
    }
    close(gate[0]);
    // This opens the gate. It comes after both forks, so the first child cannot finish before the
    // second exists.
    close(gate[1]);
    for (const pid_t child : children) {
        const int status = waitFor(child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    LogCapture log;
    const UserDefault reopened(path);
    EXPECT_EQ(log.count(), 0u);
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            const std::string key = "writer" + std::to_string(writer) + "-key" + std::to_string(i);
            // Each writer has its own range of values: key 7 of writer 1 must hold 1007, so a lost
            // or mixed-up write shows.
            EXPECT_EQ(reopened.getIntegerForKey(key, -1), writer * 1000 + i) << key;
        }
    }
    // Both writers end by setting "shared" to 99, so the final value is 99 whichever finishes
    // last.
    EXPECT_EQ(reopened.getIntegerForKey("shared", -1), kKeysPerWriter - 1);
}

} // namespace
