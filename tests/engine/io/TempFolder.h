/*
 * Gives each test its own empty folder under the test temp directory, with process id and a
 * running number in the name, so parallel runs and several folders in one test stay apart.
 */
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A fresh folder named after the running test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // This is null outside a running test, so the object must be created inside one.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(nextNumber()++);
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        _path = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string file(const std::string& name) const { return (_path / name).string(); }

private:
    static int& nextNumber() {
        static int number = 0;
        return number;
    }

    std::filesystem::path _path;
};
