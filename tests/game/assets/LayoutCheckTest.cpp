// The build's layout check (tools/layout_check) loads every layout of a pack
// through the game's loader and fails on any line the loader writes about one.
#include "RunCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a small pack of its own with one good layout and one table in it. Tests add bad
// files with write() and then run the built tool through check(), so they judge only its exit
// status and its text.
class LayoutCheck : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        pack = fs::temp_directory_path() / ("qm-layout-check-" + std::to_string(::getpid()));
        fs::create_directories(pack);
        write("ui/UI_Good.json", R"({"root": {"kind": "Panel", "name": "Root", "enabled": false,
                                    "children": [{"kind": "Widget", "name": "Marker", "bright": false}]}})");
        // The misspelt "postion" is deliberate. This file is a table, so the clean run passes only
        // if the check leaves it alone.
        write("config/Table.json", R"([{"ID": 1, "postion": 2}])");
    }
    void TearDown() override { fs::remove_all(pack); }

    void write(const std::string& relative, const std::string& content) const {
        const fs::path path = pack / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    CommandResult check() const {
        return runCommand(std::string(QM_BINARY_DIR) + "/tools/layout_check " + pack.string());
    }

    fs::path pack;
};

TEST_F(LayoutCheck, CleanLayoutsPassAndTablesAreNoLayouts) {
    const CommandResult result = check();
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(LayoutCheck, AMisspeltFieldAnywhereFailsNamingFileNodeAndField) {
    // The misspelling sits on a child node, so it is found only if the check goes below the root.
    write("ui/UI_Bad.json",
          R"({"root": {"kind": "Panel", "children": [{"kind": "ImageView", "name": "Img_Hand",
                                "texure": "a.png"}]}})");
    // A second bad layout in another folder: both must be reported by one run, so the check may
    // not stop at the first.
    write("Minigames/Mini_Game_Bad.json", R"({"root": {"kind": "Panel", "name": "Root", "visibel": false}})");
    const CommandResult result = check();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find(
                  "layout ui/UI_Bad.json: node 'Img_Hand' (ImageView) has an unknown field 'texure'"),
              std::string::npos)
        << result.output;
    EXPECT_NE(
        result.output.find("layout Minigames/Mini_Game_Bad.json: node 'Root' (Panel) has an unknown field "
                           "'visibel'"),
        std::string::npos)
        << result.output;
}

} // namespace
