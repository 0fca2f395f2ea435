// Two accounts of one guild, each playing the game in turn on a device of
// its own, through the guild chat against the development server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop/script/tutorials_done.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/list_view.h"
#include "engine/ui/soft_keyboard.h"
#include "engine/ui/text.h"
#include "game/app/intro_story_layer.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/machine.h"
#include "game/ui/farm/shop_placement.h"
#include "game/ui/social/chat_list_wrapper.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/ui/social/guild_join_popup.h"
#include "game/ui/social/main_ui_help_popup.h"
#include "game/ui/social/user_message_slot.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/game_run_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/menu_touch.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char kMill[] = "productionbuilding-02";
constexpr const char kSaid[] = "Morning from the mill";

MQTTManager* link() { return MQTTManager::getInstance(); }

class GuildChatFlowTest : public logintest::GameRunTest {
protected:
    // The stored settings of that device: its account, key and read times.
    static void useDevice(const farmtest::TempDir& device) {
        eng::FileUtils::getInstance()->setWritablePath(device.path());
        eng::UserDefault::getInstance()->reload();
        eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
    }
    // The game on the device, its account at level 6 with coins to build,
    // linked to the broker and in the guild; the account id.
    std::string playAsMember(const farmtest::TempDir& device) {
        useDevice(device);
        if (!startGame()) return "";
        const std::string id = account_user_id;
        sql("UPDATE users SET user_level = 6, coin = 5000 WHERE user_id = '" + id + "'");
        if (!startGame()) return "";
        if (!runUntil([] { return link()->isMQTTConnected(); }, 30.0)) return "";
        if (!link()->hasJoinedGuild()) link()->joinGuild();
        if (!runUntil([] { return link()->hasJoinedGuild(); }, 20.0)) return "";
        return id;
    }
    // Opens the guild chat through the HUD's chat button, past its slide.
    bool openChat() {
        if (!tapMenuChild("MainUI/button_chat_reveal")) return false;
        runUntil([] { return false; }, GuildChatMenu::kSlideSeconds + 0.3);
        GuildChatMenu* menu = GuildChatMenu::findInRunningScene();
        return menu && menu->isReady();
    }
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    // The member's score in the server's guild record; -1 when not found.
    int serverScoreOf(const std::string& userId) {
        servertest::TestClient client(harness().httpPort());
        const servertest::Reply reply = client.get("/guild/1/" + userId);
        if (!reply.doc) return -1;
        for (const auto& member : reply.data()["guild"]["members"].GetArray()) {
            if (!member["user_id"].IsString() || member["user_id"].GetString() != userId) continue;
            const rapidjson::Value& score = member["score"];
            return score.IsString() ? std::atoi(score.GetString()) : score.GetInt();
        }
        return -1;
    }
    // The construction end of the player's mill, from its record.
    static int64_t millFinishTime() {
        for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
            const auto* building = dynamic_cast<const ProductionBuildingData*>(record.get());
            if (building && building->world_object_model_id == kMill) return building->finish_time;
        }
        return -1;
    }

    template <class Popup>
    static Popup* shown() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        auto* popup = scene ? scene->getChildByName<Popup*>(Popup::kClassName) : nullptr;
        return popup && popup->isVisible() ? popup : nullptr;
    }

    farmtest::TempDir deviceA;
    farmtest::TempDir deviceB;
    // No tutorial dialogue takes the touches.
    TutorialsDoneManagers tutorialsDone;
};

// A writes through the chat's box and send button; B's next start counts the
// message on the HUD's badge and shows it on the chat tab. B asks the guild
// to help build a mill; A answers with the help row's button: B's
// construction ends sooner and A's guild score is 1 higher, on A's screen
// and on the server.
TEST_F(GuildChatFlowTest, AMessageReachesTheOtherMemberAndAHelpFromTheHelpTabCountsOnce) {
    const std::string a = playAsMember(deviceA);
    ASSERT_FALSE(a.empty());
    const std::string aName = UserDataManager::getInstance()->getFarmName(UserDataManager::PLAYER);
    ASSERT_TRUE(openChat());
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/chat_bt"));
    ASSERT_TRUE(eng::ui::SoftKeyboard::getInstance()->typeText(kSaid));
    ASSERT_TRUE(eng::ui::SoftKeyboard::getInstance()->pressReturn());
    // The guild's echo lists it on the sender's own chat tab.
    GuildChatMenu* chat = GuildChatMenu::findInRunningScene();
    ASSERT_TRUE(
        runUntil([chat] { return !chat->getChatList()->getListView()->getItems().empty(); }, 10.0));

    const std::string b = playAsMember(deviceB);
    ASSERT_FALSE(b.empty());
    ASSERT_NE(a, b);
    EXPECT_EQ(link()->getUnReadMessageCount(), 1);
    runUntil([] { return false; }, 0.1);  // the HUD follows the count each frame
    auto* badge = dynamic_cast<eng::ui::Text*>(
        farmtest::findMenuChild("MainUI/button_chat_reveal/notification_bg/count_text"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getString(), "1");
    ASSERT_TRUE(openChat());
    chat = GuildChatMenu::findInRunningScene();
    const auto& rows = chat->getChatList()->getListView()->getItems();
    ASSERT_FALSE(rows.empty());
    auto* row = dynamic_cast<UserMessageSlot*>(rows.back());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getChatText()->getString(), kSaid);
    EXPECT_EQ(row->getNameText()->getString(), aName);
    EXPECT_EQ(link()->getUnReadMessageCount(), 0);
    chat->close();

    std::string refusal;
    auto* mill =
        dynamic_cast<Machine*>(shop_placement::buyAndPlace(kMill, eng::Vec2(34, 78), &refusal));
    ASSERT_NE(mill, nullptr) << refusal;
    ASSERT_TRUE(sendEverything());
    ASSERT_TRUE(mill->isHelpAvaliable());
    mill->onHelp();
    ASSERT_TRUE(sendEverything());
    const int64_t unhelpedEnd = millFinishTime();
    ASSERT_GT(unhelpedEnd, 0);

    useDevice(deviceA);
    ASSERT_TRUE(startGame());
    ASSERT_TRUE(runUntil([] { return link()->hasJoinedGuild(); }, 20.0));
    const int scoreBefore = link()->getGuildData()->getMember(a)->score;
    const int guildExpBefore = link()->getGuildData()->exp;
    ASSERT_EQ(serverScoreOf(a), scoreBefore);
    ASSERT_TRUE(openChat());
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_tap"));
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_button"));
    EXPECT_EQ(link()->getGuildData()->getMember(a)->score, scoreBefore + 1);
    EXPECT_EQ(link()->getGuildData()->exp, guildExpBefore + 1);
    EXPECT_TRUE(runUntil([&] { return serverScoreOf(a) == scoreBefore + 1; }, 10.0));

    useDevice(deviceB);
    ASSERT_TRUE(startGame());
    const int64_t boostMs = static_cast<int64_t>(link()->getGuildData()->getBoostPerHelp()) * 1000;
    ASSERT_GT(boostMs, 0);
    EXPECT_NEAR(static_cast<double>(millFinishTime()), static_cast<double>(unhelpedEnd - boostMs),
                2000.0);
}

// Every guild full: the join popup opened by the HUD's chat button sends the
// join, the server refuses it on the player's error topic, and the popup
// stops waiting and closes well before its time-out; nothing is joined.
TEST_F(GuildChatFlowTest, WithEveryGuildFullTheJoinPopupStopsWaitingAndCloses) {
    useDevice(deviceA);
    ASSERT_TRUE(startGame());
    sql("UPDATE users SET user_level = 6 WHERE user_id = '" + account_user_id + "'");
    ASSERT_TRUE(startGame());
    ASSERT_TRUE(runUntil([] { return link()->isMQTTConnected(); }, 30.0));
    ASSERT_FALSE(link()->hasJoinedGuild());
    // Full whatever their members: the limits back after the test.
    sql("UPDATE guilds SET size_limit = size_limit - 100000");
    struct RestoreLimits {
        std::string dbPath;
        ~RestoreLimits() {
            servertest::runSql(dbPath, "UPDATE guilds SET size_limit = size_limit + 100000");
        }
    } restore{harness().dbPath()};

    ASSERT_TRUE(tapMenuChild("MainUI/button_chat_reveal"));
    ASSERT_TRUE(runUntil([] { return shown<GuildJoinPopup>() != nullptr; }, 2.0));
    ASSERT_TRUE(tapMenuChild("GuildJoinPopup/join_button"));
    EXPECT_TRUE(shown<GuildJoinPopup>()->isJoinSent());
    EXPECT_TRUE(runUntil([] { return shown<GuildJoinPopup>() == nullptr; },
                         GuildJoinPopup::kJoinTimeoutSeconds / 3));
    EXPECT_FALSE(link()->hasJoinedGuild());
    EXPECT_EQ(GuildChatMenu::findInRunningScene(), nullptr);
}

// B asks the guild to help build a mill; on A's farm the help offer rises
// for it by itself, and its button helps once: one help reaches the server,
// A's score rises by one there and on A's screen, and the offer goes.
TEST_F(GuildChatFlowTest, TheHelpOfferRisesForAnotherMembersRequestAndHelpsOnce) {
    const std::string a = playAsMember(deviceA);
    ASSERT_FALSE(a.empty());
    const std::string b = playAsMember(deviceB);
    ASSERT_FALSE(b.empty());
    // Nothing to offer on B's own farm but B's own request.
    std::string refusal;
    auto* mill =
        dynamic_cast<Machine*>(shop_placement::buyAndPlace(kMill, eng::Vec2(34, 78), &refusal));
    ASSERT_NE(mill, nullptr) << refusal;
    ASSERT_TRUE(sendEverything());
    mill->onHelp();
    ASSERT_TRUE(sendEverything());
    runUntil([] { return false; }, 2.0);
    EXPECT_EQ(shown<MainUIHelpPopup>(), nullptr);
    const int64_t unhelpedEnd = millFinishTime();

    useDevice(deviceA);
    ASSERT_TRUE(startGame());
    ASSERT_TRUE(runUntil([] { return link()->hasJoinedGuild(); }, 20.0));
    const int scoreBefore = link()->getGuildData()->getMember(a)->score;
    ASSERT_TRUE(runUntil([] { return shown<MainUIHelpPopup>() != nullptr; }, 10.0));
    // At rest after its rise.
    runUntil([] { return false; }, MainUIHelpPopup::kSlideSeconds + 0.2);
    MainUIHelpPopup* offer = shown<MainUIHelpPopup>();
    ASSERT_NE(offer, nullptr);
    const std::string bName = link()->getGuildData()->getGuildMemberName(b);
    EXPECT_EQ(offer->getFarmNameText()->getString(), bName);
    EXPECT_EQ(offer->getTargetNameText()->getString(), "Feed Mill");
    ASSERT_TRUE(tapMenuChild("MainUIHelpPopup/help_button"));
    tapMenuChild("MainUIHelpPopup/help_button");
    EXPECT_EQ(link()->getGuildData()->getMember(a)->score, scoreBefore + 1);
    EXPECT_TRUE(runUntil([] { return shown<MainUIHelpPopup>() == nullptr; }, 2.0));
    EXPECT_TRUE(runUntil([&] { return serverScoreOf(a) == scoreBefore + 1; }, 10.0));
    // No second help: the score stays, and no other offer comes.
    runUntil([] { return false; }, 3.0);
    EXPECT_EQ(serverScoreOf(a), scoreBefore + 1);
    EXPECT_EQ(shown<MainUIHelpPopup>(), nullptr);

    useDevice(deviceB);
    ASSERT_TRUE(startGame());
    const int64_t boostMs = static_cast<int64_t>(link()->getGuildData()->getBoostPerHelp()) * 1000;
    EXPECT_NEAR(static_cast<double>(millFinishTime()), static_cast<double>(unhelpedEnd - boostMs),
                2000.0);
}

}  // namespace
