/*
 * Checks that texts the game asks for exist in the en, tw and in language files. One test collects
 * quoted keys from the game's sources with a regular expression; the other builds keys from the
 * item ids in the static data and from the shop's lists. Both pass each key to expectEverywhere(),
 * which looks it up in the documents SetUp() parsed.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/resources/file_utils.h"
#include "game/data/static/shop_manager.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/file_text.h"

namespace {

using farmtest::readFile;

// A parse error is not reported here: the document then stays null, and SetUp() stops on its
// IsObject() check.
rapidjson::Document language(const std::string& code) {
    const std::string text = readFile(farmtest::sourceDir() + "res/lang/" + code + ".json");
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    return doc;
}

// Every whole text key written in the game's sources. Keys built from ids
// end in "." or "-" there and are checked by family below.
std::set<std::string> keysInTheCode() {
    // Group 1 is the key without its quotes. The last character may not be "." or "-", so
    // "ui.close" matches while the prefix "ui." does not.
    const std::regex key(
        "\"((normalPhase|warning|npc|npcRequest|guild|story|notification|ui|uiObject|worldObject|"
        "errorPopup|"
        "tutorial|achievement-[0-9]+)\\.[A-Za-z0-9_.-]*[A-Za-z0-9_])\"");
    std::set<std::string> keys;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(farmtest::sourceDir() + "game")) {
        const std::string ext = file.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(file.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key);
             it != std::sregex_iterator(); ++it) {
            keys.insert((*it)[1].str());
        }
    }
    return keys;
}

class LanguageKeysTest : public farmtest::AssetTest {
protected:
    // The ASSERT leaves only this helper, so the caller goes on to its next key, but the languages
    // after the first one lacking the key are not checked for it.
    void expectEverywhere(const std::string& key, bool nonEmpty) {
        for (const char* code : {"en", "tw", "in"}) {
            const rapidjson::Document& doc = _languages[code];
            auto member = doc.FindMember(key.c_str());
            ASSERT_TRUE(member != doc.MemberEnd() && member->value.IsString())
                << code << ": " << key;
            if (nonEmpty) {
                EXPECT_GT(member->value.GetStringLength(), 0u) << code << ": " << key;
            }
        }
    }

    // A rapidjson document can be moved but not copied, hence the move assignment in SetUp() and
    // the reference in expectEverywhere().
    std::map<std::string, rapidjson::Document> _languages;

    void SetUp() override {
        AssetTest::SetUp();
        for (const char* code : {"en", "tw", "in"}) {
            _languages[code] = language(code);
            ASSERT_TRUE(_languages[code].IsObject()) << code;
        }
    }
};

TEST_F(LanguageKeysTest, EveryKeyTheCodeWritesIsInEveryLanguage) {
    const std::set<std::string> keys = keysInTheCode();
    // With no keys found the loop below would pass without checking anything.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) expectEverywhere(key, false);
}

TEST_F(LanguageKeysTest, EveryItemAndShopEntryHasANameInEveryLanguage) {
    const std::string text = readFile(farmtest::sourceDir() + "server/data/static-data.json");
    rapidjson::Document data;
    data.Parse(text.c_str(), text.size());
    ASSERT_TRUE(data.IsObject() && data.HasMember("items"));
    for (const auto& item : data["items"].GetObject()) {
        // A name must have text; a description must be present but may be empty.
        expectEverywhere(std::string("uiObject.") + item.name.GetString() + ".name", true);
        expectEverywhere(std::string("uiObject.") + item.name.GetString() + ".description", false);
    }
    // The tab lists are read only after this call, and an empty tab fails the test rather than
    // being passed over.
    ShopManager::getInstance()->setData();
    const ShopManager& shop = *ShopManager::getInstance();
    for (const auto* tab : {&shop.getRanchItemList(), &shop.getAnimalItemList(),
                            &shop.getMachineItemList(), &shop.getDecorationItemList()}) {
        ASSERT_FALSE(tab->empty());
        for (const std::string& id : *tab) {
            expectEverywhere("worldObject." + id + ".name", true);
            expectEverywhere("worldObject." + id + ".description", false);
        }
    }
}

}  // namespace
