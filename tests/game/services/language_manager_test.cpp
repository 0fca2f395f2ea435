/*
 * Checks how LanguageManager chooses, loads, stores and switches languages. Most tests write small
 * JSON files through LanguageSandbox and then build a LanguageManager on the stack, which picks
 * and loads its language while it is constructed. The outcome shows in three places: the texts it
 * returns, the stored "Language" setting and the global _randyName. Settings, files and device
 * language must therefore be in place before the manager is built. The packaged files are loaded
 * by a separate test at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/device_info.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "tests/game/services/language_sandbox.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kEnglish = eng::DeviceInfo::LANGUAGE_ENGLISH;
constexpr int kChinese = eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL;
constexpr int kIndonesian = eng::DeviceInfo::LANGUAGE_INDONESIAN;
// A language the game does not offer (German in the platform's list).
constexpr int kGerman = 6;

std::string storedLanguage() {
    // The default tells a setting that was never written from one stored as empty text.
    return eng::UserDefault::getInstance()->getStringForKey("Language", "<none>");
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "count" is a number on purpose, for the test of values that are not text.
        sandbox.writeLanguage("en", R"({"greeting":"hello","npc.03.name":"Randy EN","count":5})");
        sandbox.writeLanguage("tw", R"({"greeting":"你好","npc.03.name":"蘭迪"})");
        sandbox.writeLanguage("in", R"({"greeting":"halo","npc.03.name":"Randy ID"})");
        // This global outlives a test, so it is put back to a value that none of the files
        // contain.
        _randyName = "Randy";
    }

    farmtest::LanguageSandbox sandbox;
};

TEST_F(LanguageManagerTest, AFirstStartFollowsTheDeviceLanguage) {
    const struct {
        int device;
        const char* greeting;
        const char* code;
        int type;
    } cases[] = {{kIndonesian, "halo", "in", kIndonesian},
                 {kChinese, "你好", "tw", kChinese},
                 {kEnglish, "hello", "en", kEnglish},
                 {kGerman, "hello", "en", kEnglish}};
    for (const auto& c : cases) {
        // The previous round's manager stored its code, which would win over the device language.
        // Empty text counts as no choice, so each round is a first start again.
        eng::UserDefault::getInstance()->setStringForKey("Language", "");
        eng::DeviceInfo::getInstance()->setCurrentLanguage(c.device);
        LanguageManager language;
        EXPECT_EQ(language.getStringForKey("greeting"), c.greeting) << c.device;
        EXPECT_EQ(language.getCurLanguageType(), c.type) << c.device;
        EXPECT_EQ(storedLanguage(), c.code) << c.device;
    }
}

TEST_F(LanguageManagerTest, TheStoredLanguageWinsOverTheDeviceAndUnknownCodesMeanEnglish) {
    eng::DeviceInfo::getInstance()->setCurrentLanguage(kIndonesian);
    eng::UserDefault::getInstance()->setStringForKey("Language", "tw");
    // Following the device would give "halo", so this text can only come from the stored code.
    EXPECT_EQ(LanguageManager().getStringForKey("greeting"), "你好");

    eng::UserDefault::getInstance()->setStringForKey("Language", "fr");
    LanguageManager french;
    EXPECT_EQ(french.getStringForKey("greeting"), "hello");
    // The unknown "fr" is replaced in the settings too. The device still says Indonesian, so the
    // fallback is English and not the device language.
    EXPECT_EQ(storedLanguage(), "en");
}

TEST_F(LanguageManagerTest, ASwitchRenamesTheCharacterAndSurvivesARestart) {
    LanguageManager language;
    // Building the manager is enough to rename the character; no switch has happened yet.
    EXPECT_EQ(_randyName, "Randy EN");
    language.changeLanguage(kChinese);
    EXPECT_EQ(_randyName, "蘭迪");
    EXPECT_EQ(language.getCurLanguageType(), kChinese);

    LanguageManager restarted;  // the device still says English
    EXPECT_EQ(restarted.getStringForKey("greeting"), "你好");

    // This overload takes the code used in the file name, the others here a device language
    // number.
    restarted.changeLanguage(std::string("in"));
    EXPECT_EQ(restarted.getStringForKey("greeting"), "halo");
    // A language that is not offered is not ignored: the manager leaves Indonesian and goes to
    // English.
    restarted.changeLanguage(kGerman);
    EXPECT_EQ(restarted.getCurLanguageType(), kEnglish);
    EXPECT_EQ(restarted.getStringForKey("greeting"), "hello");
}

TEST_F(LanguageManagerTest, KeysThatAreMissingOrNotTextGiveEmptyText) {
    LanguageManager language;
    EXPECT_EQ(language.getStringForKey("absent"), "");
    // The file holds the number 5 here, which is not turned into "5".
    EXPECT_EQ(language.getStringForKey("count"), "");
    EXPECT_EQ(language.getStringForKey(""), "");
}

TEST_F(LanguageManagerTest, AFailedSwitchLogsAndChangesNothing) {
    // In turn: an empty file, JSON that is cut off, and three valid JSON values whose top level is
    // not an object.
    for (const char* broken : {"", "{\"greeting\":", "[\"greeting\"]", "\"greeting\"", "null"}) {
        sandbox.writeLanguage("tw", broken);
        LanguageManager language;
        // The capture starts after the manager is built, so the message must come from the switch.
        farmtest::LogCapture log;
        language.changeLanguage(kChinese);
        EXPECT_TRUE(log.contains("Language file parsing error!")) << broken;
        EXPECT_EQ(language.getCurLanguageType(), kEnglish) << broken;
        EXPECT_EQ(language.getStringForKey("greeting"), "hello") << broken;
        EXPECT_EQ(storedLanguage(), "en") << broken;
        EXPECT_EQ(_randyName, "Randy EN") << broken;
    }
}

TEST(LanguageManagerNoFilesTest, WithoutAnyFileTextsAreEmptyAndNothingIsStored) {
    farmtest::LanguageSandbox sandbox;
    _randyName = "Randy";
    // The capture has to start before the manager is built, because the failed load is logged
    // during construction.
    farmtest::LogCapture log;
    LanguageManager language;
    EXPECT_TRUE(log.contains("lang/en.json"));
    EXPECT_TRUE(log.contains("Language file parsing error!"));
    EXPECT_EQ(language.getStringForKey("greeting"), "");
    // A language that could not be loaded is not stored either, so the setting stays unwritten.
    EXPECT_EQ(storedLanguage(), "<none>");
    EXPECT_EQ(_randyName, "Randy");
}

TEST(LanguageManagerNamesTest, CodesNamesAndTheLanguageMenuOrder) {
    const struct {
        int type;
        const char* code;
        const char* name;
    } cases[] = {{kEnglish, "en", "ENGLISH"},
                 {kChinese, "tw", "繁體中文"},
                 {kIndonesian, "in", "INDONESIAN"},
                 {kGerman, "en", "ENGLISH"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageManager::getLanguageTypeCode(c.type), c.code) << c.type;
        EXPECT_EQ(LanguageManager::getLanguageTypeName(c.type), c.name) << c.type;
    }
    EXPECT_EQ(LanguageManager::getLanguageTypeByCode("tw"), kChinese);
    EXPECT_EQ(LanguageManager::getLanguageTypeByCode("in"), kIndonesian);
    EXPECT_EQ(LanguageManager::getLanguageTypeByCode("en"), kEnglish);
    // Codes are matched with their case, so "TW" is as unknown as empty text.
    EXPECT_EQ(LanguageManager::getLanguageTypeByCode("TW"), kEnglish);
    EXPECT_EQ(LanguageManager::getLanguageTypeByCode(""), kEnglish);

    farmtest::LanguageSandbox sandbox;
    LanguageManager language;
    EXPECT_EQ(language.getAvaliableLanguageList(),
              (std::vector<int>{kEnglish, kChinese, kIndonesian}));
}

TEST(PackagedLanguageFilesTest, EachLoadsAndNamesTheUnitsAndTheCharacter) {
    farmtest::LanguageSandbox sandbox;
    const char* source = std::getenv("FARM_SOURCE_DIR");
    // Only the resource root moves to the real files; the writable path stays in the sandbox's
    // directory. The environment variable wins over the path built into the test.
    eng::FileUtils::getInstance()->setResourceRoot(
        std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/");
    LanguageManager language;
    for (int type : language.getAvaliableLanguageList()) {
        farmtest::LogCapture log;
        language.changeLanguage(type);
        EXPECT_FALSE(log.contains("Language file parsing error!")) << type;
        EXPECT_EQ(language.getCurLanguageType(), type);
        for (const char* key : {"normalPhase.hour", "normalPhase.minute", "normalPhase.second",
                                "npc.03.name", "warning.doubleClick", "warning.follow"}) {
            // A missing key gives empty text, so this finds a key that one of the translations
            // lacks.
            EXPECT_NE(language.getStringForKey(key), "") << type << " " << key;
        }
    }
}

}  // namespace
