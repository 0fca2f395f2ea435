#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace farmtest {
namespace {

constexpr const char kCloseDisc[] = "UI/ui_images/popup_style/button_close.png";

std::filesystem::path packagedLayouts() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::filesystem::path(source ? source : FARM_SOURCE_DIR_DEFAULT) / "res" / "UI";
}

// The close buttons below the node: how many, and the file and name of each
// whose title is not the white X.
void walkCloseButtons(const rapidjson::Value& node, const std::string& file, int* found,
                      std::string* unmarked) {
    if (!node.IsObject()) return;
    if (node.HasMember("normal") && node["normal"].IsString() &&
        std::string(node["normal"].GetString()) == kCloseDisc) {
        ++*found;
        const bool marked = node.HasMember("title") && node["title"].IsObject() &&
                            node["title"].HasMember("text") && node["title"]["text"].IsString() &&
                            std::string(node["title"]["text"].GetString()) == "X";
        if (!marked) {
            *unmarked +=
                file + ":" +
                (node.HasMember("name") && node["name"].IsString() ? node["name"].GetString()
                                                                   : "?") +
                " ";
        }
    }
    for (auto member = node.MemberBegin(); member != node.MemberEnd(); ++member) {
        if (member->value.IsObject()) walkCloseButtons(member->value, file, found, unmarked);
        if (!member->value.IsArray()) continue;
        for (const rapidjson::Value& child : member->value.GetArray())
            walkCloseButtons(child, file, found, unmarked);
    }
}

// The close picture is a plain red disc: the letter on it is the button's
// title, so a layout that forgets the title shows a blank disc nobody reads
// as "close".
TEST(CloseButtonLayoutsTest, EveryPopupCloseDiscInBothSetsCarriesItsX) {
    for (const char* set : {"pad", "phone"}) {
        int found = 0;
        std::string unmarked;
        for (const auto& entry : std::filesystem::directory_iterator(packagedLayouts() / set)) {
            if (entry.path().extension() != ".csb") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            rapidjson::Document layout;
            layout.Parse(text.str().c_str());
            ASSERT_FALSE(layout.HasParseError()) << entry.path();
            walkCloseButtons(layout, entry.path().filename().string(), &found, &unmarked);
        }
        EXPECT_GT(found, 10) << set;
        EXPECT_EQ(unmarked, "") << set;
    }
}

}  // namespace
}  // namespace farmtest
