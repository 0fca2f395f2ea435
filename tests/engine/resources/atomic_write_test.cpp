#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/file_utils.h"
#include "tests/support/file_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using farmtest::readFile;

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

// The file size limit binds every user, root too (unlike permissions), so
// the write of the new text fails wherever the tests run.
class NoFileGrowth {
public:
    NoFileGrowth() {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit none = _saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _saved{};
    void (*_handler)(int) = nullptr;
};

TEST_F(AtomicWriteTest, KeepsTheOldFileWhenTheNewTextCannotBeWritten) {
    dir.write("data.txt", "old");
    const std::string path = dir.path() + "data.txt";
    bool written = true;
    {
        NoFileGrowth limit;
        written = files->writeStringToFile("new", path);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("cannot write " + path));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.txt"});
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
