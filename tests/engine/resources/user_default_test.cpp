/*
 * Checks the settings store, which keeps its values in UserDefault.json in the writable folder.
 * Each test sets values through the singleton and then parses the file on its own, so that memory
 * and disk are compared separately. A set that changes something writes the file at once, unless a
 * SaveBatch is open, in which case the write waits for the outermost batch to end. Calling reload
 * drops what is in memory and reads the file at the current writable path.
 */
#include "engine/resources/user_default.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    // The path has to be set before the reload, which reads from it. The new directory holds no
    // file, so every test starts without settings.
    void SetUp() override {
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        settings->reload();
    }
    void TearDown() override { eng::FileUtils::getInstance()->setWritablePath(""); }

    std::string filePath() const { return dir.path() + "UserDefault.json"; }

    // The file as another process would read it right now.
    rapidjson::Document storedFile() const {
        // Read afresh on every call. A missing file gives empty text, which does not parse to an
        // object, so tests that look at several members check IsObject first.
        std::ifstream in(filePath(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        return document;
    }

    farmtest::TempDir dir;
    eng::UserDefault* settings = eng::UserDefault::getInstance();
};

// Reading must not store the default it returns, so no file appears after all these calls.
TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaultAndCreateNoFile) {
    EXPECT_FALSE(settings->getBoolForKey("ReadStory"));
    EXPECT_TRUE(settings->getBoolForKey("BGMOnOff", true));
    EXPECT_EQ(settings->getIntegerForKey("mission_4_ptr"), 0);
    EXPECT_EQ(settings->getIntegerForKey("mission_4_ptr", -3), -3);
    EXPECT_EQ(settings->getStringForKey("user_id"), "");
    EXPECT_EQ(settings->getStringForKey("Language", "en"), "en");
    EXPECT_FALSE(std::filesystem::exists(filePath()));
}

TEST_F(UserDefaultTest, EverySetIsInTheFileAtOnce) {
    settings->setBoolForKey("ReadStory", true);
    EXPECT_TRUE(storedFile()["ReadStory"].GetBool());

    settings->setIntegerForKey("ItemReward_accExp", 120);
    EXPECT_EQ(storedFile()["ItemReward_accExp"].GetInt(), 120);
    EXPECT_TRUE(storedFile()["ReadStory"].GetBool());

    settings->setStringForKey("npc_a", "1700000000123");
    // The temporary document lives until the comparison is done, which keeps the character pointer
    // into it valid.
    EXPECT_STREQ(storedFile()["npc_a"].GetString(), "1700000000123");

    settings->setIntegerForKey("ItemReward_accExp", 121);
    EXPECT_EQ(storedFile()["ItemReward_accExp"].GetInt(), 121);
    // Three different keys were set. The second set of ItemReward_accExp must replace its member,
    // as a repeated one would be counted too.
    EXPECT_EQ(storedFile().MemberCount(), 3u);
}

TEST_F(UserDefaultTest, ASetOfTheStoredValueWritesNothing) {
    settings->setBoolForKey("ReadStory", true);
    settings->setIntegerForKey("level", 3);
    // Removing the file makes any write visible: if one of the repeated sets below saved, the file
    // would be back.
    std::filesystem::remove(filePath());

    settings->setBoolForKey("ReadStory", true);
    settings->setIntegerForKey("level", 3);
    EXPECT_FALSE(std::filesystem::exists(filePath()));

    // The same value of another kind is a change.
    settings->setStringForKey("level", "3");
    EXPECT_STREQ(storedFile()["level"].GetString(), "3");
    // The store writes all its values and not just the changed one, so ReadStory returns to a file
    // that had been deleted.
    EXPECT_TRUE(storedFile()["ReadStory"].GetBool());
}

// The inner batch ends while the outer one is still open, so its end must not write. Only the
// closing brace of the outer block does, with all three values together.
TEST_F(UserDefaultTest, ABatchWritesItsSetsOnceWhenTheLastBatchEnds) {
    {
        eng::UserDefault::SaveBatch outer;
        settings->setBoolForKey("tut-01", true);
        {
            eng::UserDefault::SaveBatch inner;
            settings->setBoolForKey("tut-02", true);
        }
        // Read back at once, on disk only at the end.
        EXPECT_TRUE(settings->getBoolForKey("tut-02"));
        EXPECT_FALSE(std::filesystem::exists(filePath()));
        settings->setIntegerForKey("level", 4);
    }
    rapidjson::Document stored = storedFile();
    ASSERT_TRUE(stored.IsObject());
    EXPECT_EQ(stored.MemberCount(), 3u);
    EXPECT_TRUE(stored["tut-01"].GetBool());
    EXPECT_TRUE(stored["tut-02"].GetBool());
    EXPECT_EQ(stored["level"].GetInt(), 4);

    // A batch that changed nothing writes nothing; a set after it writes at once.
    std::filesystem::remove(filePath());
    {
        eng::UserDefault::SaveBatch unchanged;
        // Equal to the stored value, so the batch has nothing to save when it ends.
        settings->setBoolForKey("tut-01", true);
    }
    EXPECT_FALSE(std::filesystem::exists(filePath()));
    settings->setBoolForKey("tut-03", true);
    // The file was removed before this set, yet it holds all four keys again, as they are written
    // from memory.
    EXPECT_EQ(storedFile().MemberCount(), 4u);
}

// Keys hold quotes, backslashes, control characters, JSON text and UTF-8, all of which must be
// escaped or kept when the file is written and read.
TEST_F(UserDefaultTest, AnyKeyAndValueSurviveAReload) {
    const std::string awkwardKeys[] = {"quote\"d",          "back\\slash",
                                       "new\nline",         "\xe4\xb8\xad\xe6\x96\x87",
                                       "{\"injected\": 1}", "tab\tand\x01"};
    for (const std::string& key : awkwardKeys) {
        settings->setStringForKey(key.c_str(), "v:" + key);
    }
    // The explicit length 3 keeps the NUL and the b after it, which a plain literal would lose.
    settings->setStringForKey("nul", std::string("a\0b", 3));
    settings->setIntegerForKey("min", INT_MIN);
    settings->setIntegerForKey("max", INT_MAX);
    settings->setBoolForKey("off", false);

    // Without this the checks below would only read back memory and prove nothing about the file.
    settings->reload();
    for (const std::string& key : awkwardKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings->getStringForKey(key.c_str()), "v:" + key);
    }
    EXPECT_EQ(settings->getStringForKey("nul"), std::string("a\0b", 3));
    // The defaults from here on differ from the stored values, so falling back to one would fail
    // the test.
    EXPECT_EQ(settings->getIntegerForKey("min", 5), INT_MIN);
    EXPECT_EQ(settings->getIntegerForKey("max", 5), INT_MAX);
    EXPECT_FALSE(settings->getBoolForKey("off", true));
    // Six awkward keys plus nul, min, max and off make ten members.
    EXPECT_EQ(storedFile().MemberCount(), std::size(awkwardKeys) + 4);
}

// Values are not converted between kinds: true is not read as 1, nor 5 as "5". The number
// 10000000000 is an integer but exceeds INT_MAX, 2147483647, so it gives the default like the
// fraction 1.5 does.
TEST_F(UserDefaultTest, AKeyOfAnotherKindGivesTheDefault) {
    dir.write("UserDefault.json",
              R"({"flag": "yes", "count": true, "name": 5, "big": 10000000000, "ratio": 1.5,)"
              R"( "list": [1], "none": null, "ok": 4})");
    settings->reload();
    EXPECT_TRUE(settings->getBoolForKey("flag", true));
    EXPECT_EQ(settings->getIntegerForKey("count", 7), 7);
    EXPECT_EQ(settings->getStringForKey("name", "d"), "d");
    EXPECT_EQ(settings->getIntegerForKey("big", 3), 3);
    EXPECT_EQ(settings->getIntegerForKey("ratio", 3), 3);
    EXPECT_EQ(settings->getStringForKey("list", "d"), "d");
    EXPECT_FALSE(settings->getBoolForKey("none", false));
    EXPECT_EQ(settings->getIntegerForKey("ok"), 4);

    // A set of another kind replaces the old value.
    settings->setStringForKey("ok", "four");
    EXPECT_EQ(settings->getIntegerForKey("ok", -1), -1);
    EXPECT_EQ(settings->getStringForKey("ok"), "four");
}

// The texts are empty, cut short, an array, a number, and an object followed by more text. Some
// are valid JSON, but only a single object counts as settings.
TEST_F(UserDefaultTest, ADamagedFileIsLoggedReadAsEmptyAndReplaced) {
    for (const std::string damaged : {"", "{\"user_id\": \"u1\"", "[\"user_id\"]", "42", "{} {}"}) {
        SCOPED_TRACE(damaged);
        dir.write("UserDefault.json", damaged);
        farmtest::LogCapture log;
        settings->reload();
        EXPECT_EQ(settings->getStringForKey("user_id", "none"), "none");
        EXPECT_TRUE(log.contains("UserDefault: " + filePath()));

        settings->setBoolForKey("BGMOnOff", true);
        rapidjson::Document stored = storedFile();
        ASSERT_TRUE(stored.IsObject());
        // One member, so nothing of the damaged content was carried into the new file.
        EXPECT_EQ(stored.MemberCount(), 1u);
        EXPECT_TRUE(stored["BGMOnOff"].GetBool());
    }
}

TEST_F(UserDefaultTest, ReloadFollowsTheWritablePath) {
    settings->setStringForKey("user_id", "first");
    farmtest::TempDir other;
    eng::FileUtils::getInstance()->setWritablePath(other.path());
    // Changing the path alone is not enough for this test; the reload is what swaps the values for
    // those of the other folder.
    settings->reload();
    EXPECT_EQ(settings->getStringForKey("user_id"), "");
    settings->setStringForKey("user_id", "second");

    eng::FileUtils::getInstance()->setWritablePath(dir.path());
    settings->reload();
    // Still "first", so the set made under the other path went to that folder and left this file
    // alone.
    EXPECT_EQ(settings->getStringForKey("user_id"), "first");
}

}  // namespace
