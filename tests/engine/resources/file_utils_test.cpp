#include "engine/resources/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
    }
    void TearDown() override {
        files->setResourceRoot("");
        files->setSearchPaths({});
    }

    eng::FileUtils* files = eng::FileUtils::getInstance();
    farmtest::TempDir root;
};

TEST_F(FileUtilsTest, RootIsSearchedBeforeSearchPathsWhichAreSearchedInOrder) {
    root.write("res/shop_item/ShopList.txt", "shop");
    root.write("res/lang/en.json", "{}");
    root.write("both.txt", "root");
    root.write("res/both.txt", "res");
    root.write("res/twice.txt", "res");
    root.write("extra/twice.txt", "extra");
    root.write("extra/only_extra.txt", "extra");
    files->addSearchPath("res");
    files->addSearchPath("extra/");
    ASSERT_EQ(files->getSearchPaths(), (std::vector<std::string>{"res", "extra/"}));

    EXPECT_EQ(files->fullPathForFilename("res/shop_item/ShopList.txt"),
              root.path() + "res/shop_item/ShopList.txt");
    EXPECT_EQ(files->fullPathForFilename("lang/en.json"), root.path() + "res/lang/en.json");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "root");
    EXPECT_EQ(files->getStringFromFile("twice.txt"), "res");
    EXPECT_EQ(files->fullPathForFilename("only_extra.txt"), root.path() + "extra/only_extra.txt");
}

TEST_F(FileUtilsTest, SearchPathsFollowTheRootAndAbsoluteOnesStandAlone) {
    farmtest::TempDir elsewhere;
    elsewhere.write("far.txt", "far");
    files->addSearchPath("res");
    files->addSearchPath(elsewhere.path());
    EXPECT_EQ(files->fullPathForFilename("far.txt"), elsewhere.path() + "far.txt");

    farmtest::TempDir otherRoot;
    otherRoot.write("res/near.txt", "near");
    files->setResourceRoot(otherRoot.path());
    EXPECT_EQ(files->fullPathForFilename("near.txt"), otherRoot.path() + "res/near.txt");
}

TEST_F(FileUtilsTest, MissingNamesGiveEmptyResults) {
    root.write("res/dir/inner.txt", "x");
    files->addSearchPath("res");
    // A directory is not a file, and an absolute name is never searched for.
    for (const std::string name : {"missing.txt", "res/dir", "dir", "", "/inner.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_TRUE(files->getDataFromFile(name).empty());
    }
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    farmtest::TempDir elsewhere;
    elsewhere.write("abs.txt", "absolute");
    const std::string path = elsewhere.path() + "abs.txt";
    EXPECT_EQ(files->fullPathForFilename(path), path);
    EXPECT_TRUE(files->isFileExist(path));
    EXPECT_EQ(files->getStringFromFile(path), "absolute");
    EXPECT_FALSE(files->isFileExist(elsewhere.path() + "none.txt"));
}

TEST_F(FileUtilsTest, FilesThatAppearLaterAreFound) {
    EXPECT_FALSE(files->isFileExist("late.txt"));
    root.write("late.txt", "here");
    EXPECT_EQ(files->getStringFromFile("late.txt"), "here");
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
    const std::string bytes("\x89PNG\0\r\n\xff", 8);
    root.write("image.bin", bytes);
    EXPECT_EQ(files->getDataFromFile("image.bin"),
              std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(files->getStringFromFile("image.bin"), bytes);
}

TEST_F(FileUtilsTest, ResourceRootIsAbsoluteWithTrailingSlashAndDefaultsToWorkingDirectory) {
    files->setResourceRoot(root.path() + "res");
    EXPECT_EQ(files->getResourceRoot(), root.path() + "res/");
    files->setResourceRoot("");
    EXPECT_EQ(files->getResourceRoot(), std::filesystem::current_path().string() + "/");
}

TEST(SafeResourceName, RefusesNamesThatCouldLeaveTheResourceTree) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"product/12.png", true},
        {"..b", true},
        {"a..b", true},
        {"b../c", true},
        {"./a.png", true},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret.txt", false},
        {"a/../b", false},
        {"a/..", false},
        {"product//../x", false},
        {"product\\..\\x", false},
        {"a\\b", false},
        {std::string("product/1\0.png", 14), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::FileUtils::isSafeResourceName(c.name), c.safe);
    }
}

TEST_F(FileUtilsTest, DataNamesAreLookedUpOnlyWhenSafe) {
    root.write("secret.txt", "s");
    root.write("res/product/7.png", "p");
    files->addSearchPath("res");
    farmtest::LogCapture log;

    EXPECT_EQ(files->fullPathForDataName("product/7.png"), root.path() + "res/product/7.png");
    EXPECT_TRUE(log.lines().empty());

    // Both would resolve to an existing file through the ordinary lookup.
    EXPECT_EQ(files->fullPathForDataName("product/../../secret.txt"), "");
    EXPECT_TRUE(log.contains("refused resource name \"product/../../secret.txt\""));
    EXPECT_EQ(files->fullPathForDataName(root.path() + "secret.txt"), "");
    EXPECT_TRUE(log.contains("refused resource name \"" + root.path() + "secret.txt\""));

    // A NUL or newline from outside data must not cut or split the log line.
    EXPECT_EQ(files->fullPathForDataName(std::string("a\0\n/..", 6)), "");
    EXPECT_TRUE(log.contains("refused resource name \"a\\x00\\x0a/..\""));
}

class WritablePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveEnv("XDG_DATA_HOME", savedXdg);
        saveEnv("HOME", savedHome);
    }
    void TearDown() override {
        restoreEnv("XDG_DATA_HOME", savedXdg);
        restoreEnv("HOME", savedHome);
        eng::FileUtils::getInstance()->setWritablePath("");
    }
    static void saveEnv(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        if (value) saved = value;
    }
    static void restoreEnv(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg;
    std::optional<std::string> savedHome;
    farmtest::TempDir dir;
};

TEST_F(WritablePathTest, SetPathAlwaysEndsWithSlash) {
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "save");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path() + "save/");
    eng::FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path());
}

TEST_F(WritablePathTest, DefaultFollowsXdgThenHomeAndIsCreated) {
    const std::string home = dir.path() + "home";
    setenv("HOME", home.c_str(), 1);

    setenv("XDG_DATA_HOME", (dir.path() + "xdg").c_str(), 1);
    eng::FileUtils::getInstance()->setWritablePath("");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path() + "xdg/farm/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "xdg/farm"));

    // A relative XDG_DATA_HOME is invalid and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    eng::FileUtils::getInstance()->setWritablePath("");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), home + "/.local/share/farm/");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/farm"));
}

}  // namespace
