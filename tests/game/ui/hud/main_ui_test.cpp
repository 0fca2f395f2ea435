/*
 * Checks which HUD buttons and badges show, how texts and the experience bar follow the data, and
 * which popup a button opens. The fixture builds a HUD for level 1 and steps a frame; a test then
 * changes player, friend, shop or world data and calls loadDataToNode to redraw, or steps a frame
 * for the chat badge, which follows the broker. One test replaces a hook in hudPopups, while the
 * others use the popups as wired. World type, touch flag, hooks and language are global and are
 * put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/device_info.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/shop_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/hud/hud_popups.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/player/language_menu.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

// Makes itself the MQTTManager instance and withdraws on destruction, so each test has its own
// unread count and guild state.
class FreshBroker : public MQTTManager {
public:
    FreshBroker() { replaceInstance(this); }
    ~FreshBroker() override { replaceInstance(nullptr); }
};

// Level 1 needs 10 experience, level 2 needs 40; level 3 has no record.
constexpr const char kLevels[] = R"({"data": {}, "level_setting": {
    "_1": {"level_up_exp": "10", "coin": "0", "premium_coin": "0", "items": []},
    "_2": {"level_up_exp": "40", "coin": "0", "premium_coin": "0", "items": []}}})";

class MainUITest : public UiSceneTest {
protected:
    // The level records and the player's level are in place before the HUD is created, so its
    // first frame already has a target for the experience bar.
    void SetUp() override {
        UiSceneTest::SetUp();
        StaticDataManager::getInstance()->setData(std::string(kLevels));
        users.setUserLevel(UserDataManager::PLAYER, 1);
        hud = MainUI::create();
        scene->addChild(hud, 5, MainUI::kNodeName);
        frame();
        // The hooks are copied before the test body can replace them, for TearDown to put back.
        wiredPopups = hudPopups();
    }
    // Needed because tests leave these changed: the language test, for one, ends in language_tw,
    // and the friend tests end in a visited farm.
    void TearDown() override {
        WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::SELF);
        _isGameObjectTouched = false;
        hudPopups() = wiredPopups;
        ShopManager::getInstance()->clearLevelUpNewItemList();
        LanguageManager::getInstance()->changeLanguage(eng::DeviceInfo::LANGUAGE_ENGLISH);
        UiSceneTest::TearDown();
    }

    // Walks down from the HUD one name at a time. A missing name and a node of another type both
    // give null.
    template <class T>
    T* child(const std::vector<const char*>& path) const {
        eng::Node* node = hud;
        for (const char* name : path) node = node ? node->getChildByName(name) : nullptr;
        return dynamic_cast<T*>(node);
    }
    // Looks only at the direct children of each panel under the HUD. The first panel that has a
    // button of that name wins; null means none has it.
    eng::ui::Button* button(const char* name) const {
        for (eng::Node* panel : hud->getChildren()) {
            if (auto* found = panel->getChildByName<eng::ui::Button*>(name)) return found;
        }
        return nullptr;
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    // Takes the path by value, as it puts "screen_size" in front of it.
    eng::ui::Text* upperText(std::vector<const char*> path) const {
        path.insert(path.begin(), "screen_size");
        return child<eng::ui::Text>(path);
    }
    eng::ui::Button* followButton() const {
        return child<eng::ui::Button>(
            {"screen_size", "other_player_farm_name", "friend_panel", "follow_button"});
    }
    // The followed list holds that many, the visited friend among them
    // when told, and the HUD shows the friend's farm.
    void visitFriend(int followedCount, bool followsThisFriend) {
        FriendDataManager* friends = FriendDataManager::getInstance();
        // The ids are copied first, so that no entry is removed while the list is being walked.
        std::vector<std::string> ids;
        for (const FriendData* entry : friends->getFollowedBys()) ids.push_back(entry->user_id);
        for (const std::string& id : ids) friends->removeFollowedBy(id);
        const std::string friendId = users.getUserID(UserDataManager::FRIEND);
        for (int i = 0; i < followedCount; ++i) {
            // The visited friend takes place 0, so the total stays followedCount either way: a
            // count of 5 is then the friend and other-1 to other-4. With a count of 0 the flag has
            // no effect.
            const bool thisFriend = i == 0 && followsThisFriend;
            friends->addFollowedBy(thisFriend ? friendId : "other-" + std::to_string(i), "Farm", "",
                                   3);
        }
        WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
        hud->loadDataToNode();
    }

    MainUI* hud = nullptr;
    HudPopups wiredPopups;
    // A member, so it is in place before SetUp builds the HUD and stays until TearDown is done.
    FreshBroker broker;
};

TEST_F(MainUITest, TheChatButtonShowsFromLevelSixOnAfterTheNextRefresh) {
    eng::ui::Button* chat = button("button_chat_reveal");
    ASSERT_NE(chat, nullptr);
    for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{5, false}, {6, true}}) {
        users.setUserLevel(UserDataManager::PLAYER, level);
        hud->loadDataToNode();
        EXPECT_EQ(chat->isVisible(), shown) << level;
        EXPECT_EQ(chat->isTouchEnabled(), shown) << level;
    }
}

TEST_F(MainUITest, BadgesHideBelowOneAndCapAtTenPlus) {
    auto* chatBadge = button("button_chat_reveal")->getChildByName("notification_bg");
    ASSERT_NE(chatBadge, nullptr);
    auto* chatCount = chatBadge->getChildByName<eng::ui::Text*>("count_text");
    struct Case {
        int unread;
        bool shown;
        const char* text;
    };
    int total = 0;
    for (const Case& c : {Case{0, false, ""}, Case{10, true, "10"}, Case{11, true, "10+"}}) {
        // The broker adds to its count, so each case passes the difference: 0, then 10, then 1 to
        // reach 11.
        broker.addUnReadMessageCount(c.unread - total);
        total = c.unread;
        frame();  // the chat badge follows the broker every frame
        EXPECT_EQ(chatBadge->isVisible(), c.shown) << c.unread;
        if (c.shown) {
            EXPECT_EQ(chatCount->getString(), c.text);
        }
    }
    auto* shopBadge = button("shop_button")->getChildByName("notification_bg");
    ASSERT_NE(shopBadge, nullptr);
    EXPECT_FALSE(shopBadge->isVisible());
    ShopManager::getInstance()->addLevelUpNewItem("productionbuilding-01", false);
    hud->loadDataToNode();
    EXPECT_TRUE(shopBadge->isVisible());
}

TEST_F(MainUITest, TheExperienceBarIsClampedAndEmptyWithoutATarget) {
    // xp_progress lies beside xp_text, so the bar is reached through the text's parent.
    auto* bar = upperText({"xp_bar", "xp_panel", "xp_bar", "xp_text"})
                    ->getParent()
                    ->getChildByName<eng::ui::ImageView*>("xp_progress");
    ASSERT_NE(bar, nullptr);
    users.setExp(UserDataManager::PLAYER, 0);
    hud->loadDataToNode();
    const float full = 232.0f * 1.25f;  // the phone layout's full bar
    struct Case {
        int level, exp;
        float width;
        const char* text;
    };
    // Full width is 232 times 1.25, or 290: 5 of 10 gives 145, 15 of 10 is clamped to 290 while
    // the text keeps the 15, and level 3 has no record, so its target is 0 and the bar is empty.
    for (const Case& c :
         {Case{1, 5, full / 2, "5/10"}, Case{1, 15, full, "15/10"}, Case{3, 7, 0.0f, "7/0"}}) {
        users.setUserLevel(UserDataManager::PLAYER, c.level);
        users.setExp(UserDataManager::PLAYER, c.exp);
        hud->loadDataToNode();
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.width) << c.text;
        EXPECT_EQ(upperText({"xp_bar", "xp_panel", "xp_bar", "xp_text"})->getString(), c.text);
    }
}

TEST_F(MainUITest, TheFollowButtonShowsWhileAtMostFiveAreFollowed) {
    struct Case {
        int followed;
        bool followsThisFriend, shown;
    };
    // The count alone decides: 5 shows the button and 6 hides it, also when the visited friend is
    // among the six.
    for (const Case& c :
         {Case{5, false, true}, Case{5, true, true}, Case{6, false, false}, Case{6, true, false}}) {
        visitFriend(c.followed, c.followsThisFriend);
        EXPECT_EQ(followButton()->isVisible(), c.shown) << c.followed << c.followsThisFriend;
    }
    // The last case leaves the friend's farm on show.
    EXPECT_FALSE(button("shop_button")->isVisible());
    EXPECT_TRUE(button("button_backhome")->isVisible());
}

TEST_F(MainUITest, ASecondFollowTapSwitchesTheNoticesAndRestartsTheirDelay) {
    _debug = true;  // no server action queued
    // Nobody is followed at the start, so the first tap follows and the second unfollows.
    visitFriend(0, false);
    auto* follow = upperText({"follow_text"});
    auto* unfollow = upperText({"unfollow_text"});
    tap(centreOf(followButton()));
    EXPECT_TRUE(FriendDataManager::getInstance()->isFollowedBy(
        UserDataManager::getInstance()->getUserID(UserDataManager::FRIEND)));
    EXPECT_TRUE(follow->isVisible());
    // The second tap comes at 3 seconds. At 6 a delay of 4 from the first tap would be over, so a
    // notice still visible counts from the second; at 7.5 that delay, due at 7, has ended too.
    seconds(3.0f);
    tap(centreOf(followButton()));
    EXPECT_FALSE(FriendDataManager::getInstance()->isFollowedBy(
        UserDataManager::getInstance()->getUserID(UserDataManager::FRIEND)));
    EXPECT_FALSE(follow->isVisible());
    EXPECT_TRUE(unfollow->isVisible());
    seconds(3.0f);
    EXPECT_TRUE(unfollow->isVisible()) << "its own 4 seconds, from the second tap";
    seconds(1.5f);
    EXPECT_FALSE(unfollow->isVisible());
    _debug = false;
}

TEST_F(MainUITest, InTheBuiltInCharactersFarmTheNameIsHisAndNoFollowButton) {
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::NPC);
    hud->loadDataToNode();
    EXPECT_FALSE(followButton()->isVisible());
    EXPECT_EQ(
        child<eng::ui::Text>({"screen_size", "other_player_farm_name", "friend_panel", "name_text"})
            ->getString(),
        _randyName);
}

// A language chosen in the language menu while the HUD shows a visited farm:
// the HUD's texts come back in it, in a font that has its script, also when
// the HUD was laid out in another language; back in English the notices
// take the layout's font again.
TEST_F(MainUITest, ChoosingALanguageRedrawsTheVisitedFarmsTextsInItsFont) {
    visitFriend(0, false);
    auto* follow = upperText({"follow_text"});
    auto* unfollow = upperText({"unfollow_text"});
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(unfollow, nullptr);
    // Read before a language is chosen, to compare with after the return to English. If it were
    // "Noto" already, the font checks below could not tell the two apart.
    const std::string layoutFont = follow->getFontName();
    ASSERT_NE(layoutFont, "Noto");
    struct Case {
        const char* flag;
        bool languageFont;
    };
    // English comes second, so that the fonts have something to come back from.
    for (const Case& c : {Case{"language_tw", true}, Case{"language_en", false}}) {
        SCOPED_TRACE(c.flag);
        LanguageMenu::tryOpen();
        frame();
        ASSERT_TRUE(tapMenuChild(std::string("LanguageMenu/") + c.flag));
        frame();
        LanguageManager* language = LanguageManager::getInstance();
        // No loadDataToNode is called here: choosing the language has to redraw the HUD by itself.
        EXPECT_EQ(follow->getString(), language->getStringForKey("warning.follow"));
        EXPECT_EQ(unfollow->getString(), language->getStringForKey("warning.unfollow"));
        for (eng::ui::Text* notice : {follow, unfollow}) {
            EXPECT_EQ(notice->getFontName(), c.languageFont ? "Noto" : layoutFont);
        }
    }
    // A literal, so this check does not depend on the lookup the ones above use.
    EXPECT_EQ(follow->getString(), "You are now following this farm") << "the English text again";

    // The built-in character's name is the language's.
    LanguageMenu::tryOpen();
    frame();
    ASSERT_TRUE(tapMenuChild("LanguageMenu/language_tw"));
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::NPC);
    hud->loadDataToNode();
    auto* name = child<eng::ui::Text>(
        {"screen_size", "other_player_farm_name", "friend_panel", "name_text"});
    EXPECT_EQ(name->getString(), LanguageManager::getInstance()->getStringForKey("npc.03.name"));
    EXPECT_EQ(name->getFontName(), "Noto");
}

TEST_F(MainUITest, TheShopButtonOpensItsPopupUnlessAFarmObjectHoldsTheTouch) {
    std::vector<std::string> opened;
    // The hook records the request instead of opening a popup. It refers to the local list, so
    // TearDown has to put the wired hook back.
    hudPopups().openShop = [&](const std::string& name, const std::string& path) {
        opened.push_back(name + " " + path);
    };
    eng::ui::Button* shop = button("shop_button");
    // While a farm object holds the touch, the press must not reach the button at all: its scale
    // stays at 1 and the release opens nothing.
    _isGameObjectTouched = true;
    press(centreOf(shop));
    frame();
    EXPECT_FLOAT_EQ(shop->getScale(), 1.0f) << "not even the pressed look";
    release(centreOf(shop));
    EXPECT_TRUE(opened.empty());
    _isGameObjectTouched = false;
    tap(centreOf(shop));
    EXPECT_EQ(opened, std::vector<std::string>{"ShopMenu UI/phone/shop_menu.csb"});
}

// Wired as the game wires it: the settings button opens the settings popup
// of the layout set, once.
TEST_F(MainUITest, TheSettingsButtonOpensTheSettingsPopup) {
    eng::ui::Button* settings = button("setting_button");
    ASSERT_NE(settings, nullptr);
    tap(centreOf(settings));
    frame();
    auto* popup = scene->getChildByName<LayoutPopup*>("SettingMenu");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSourceFileName(), "UI/phone/setting_popup.csb");
    EXPECT_TRUE(popup->isVisible());
}

// Wired as the game wires it: in a guild, the chat button opens the guild
// chat on its chat tab, which reads the messages the HUD's badge counted.
TEST_F(MainUITest, TheChatButtonOpensTheGuildChatWhoseReadingClearsTheBadge) {
    users.setUserLevel(UserDataManager::PLAYER, MainUI::kChatLevel);
    hud->loadDataToNode();
    broker.setJoinedGuild(true);
    broker.addUnReadMessageCount(2);
    // The badge takes the new count with this frame, and it has to be up before the tap for its
    // going to mean anything.
    frame();
    eng::ui::Button* chat = button("button_chat_reveal");
    ASSERT_NE(chat, nullptr);
    eng::Node* badge = chat->getChildByName("notification_bg");
    ASSERT_TRUE(badge->isVisible());
    tap(centreOf(chat));
    frame();
    auto* menu = scene->getChildByName<GuildChatMenu*>(GuildChatMenu::kClassName);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSourceFileName(), "UI/phone/chat_main.csb");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(broker.getUnReadTotalCount(), 0);
    EXPECT_FALSE(badge->isVisible());
    menu->removeFromParentAndCleanup(true);
}

// Wired as the game wires it: the shop button opens the build shop of the
// layout set on its farm tab, once.
TEST_F(MainUITest, TheShopButtonOpensTheShopOnItsFarmTab) {
    eng::ui::Button* shopButton = button("shop_button");
    ASSERT_NE(shopButton, nullptr);
    tap(centreOf(shopButton));
    frame();
    auto* shop = scene->getChildByName<ShopMenu*>(ShopMenu::kNodeName);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSourceFileName(), "UI/phone/shop_menu.csb");
    EXPECT_EQ(shop->getPage(), ShopMenu::FARM_PAGE);
    // The shop is open by now; a second tap at the same place must leave this one in the scene and
    // not put another in its stead.
    tap(centreOf(shopButton));
    frame();
    EXPECT_EQ(scene->getChildByName<ShopMenu*>(ShopMenu::kNodeName), shop) << "one copy";
}

TEST_F(MainUITest, FlyTargetsAreTheCountersAndTheShopButtonOnScreen) {
    const eng::Vec2 coin = hud->getCoinPositionOnScreen();
    const eng::Vec2 shop = hud->getShopIconPositionOnScreen();
    // These bounds are loose; the last check is the close one and ties the shop target to the
    // button's centre, to within 1.
    EXPECT_GT(coin.y, 600.0f);
    EXPECT_LT(coin.x, 1280.0f);
    EXPECT_LT(shop.x, 200.0f);
    EXPECT_NEAR(shop.x, centreOf(button("shop_button")).x, 1.0f);
}

}  // namespace
}  // namespace farmtest
