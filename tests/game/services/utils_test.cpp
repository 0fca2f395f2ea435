/*
 * Checks three things Utils builds from state outside itself: ids from the global account_user_id,
 * milliseconds from the device clock, and duration text from the loaded language. Each test puts
 * its own input in place first: it sets the global, scopes a manual clock, or writes a language
 * file and has LanguageManager load it.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "engine/core/clock.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "tests/game/services/language_sandbox.h"

namespace {

// Empty text fails, so an id with nothing on one side of its dash is caught. The cast matters
// because isalnum is undefined for a negative char.
bool isBase62(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(UtilsTest, GeneratedIdsCarryTheAccountAndStayUniqueAcrossQuickDraws) {
    account_user_id = "4fZq9";
    const std::string id = Utils::generateUUID();
    const std::string prefix = "4fZq9-";
    ASSERT_EQ(id.compare(0, prefix.size(), prefix), 0) << id;
    // For an id such as "4fZq9-ab-cd" this leaves "ab-cd", which is split at its first dash. A
    // further dash would fail the check of the second part.
    const std::string rest = id.substr(prefix.size());
    const size_t dash = rest.find('-');
    ASSERT_NE(dash, std::string::npos) << id;
    EXPECT_TRUE(isBase62(rest.substr(0, dash))) << id;
    EXPECT_TRUE(isBase62(rest.substr(dash + 1))) << id;

    // A set drops repeats, so its size equals the number of draws only if no id came twice.
    std::unordered_set<std::string> ids;
    constexpr int kDraws = 100000;
    ids.reserve(kDraws);
    for (int i = 0; i < kDraws; ++i) ids.insert(Utils::generateUUID());
    EXPECT_EQ(ids.size(), static_cast<size_t>(kDraws));
    account_user_id.clear();
}

TEST(UtilsTest, DeviceMillisecondsAreWholeSeconds) {
    eng::ManualClock device(1234567891);
    eng::ScopedClock scope(&device);
    // The clock stands at 1234.567891 seconds. The fraction is dropped before scaling, giving 1234
    // * 1000.
    EXPECT_EQ(Utils::getCurrentTimeInMillisecond(), 1234000);
    device.setWallSeconds(4102444800LL);
    EXPECT_EQ(Utils::getCurrentTimeInMillisecond(), 4102444800000LL);
}

class DurationTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        load(R"({"normalPhase.hour":"H","normalPhase.minute":"M","normalPhase.second":"S"})");
    }

    // The file is written before the language change, which has to read it even when "en" is
    // already the current language.
    void load(const std::string& text) {
        sandbox.writeLanguage("en", text);
        LanguageManager::getInstance()->changeLanguage(std::string("en"));
    }

    farmtest::LanguageSandbox sandbox;
};

TEST_F(DurationTextTest, PartsAreWholeHoursMinutesAndSecondsWithoutZeros) {
    const struct {
        unsigned long long seconds;
        const char* text;
    } cases[] = {
        {0, ""},
        {59, "59 S"},
        {60, "1 M"},
        {120, "2 M"},
        {3600, "1 H"},
        {3605, "1 H 5 S"},
        {3725, "1 H 2 M 5 S"},
        {86400, "24 H"},
        {3599999, "999 H 59 M 59 S"},
        {3600000000ULL, "1e+06 H"},
    };
    // 3725 is 3600 + 2 * 60 + 5, hence all three parts, while a part equal to zero is left out
    // with its unit. A million hours prints as 1e+06, the form a floating value takes at six
    // significant digits.
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::getTimeStringFromSecond(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(DurationTextTest, AMissingUnitTextStillShowsTheNumber) {
    load(R"({"normalPhase.hour":"H"})");
    // The missing second text counts as empty, but the space before it remains.
    EXPECT_EQ(Utils::getTimeStringFromSecond(3605), "1 H 5 ");
}

}  // namespace
