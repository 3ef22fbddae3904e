/*
 * Checks how the PNG and JPEG savers treat whatever already stands at the target path. One table
 * lists the savers and another the obstacles, and the first test runs each pair in a fresh folder,
 * expecting a refusal, one log line and an unchanged listing. The second cuts a save short in a
 * child process and looks at the earlier file from the parent. The last checks a successful
 * replacement down to its permission bits.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderContents.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

engine::ImageData picture(int side) {
    engine::ImageData image;
    image.width = side;
    image.height = side;
    image.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        // The 0x80 bit keeps each byte, alpha included, at 128 or more: i = 7 gives 259 % 251 = 8,
        // which becomes 136.
        image.rgba[i] = static_cast<uint8_t>(i * 37 % 251 | 0x80); // opaque enough, not compressible
    }
    return image;
}

struct Writer {
    const char* name;
    std::function<bool(const std::string&, const engine::ImageData&)> save;
};

const Writer kWriters[] = {
    {"png", [](const std::string& path,
               const engine::ImageData& image) { return engine::savePngFile(path, image); }},
    {"jpeg", [](const std::string& path,
                const engine::ImageData& image) { return engine::saveJpegFile(path, image); }},
};

// Something other than a regular file where the picture is to go.
struct Obstacle {
    const char* name;
    // Makes it at the path; false when this user cannot.
    std::function<bool(const fs::path&)> make;
    fs::file_type type;
};

const Obstacle kObstacles[] = {
    {"folder", [](const fs::path& at) { return fs::create_directory(at); }, fs::file_type::directory},
    {"fifo", [](const fs::path& at) { return mkfifo(at.c_str(), 0600) == 0; }, fs::file_type::fifo},
    {"link",
     [](const fs::path& at) {
         // The link points at a real file, so a saver that followed it would find something
         // writable there.
         std::ofstream(at.string() + "-target") << "kept";
         fs::create_symlink(at.string() + "-target", at);
         return true;
     },
     fs::file_type::symlink},
    {"device", [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
     fs::file_type::character},
};

TEST(PictureWrite, NeverWritesOverOrRemovesWhatIsNotARegularFile) {
    for (const Writer& writer : kWriters) {
        for (const Obstacle& obstacle : kObstacles) {
            TempFolder folder;
            const fs::path target = folder.path() / "shot";
            if (!obstacle.make(target)) {
                // A failed make is tolerated for the device alone; for the other obstacles it
                // fails the test.
                EXPECT_STREQ(obstacle.name, "device") << "only a device node may need root";
                continue;
            }
            // Listed after the obstacle is made, so the later comparison shows both a removed
            // entry and a temporary file left behind.
            const std::vector<std::string> before = namesIn(folder.path());
            LogCapture log;
            EXPECT_FALSE(writer.save(target.string(), picture(8))) << writer.name << " " << obstacle.name;
            EXPECT_EQ(log.count(), 1u) << writer.name << " " << obstacle.name;
            // symlink_status does not follow links, so a link replaced by a regular file shows up
            // here.
            EXPECT_EQ(fs::symlink_status(target).type(), obstacle.type)
                << writer.name << " " << obstacle.name;
            EXPECT_EQ(namesIn(folder.path()), before) << writer.name << " " << obstacle.name;
        }
    }
}

TEST(PictureWrite, AWriteThatFailsKeepsTheEarlierPicture) {
    for (const Writer& writer : kWriters) {
        TempFolder folder;
        const fs::path target = folder.path() / "shot";
        std::ofstream(target, std::ios::binary) << "the earlier picture";
        // The size limit and the ignored signal belong to a process, so they are set in a child
        // and the test run keeps its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Files may grow to 1 KB only: the write runs out of room half-way.
            signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write past 1024 bytes returns an error instead of killing
            // the child, which lets the saver's own failure path run.
            const rlimit limit{1024, 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(3);
            }
            LogCapture log;
            const bool saved = writer.save(target.string(), picture(64));
            // _exit skips destructors, so the child does not delete the folder the parent still
            // has to inspect. Code 0 means refused with one log line, 1 any other outcome, 3 that
            // the limit could not be set.
            _exit(!saved && log.count() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << writer.name;
        EXPECT_EQ(bytesOf(target), "the earlier picture") << writer.name;
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"shot"}) << writer.name;
    }
}

TEST(PictureWrite, ANewPictureReplacesTheOldOneWholly) {
    TempFolder folder;
    const fs::path target = folder.path() / "shot.png";
    // The old content is no picture, so the width of 4 read back below can come from the new file
    // only.
    std::ofstream(target, std::ios::binary) << std::string(100000, 'x');
    ASSERT_TRUE(engine::savePngFile(target.string(), picture(4)));
    EXPECT_EQ(engine::loadPngFile(target.string()).width, 4);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"shot.png"});
    // umask can be read only by setting it, hence the second call that puts the value back.
    const mode_t mask = umask(0);
    umask(mask);
    // A mask of 022 gives 0644 here, the mode an ordinary newly created file would have; a
    // temporary file's private mode would fail.
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

} // namespace
