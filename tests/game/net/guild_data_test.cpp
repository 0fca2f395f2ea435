/*
 * Checks how a guild answer in JSON becomes members, topic subscriptions and buffered messages and
 * help requests, and how read times and helper lists survive in files. The guild tests build
 * dialogs with the two text helpers, pass them in through joinGuild() or setData(), and read the
 * outcome back from the manager. The file tests write and reload, then put damaged text in the
 * same place and expect the empty state. Both kinds share the fixture's writable directory, which
 * is what lets a second start see what the first one left.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/resources/file_utils.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/data/static/server_time_manager.h"
#include "tests/game/net/mqtt_command_fixture.h"
#include "tests/support/log_capture.h"

namespace {
// The content is "m" followed by the creation time, so messageDialog(2) carries "m2" and a test
// can tell by the text which message it holds.
std::string messageDialog(int created) {
    return R"({"type":"message","author_role":"1","created":")" + std::to_string(created) +
           R"(","author_level":"3","content":"m)" + std::to_string(created) + R"("})";
}

// The helpers go in as raw JSON and must be a whole array such as ["U3"], while id and requester
// are placed between quotes. The completed time is on the same scale as
// ServerTimeManager::getServerTime().
std::string helpDialog(const std::string& id, const std::string& requester,
                       const std::string& helpers, long long completed) {
    return R"({"type":"help-message","help_request_id":")" + id +
           R"(","author_level":"5","author_role":"1","created":"2000","guild_id":"G1",)"
           R"("help_request":{"completed":")" +
           std::to_string(completed) + R"(","helper_user_ids":)" + helpers + R"(,"user_id":")" +
           requester +
           R"(","world_object_id":"M1","world_object_model_id":"mill","type":"construction"}})";
}

using GuildBufferTest = MqttCommandTest;

TEST_F(GuildBufferTest, AnArrayDataMeansNoGuild) {
    rapidjson::Document response;
    response.Parse(R"({"data":[]})");
    farmtest::LogCapture log;
    _manager->setData(response);
    EXPECT_FALSE(_manager->hasJoinedGuild());
    // Losing the guild must show in the subscriptions too: no guild-only topic may be among them.
    for (const SubscrideInfo& info : _manager->getSubscriptions()) EXPECT_FALSE(info.guildOnly);
    // The usual answer for a player without a guild: nothing to warn about.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(GuildBufferTest, DataNeitherArrayNorObjectIsLoggedAndJoinsNothing) {
    rapidjson::Document response;
    response.Parse(R"({"data":"guild"})");
    farmtest::LogCapture log;
    _manager->setData(response);
    EXPECT_FALSE(_manager->hasJoinedGuild());
    EXPECT_TRUE(log.contains("JSON member \"data\" has the wrong kind"));
}

TEST_F(GuildBufferTest, GuildResponseBuildsMembersAndSubscribesGuildTopics) {
    // Both entries have the id U2, to show that the member list keeps duplicates while the lookup
    // by id finds only one of them.
    joinGuild(4,
              R"([{"user_id":"U2","joined":"5","role":"2","score":"3","info":{"facebook_id":"f",)"
              R"("name":"Birch","user_level":"9"}},{"user_id":"U2","joined":"6","role":"1",)"
              R"("score":"0","info":{"facebook_id":"","name":"Birch II","user_level":"1"}}])");
    GuildData* guild = _manager->getGuildData();
    EXPECT_TRUE(_manager->hasJoinedGuild());
    EXPECT_EQ(guild->name, "Oaks");
    EXPECT_EQ(guild->helper_limit, 4);
    EXPECT_EQ(guild->total_boost_time, 600);
    ASSERT_EQ(guild->getMemebers().size(), 2u);
    EXPECT_EQ(guild->getGuildMemberName("U2"), "Birch II");  // the later one is indexed
    EXPECT_EQ(guild->getGuildMemberName("nobody"), "");
    guild->increaseMemberExp("U2", 1);
    guild->increaseMemberExp("nobody", 1);
    EXPECT_EQ(guild->exp, 11);
    // The later entry came with score 0 and the first with 3, so a 1 here shows that the point
    // went to the entry the lookup finds.
    EXPECT_EQ(guild->getMemebers()[1]->score, 1);
    int guildTopics = 0;
    for (const SubscrideInfo& info : _manager->getSubscriptions()) {
        if (!info.guildOnly) continue;
        ++guildTopics;
        if (info.topic == guildMessagesTopic()) {
            // In MQTT terms messages are delivered at most once, and guild updates exactly once.
            EXPECT_EQ(info.qos, 0);
        } else {
            EXPECT_EQ(info.topic, guildUpdateTopic());
            EXPECT_EQ(info.qos, 2);
        }
    }
    EXPECT_EQ(guildTopics, 2);
}

TEST_F(GuildBufferTest, TheFiftiethMessageDropsTheOldest) {
    std::string dialogs = "[";
    for (int i = 1; i <= 50; ++i) dialogs += (i > 1 ? "," : "") + messageDialog(i);
    dialogs += "]";
    joinGuild(4, "[]", dialogs);
    // Times 1 to 50 went in and m1 is gone, which leaves m2 to m50: 49 messages, the oldest at the
    // front.
    ASSERT_EQ(_manager->getMQTTCommandInBuffer().size(), 49u);
    EXPECT_EQ(_manager->getGuildMessageCount(), 49);
    const auto* oldest =
        _manager->getMQTTCommandInBuffer().front()->getPayloadAs<GuildMessageCommandPayload>();
    EXPECT_EQ(oldest->content, "m2");
    // Every message is newer than the read time 0.
    EXPECT_EQ(_manager->getUnReadMessageCount(), 49);
}

TEST_F(GuildBufferTest, OnlyOpenHelpDialogsTheComputerCanStillHelpAreBuffered) {
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    const long long later = now + 3600000;
    // With a limit of two helpers, "expired" ended a second ago, "full" already has U3 and U4, and
    // "helped" already lists U1, so these three are dropped. "open" has one place left, and "mine"
    // was requested by U1, which makes the two buffered commands counted below.
    const std::string dialogs = "[" + helpDialog("open", "U2", R"(["U3"])", later) + "," +
                                helpDialog("expired", "U2", "[]", now - 1000) + "," +
                                helpDialog("full", "U2", R"(["U3","U4"])", later) + "," +
                                helpDialog("helped", "U2", R"(["U1"])", later) + "," +
                                helpDialog("mine", "U1", R"(["U3"])", later) + "]";
    joinGuild(2, "[]", dialogs);
    EXPECT_EQ(_manager->getMarkHelpCount(), 2);
    MQTTCommand* open = _manager->getMarkHelpCommand("open");
    ASSERT_NE(open, nullptr);
    const auto* help = open->getPayloadAs<MHCommandPayload>();
    EXPECT_EQ(help->help_type, MHCommandPayload::CONSTUCTION);
    EXPECT_EQ(help->help_count, 1);
    // A request from another player starts as not shown, while U1's own request counts as shown
    // from the beginning.
    EXPECT_FALSE(help->shown);
    EXPECT_TRUE(_manager->getMarkHelpCommand("mine")->getPayloadAs<MHCommandPayload>()->shown);
    // A helper already listed by the server is not counted again.
    EXPECT_FALSE(_manager->addMarkHelpCommandHelpCount("open", "U3"));
}

TEST_F(GuildBufferTest, UnreadCountsFollowTheReadTimesAndNeverGoNegative) {
    joinGuild(4, "[]", "[" + messageDialog(1) + "," + messageDialog(5) + "]");
    EXPECT_EQ(_manager->getUnReadMessageCount(), 2);
    _manager->updateReadChatTime();
    // The new read time lies past the created times 1 and 5, so this pass over the buffer finds
    // both messages read.
    _manager->checkNonReadCommandInBuffer();
    EXPECT_EQ(_manager->getUnReadMessageCount(), 0);
    EXPECT_TRUE(_manager->getMQTTCommandInBuffer().front()->isRead());
    // The message count is already 0, so taking 3 away shows that it stops there instead of
    // becoming -3.
    _manager->addUnReadMessageCount(-3);
    _manager->addUnReadHelpCount(-1);
    EXPECT_EQ(_manager->getUnReadMessageCount(), 0);
    EXPECT_EQ(_manager->getUnReadHelpCount(), 0);
    EXPECT_EQ(_manager->getUnReadTotalCount(), 0);
}

TEST_F(GuildBufferTest, ReadTimesRoundTripThroughTheFileAndADamagedFileIsAbsent) {
    _manager->updateReadChatTime();
    const int64_t chat = _manager->getLastReadChatTime();
    ASSERT_GT(chat, 0);
    ASSERT_TRUE(_manager->writeDataToFile());
    // Both times are stored as JSON strings, which is why a bare number counts as damage further
    // down.
    EXPECT_EQ(
        eng::FileUtils::getInstance()->getStringFromFile(_dir.path() + "guildData.txt"),
        "{\"last_read_chat_time\":\"" + std::to_string(chat) + "\",\"last_read_help_time\":\"0\"}");
    // A second init() reads the file again and so stands in for a restart.
    _manager->init("127.0.0.1", 1883, kPlayer, "token");
    EXPECT_EQ(_manager->getLastReadChatTime(), chat);
    EXPECT_EQ(_manager->getLastReadHelpTime(), 0);

    // The cases are JSON cut off in the middle, an array instead of an object, a number instead of
    // a string, and bytes that are no JSON. The manager still holds the chat time from the good
    // file before the first of them, so the zeros also show that a failed read clears old values.
    for (const char* damaged :
         {"{\"last_read_chat_time\":", "[]", "{\"last_read_chat_time\":5}", "\xff\xfe"}) {
        SCOPED_TRACE(damaged);
        _dir.write("guildData.txt", damaged);
        _manager->init("127.0.0.1", 1883, kPlayer, "token");
        EXPECT_EQ(_manager->getLastReadChatTime(), 0);
        EXPECT_EQ(_manager->getLastReadHelpTime(), 0);
    }
}

// A fresh manager on the test's writable directory each time, as a restart
// would make.
class TestHelperList : public HelperListFileManager {
public:
    // Reading comes first and the file is created only when that fails, so a readable list is not
    // overwritten by an empty one.
    static std::unique_ptr<TestHelperList> start() {
        std::unique_ptr<TestHelperList> list(new TestHelperList());
        if (!list->readHelperIDListFileToMap()) list->createHelperListFile();
        return list;
    }
};

using HelperListTest = MqttCommandTest;

TEST_F(HelperListTest, FirstStartCreatesAnEmptyObjectAndADamagedFileIsReplaced) {
    TestHelperList::start();
    const std::string path = _dir.path() + "helperMarkedList.txt";
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(path), "{}");

    // The cases are cut-off JSON, an array at the top, a helper id that is a number, and an entry
    // that is not an object. One bad entry is enough to have the whole file replaced.
    for (const char* damaged :
         {"{\"M1\":", "[1]", R"({"M1":{"helper_user_id":[1]}})", R"({"M1":7})"}) {
        SCOPED_TRACE(damaged);
        _dir.write("helperMarkedList.txt", damaged);
        auto list = TestHelperList::start();
        EXPECT_TRUE(_log.contains("Json Error"));
        EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(path), "{}");
        EXPECT_TRUE(list->getHelperList("M1").empty());
    }
}

TEST_F(HelperListTest, HelpersAccumulateAndRoundTripThroughARestart) {
    auto list = TestHelperList::start();
    list->addHelperIDList("M1", {"U2", "U3"});
    // Ids are appended without a check for duplicates, so U2 ends up in the list twice. The empty
    // list in the next call still creates an entry for M2, as the written file shows.
    list->addHelperIDList("M1", {"U2"});
    list->addHelperIDList("M2", {});
    EXPECT_EQ(list->getHelperList("M1"), (std::vector<std::string>{"U2", "U3", "U2"}));
    EXPECT_TRUE(list->getHelperList("unknown").empty());
    ASSERT_TRUE(list->writeHelperIDListToFile());
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(list->getHelperListFileFullPath()),
              R"({"M1":{"helper_user_id":["U2","U3","U2"]},"M2":{"helper_user_id":[]}})");

    // This is a separate object, so its list can only come from the file written above.
    auto restarted = TestHelperList::start();
    EXPECT_EQ(restarted->getHelperList("M1"), (std::vector<std::string>{"U2", "U3", "U2"}));
    restarted->clearHelperIDList("M1");
    EXPECT_TRUE(restarted->getHelperList("M1").empty());

    // An entry without a list is left as it is.
    _dir.write("helperMarkedList.txt", R"({"M3":{}})");
    auto other = TestHelperList::start();
    other->addHelperIDList("M3", {"U2"});
    EXPECT_TRUE(other->getHelperList("M3").empty());
}
}  // namespace
