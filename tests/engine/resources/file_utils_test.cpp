/*
 * Checks how names turn into files, how files are read back and where the writable folder lies,
 * using real files in temporary directories. The FileUtils singleton is shared by the whole
 * process, so the fixtures point it at a fresh directory or save the environment first, and put
 * the defaults back afterwards. Lookups go through the resource root and then the search paths,
 * and a name that would leave those folders is refused with a log line, while a merely missing one
 * fails quietly. The writable folder follows its own rule: reads by full path reach it, lookups do
 * not.
 */
#include "engine/resources/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Gives each test an empty resource root and no search paths, so a file is found only if the test
// wrote it and added the folder it needs.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
    }
    // An empty root means the working directory again, so later tests do not inherit the path of a
    // directory that is about to go.
    void TearDown() override {
        files->setResourceRoot("");
        files->setSearchPaths({});
    }

    eng::FileUtils* files = eng::FileUtils::getInstance();
    farmtest::TempDir root;
};

// Files that exist in two places hold the name of their folder as text, so the text read back
// tells which copy won. For twice.txt both res and extra match, and res wins because it was added
// first.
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
    // The list comes back exactly as it was given, without a slash added to "res", although
    // lookups below join both forms correctly.
    ASSERT_EQ(files->getSearchPaths(), (std::vector<std::string>{"res", "extra/"}));

    // This name already begins with res/ and is found from the root itself. The next one lacks the
    // prefix and needs the search path.
    EXPECT_EQ(files->fullPathForFilename("res/shop_item/ShopList.txt"),
              root.path() + "res/shop_item/ShopList.txt");
    EXPECT_EQ(files->fullPathForFilename("lang/en.json"), root.path() + "res/lang/en.json");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "root");
    EXPECT_EQ(files->getStringFromFile("twice.txt"), "res");
    EXPECT_EQ(files->fullPathForFilename("only_extra.txt"), root.path() + "extra/only_extra.txt");
}

// A relative search path belongs to whatever root is current, while an absolute one is used as it
// stands and ignores the root.
TEST_F(FileUtilsTest, SearchPathsFollowTheRootAndAbsoluteOnesStandAlone) {
    farmtest::TempDir elsewhere;
    elsewhere.write("far.txt", "far");
    files->addSearchPath("res");
    files->addSearchPath(elsewhere.path());
    EXPECT_EQ(files->fullPathForFilename("far.txt"), elsewhere.path() + "far.txt");

    farmtest::TempDir otherRoot;
    otherRoot.write("res/near.txt", "near");
    // "res" was added under the previous root, yet it must now mean the res folder of the new one.
    // Were it fixed to a full path when added, near.txt would not be found.
    files->setResourceRoot(otherRoot.path());
    EXPECT_EQ(files->fullPathForFilename("near.txt"), otherRoot.path() + "res/near.txt");
}

// The four calls must agree on a miss: an empty path, false, empty text and empty data. "res/dir"
// reaches a directory from the root and "dir" reaches the same one through the search path.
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

// An absolute path is accepted when it lies in the root or in a search path, and comes back
// unchanged. Anywhere else it is refused, even if the file exists.
TEST_F(FileUtilsTest, AbsolutePathsAreUsedOnlyInsideTheResourceFolders) {
    farmtest::TempDir searched;
    searched.write("abs.txt", "absolute");
    root.write("res/here.txt", "here");
    files->addSearchPath("res");
    files->addSearchPath(searched.path());
    farmtest::LogCapture log;

    // A path a lookup returned stays valid, as loaders pass on full paths.
    for (const std::string& path : {searched.path() + "abs.txt", root.path() + "res/here.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files->fullPathForFilename(path), path);
        EXPECT_TRUE(files->isFileExist(path));
        EXPECT_FALSE(files->getStringFromFile(path).empty());
    }
    // Missing but inside a search folder, so this is an ordinary miss and leaves the log empty.
    EXPECT_FALSE(files->isFileExist(searched.path() + "none.txt"));
    EXPECT_TRUE(log.lines().empty());

    // This directory is neither the root nor a search path. Its file does exist, so the empty
    // results can only come from the refusal.
    farmtest::TempDir elsewhere;
    elsewhere.write("far.txt", "far");
    EXPECT_EQ(files->fullPathForFilename(elsewhere.path() + "far.txt"), "");
    EXPECT_EQ(files->getStringFromFile(elsewhere.path() + "far.txt"), "");
    EXPECT_TRUE(log.contains("refused \"" + elsewhere.path() + "far.txt\": outside"));
}

// A failed lookup must not be remembered, or a file written after the first question would stay
// invisible.
TEST_F(FileUtilsTest, FilesThatAppearLaterAreFound) {
    EXPECT_FALSE(files->isFileExist("late.txt"));
    root.write("late.txt", "here");
    EXPECT_EQ(files->getStringFromFile("late.txt"), "here");
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
    // Binary bytes, an empty file, and one of many read blocks.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a block of such a
    // size that was dropped, repeated or swapped would show up as a difference.
    for (size_t n = 0; n < large.size(); ++n) large[n] = static_cast<char>(n * 131 % 251);
    for (const std::string& bytes : {std::string("\x89PNG\0\r\n\xff", 8), std::string(), large}) {
        SCOPED_TRACE(bytes.size());
        root.write("image.bin", bytes);
        EXPECT_EQ(files->getDataFromFile("image.bin"),
                  std::vector<unsigned char>(bytes.begin(), bytes.end()));
        // The text reader must also keep zeros and line endings as they are, since both calls read
        // the same binary file.
        EXPECT_EQ(files->getStringFromFile("image.bin"), bytes);
    }
}

// The slash is added when it is missing, because callers append names directly to the root. The
// res folder is never created here, so the root need not exist to be set.
TEST_F(FileUtilsTest, ResourceRootIsAbsoluteWithTrailingSlashAndDefaultsToWorkingDirectory) {
    files->setResourceRoot(root.path() + "res");
    EXPECT_EQ(files->getResourceRoot(), root.path() + "res/");
    files->setResourceRoot("");
    EXPECT_EQ(files->getResourceRoot(), std::filesystem::current_path().string() + "/");
}

// Only a whole component of two dots counts as climbing, so "..b" and "b../c" pass. It is refused
// even where the path would stay inside, as in "a/../b". Backslashes, absolute names and embedded
// NULs are refused too. The explicit length 14 keeps the NUL and the text after it in the last
// name.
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

// The resource root sits one folder below the test's own directory, so
// every name that climbs out of it would otherwise reach an existing file.
class ResourceFolderEscapeTest : public ::testing::Test {
protected:
    // Puts secret.txt beside the game folder, and the pictures under game/res, which is the only
    // search path.
    void SetUp() override {
        base.write("secret.txt", "secret");
        base.write("game/res/product/7.png", "picture");
        base.write("game/res/UI/ui_images/friend_bar/photo.png", "photo");
        files->setResourceRoot(gameRoot);
        files->setSearchPaths({"res"});
    }
    void TearDown() override {
        files->setResourceRoot("");
        files->setSearchPaths({});
        // One of the tests sets a writable path inside base, so it is reset here as well.
        files->setWritablePath("");
    }

    eng::FileUtils* files = eng::FileUtils::getInstance();
    farmtest::TempDir base;
    // Built from base, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const std::string gameRoot = base.path() + "game/";
};

// Each name goes through all three calls, since a check in only one of them would leave the others
// open. Accepted names are joined as written, so "./" stays in the result, and "product/.." is
// refused although it would end up in res itself.
TEST_F(ResourceFolderEscapeTest, NamesResolveOnlyInsideTheResourceFolders) {
    const std::string res = gameRoot + "res/";
    const struct {
        std::string name;
        std::string found;  // "" for nothing
        bool logged;        // refused with a log line, rather than just missing
    } cases[] = {
        {"product/7.png", res + "product/7.png", false},
        {"UI/ui_images/friend_bar/photo.png", res + "UI/ui_images/friend_bar/photo.png", false},
        {"./product/7.png", res + "./product/7.png", false},
        {"res/product/7.png", res + "product/7.png", false},
        {res + "product/7.png", res + "product/7.png", false},
        {"../secret.txt", "", true},
        {"../../secret.txt", "", true},
        {"product/../../../secret.txt", "", true},
        {"res/../../secret.txt", "", true},
        {"./../secret.txt", "", true},
        {"product//..//..//../secret.txt", "", true},
        {"product/..", "", true},
        {base.path() + "secret.txt", "", true},
        {"/" + base.path() + "secret.txt", "", true},
        {gameRoot + "../secret.txt", "", true},
        {res + "../../secret.txt", "", true},
        // The file system decodes nothing: these are plain (missing) names.
        {"%2e%2e/secret.txt", "", false},
        {"~/secret.txt", "", false},
        {"product/.../secret.txt", "", false},
        // A NUL would end the name early in the system call.
        {std::string("product/7.png\0/../../../secret.txt", 34), "", true},
        {"..\\secret.txt", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::printable(c.name));
        // A new capture for each case, so a refusal logged for one name cannot count for the next.
        farmtest::LogCapture log;
        EXPECT_EQ(files->fullPathForFilename(c.name), c.found);
        EXPECT_EQ(files->isFileExist(c.name), !c.found.empty());
        // The files that can be found are not empty, so empty text here means that nothing was
        // read.
        EXPECT_EQ(files->getStringFromFile(c.name).empty(), c.found.empty());
        EXPECT_EQ(log.contains("FileUtils: refused"), c.logged);
    }
}

TEST_F(ResourceFolderEscapeTest, RefusalsAreLoggedOnOneLine) {
    farmtest::LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("product/../../../secret.txt"), "");
    EXPECT_TRUE(log.contains("refused resource name \"product/../../../secret.txt\""));
    // A NUL or newline from outside data must not cut or split the log line.
    EXPECT_EQ(files->fullPathForFilename(std::string("a\0\n/..", 6)), "");
    // The six bytes are a, NUL, newline, slash and two dots. Both control bytes must appear as
    // escapes, with the rest of the name still following them.
    EXPECT_TRUE(log.contains("refused resource name \"a\\x00\\x0a/..\""));
    // Two refused names give two lines; a raw newline in the second would have made more.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ResourceFolderEscapeTest, TheWritableFolderIsReadableButNotALookupFolder) {
    base.write("save/UserDefault.json", "{}");
    // The save folder lies next to game, outside the root and its res folder, so only its role as
    // writable path makes it readable.
    files->setWritablePath(base.path() + "save");
    const std::string settings = base.path() + "save/UserDefault.json";
    farmtest::LogCapture log;

    EXPECT_TRUE(files->isFileExist(settings));
    EXPECT_EQ(files->getStringFromFile(settings), "{}");
    EXPECT_FALSE(files->isFileExist(base.path() + "save/missing.json"));
    EXPECT_TRUE(log.lines().empty());

    // Nor does it open a way out of itself.
    EXPECT_EQ(files->getStringFromFile(base.path() + "save/../secret.txt"), "");
    // Only reads reach it: the textures, fonts and sounds never load from it.
    EXPECT_EQ(files->fullPathForFilename(settings), "");
}

// The default writable path depends on two environment variables. They belong to the whole
// process, so they are saved before each test and restored after it.
class WritablePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveEnv("XDG_DATA_HOME", savedXdg);
        saveEnv("HOME", savedHome);
    }
    void TearDown() override {
        restoreEnv("XDG_DATA_HOME", savedXdg);
        restoreEnv("HOME", savedHome);
        // Comes after the variables are restored, so a default worked out from here on uses the
        // real environment and not the test's directory.
        eng::FileUtils::getInstance()->setWritablePath("");
    }
    // Leaves saved empty when the variable is not set, which keeps "unset" apart from "set to an
    // empty string". The value is copied because a later setenv may invalidate the pointer from
    // getenv.
    static void saveEnv(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        if (value) saved = value;
    }
    static void restoreEnv(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            // Setting an empty string instead would leave behind a variable that did not exist
            // before.
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg;
    std::optional<std::string> savedHome;
    farmtest::TempDir dir;
};

// The slash is added once and not doubled: dir.path() already ends with one and comes back
// unchanged.
TEST_F(WritablePathTest, SetPathAlwaysEndsWithSlash) {
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "save");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path() + "save/");
    eng::FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path());
}

TEST_F(WritablePathTest, DefaultFollowsXdgThenHomeAndIsCreated) {
    const std::string home = dir.path() + "home";
    // HOME is set for both halves of the test, so the first half also shows that XDG_DATA_HOME
    // takes precedence over it.
    setenv("HOME", home.c_str(), 1);

    setenv("XDG_DATA_HOME", (dir.path() + "xdg").c_str(), 1);
    eng::FileUtils::getInstance()->setWritablePath("");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), dir.path() + "xdg/farm/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "xdg/farm"));

    // A relative XDG_DATA_HOME is invalid and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    // Clearing the path again makes the default follow the changed variable; otherwise the xdg
    // folder from above could still be the answer.
    eng::FileUtils::getInstance()->setWritablePath("");
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), home + "/.local/share/farm/");
    // Not even the home folder existed before, so the whole chain of parent folders has to be
    // created.
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/farm"));
}

}  // namespace
