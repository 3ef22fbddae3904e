/*
 * Checks that a FolderLock admits one holder at a time, is released on destruction or when its
 * process dies, and tells a lock held elsewhere from an error. The tests often start heldElsewhere
 * at the opposite of the expected value, so that acquire has to set it.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/io/FolderLock.h"

using engine::FolderLock;

namespace {

std::unique_ptr<FolderLock> lock(const std::string& folder, bool& heldElsewhere) {
    std::string error;
    return FolderLock::acquire(folder, error, heldElsewhere);
}

TEST(FolderLock, IsExclusiveUntilReleased) {
    TempFolder folder;
    bool heldElsewhere = true;
    auto first = lock(folder.path(), heldElsewhere);
    ASSERT_TRUE(first);
    EXPECT_FALSE(heldElsewhere);
    EXPECT_FALSE(lock(folder.path(), heldElsewhere));
    EXPECT_TRUE(heldElsewhere);
    first.reset();
    EXPECT_TRUE(lock(folder.path(), heldElsewhere));
}

// The child reports through the pipe only once it holds the lock, so the parent cannot try too
// early.
TEST(FolderLock, IsReleasedWhenItsProcessIsKilled) {
    TempFolder folder;
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool heldElsewhere = false;
        auto held = lock(folder.path(), heldElsewhere);
        if (!held || write(locked[1], "!", 1) != 1) {
            _exit(1);
        }
        // Waits to be killed with the lock held. SIGKILL runs no destructors, so the release has
        // to come from the system.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that fails makes read return 0 instead of
    // blocking for good.
    close(locked[1]);
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    close(locked[0]);
    bool heldElsewhere = false;
    EXPECT_FALSE(lock(folder.path(), heldElsewhere));
    EXPECT_TRUE(heldElsewhere);
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped it is surely gone, so the next attempt does not race with its
    // death.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(lock(folder.path(), heldElsewhere));
}

TEST(FolderLock, AMissingFolderIsAnErrorNotAnotherHolder) {
    TempFolder folder;
    std::string error;
    bool heldElsewhere = true;
    EXPECT_FALSE(FolderLock::acquire(folder.file("missing"), error, heldElsewhere));
    EXPECT_FALSE(heldElsewhere);
    EXPECT_NE(error, "");
}

} // namespace
