#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    eng::FileUtils* files = eng::FileUtils::getInstance();
    farmtest::TempDir dir;
    farmtest::LogCapture log;
};

TEST_F(AtomicWriteTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string path = dir.path() + "guildData.txt";
    ASSERT_TRUE(files->writeStringToFile("first", path));
    // A reader that opened the old file keeps seeing all of it: the new text
    // goes to a new file, never over the old one in place.
    std::ifstream reader(path, std::ios::binary);
    ASSERT_TRUE(files->writeStringToFile(std::string("sec\0ond", 7), path));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()),
              "first");
    EXPECT_EQ(readFile(path), std::string("sec\0ond", 7));
    ASSERT_TRUE(files->writeStringToFile("", path));
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"guildData.txt"});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AtomicWriteTest, FailsWithALogWhenTheDirectoryCannotBeWritten) {
    dir.write("a_file", "not a directory");
    for (const std::string& path : {dir.path() + "missing/x.txt", dir.path() + "a_file/x.txt"}) {
        SCOPED_TRACE(path);
        log.clear();
        EXPECT_FALSE(files->writeStringToFile("text", path));
        EXPECT_TRUE(log.contains("cannot write " + path));
    }
    EXPECT_EQ(readFile(dir.path() + "a_file"), "not a directory");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"a_file"});
}

TEST_F(AtomicWriteTest, KeepsTheOldFileInAReadOnlyDirectory) {
    dir.write("locked/data.txt", "old");
    const std::string locked = dir.path() + "locked";
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    if (access(locked.c_str(), W_OK) == 0) {
        chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    EXPECT_FALSE(files->writeStringToFile("new", locked + "/data.txt"));
    chmod(locked.c_str(), 0755);
    EXPECT_TRUE(log.contains("cannot write " + locked + "/data.txt"));
    EXPECT_EQ(readFile(locked + "/data.txt"), "old");
    EXPECT_EQ(entriesOf(locked), std::vector<std::string>{"data.txt"});
}

TEST_F(AtomicWriteTest, KeepsTheTargetAndCleansUpWhenTheRenameFails) {
    // Renaming a file over a non-empty directory always fails, even for root.
    dir.write("target/keep.txt", "kept");
    const std::string target = dir.path() + "target";
    EXPECT_FALSE(files->writeStringToFile("new", target));
    EXPECT_TRUE(log.contains("cannot write " + target));
    EXPECT_EQ(readFile(target + "/keep.txt"), "kept");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"target"});
}

}  // namespace
