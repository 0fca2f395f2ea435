// What a modified client could send to its guild: helps outside its guild or
// twice on one request, chat in another member's name, a join when every
// guild is full. None of them is relayed, and none changes a machine, the
// stored chat or a membership.
#include "tests/server/game_client.h"
#include "tests/server/machine_actions.h"
#include "tests/server/mqtt_client.h"
#include "tests/server/mqtt_fixture.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace servertest {
namespace {

// The two guilds play fixed parts: kGuild holds the requester, its helper and both chat members,
// while kOtherGuild holds the outsider. In FullGuilds, kOtherGuild is also the one guild where a
// place is freed.
const std::string kGuild = "guild-03";
const std::string kOtherGuild = "guild-02";

// Help requests and their answers are expected on the update topic and chat on the messages topic,
// so a check reads just the topic its command would reach.
std::string updateTopic(const std::string& guild) { return "public/guild/" + guild + "/update"; }
std::string messagesTopic(const std::string& guild) {
    return "public/guild/" + guild + "/messages";
}

// Tests in this fixture use the server behind sharedHarness(), so each takes part with newly made
// accounts and looks at those accounts' own bakery and connections.
class GuildCheats : public ServerMqtt {
protected:
    struct Member {
        std::unique_ptr<Player> player;
        std::unique_ptr<MqttTestClient> mqtt;
    };

    // A level-6 player in the guild, connected and listening to the guild's topics.
    Member member(const std::string& guild) {
        // Registration comes first, because the level and the membership are then written for that
        // account. The membership row goes straight into the database with role 1, and the chat
        // test later expects exactly this role and level 6 in the relayed message.
        Member m;
        m.player = std::make_unique<Player>(*client, newAccountId());
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_TRUE(m.player->registerAndLogin());
        setLevel(*m.player, 6);
        runSql(sharedHarness().dbPath(),
               "INSERT INTO guild_members (user_id, guild_id, joined_ms, role, score) VALUES ('" +
                   m.player->id() + "','" + guild + "',0,1,0)");
        m.mqtt = std::make_unique<MqttTestClient>(m.player->id());
        connectPlayer(*m.mqtt, *m.player, {updateTopic(guild), messagesTopic(guild)});
        return m;
    }

    // The loaf's finish time in the requester's bakery.
    static int64_t breadFinish(Player& requester) {
        // The bundle is fetched afresh at each call, so two calls can be compared. The Reply has
        // to stay alive while `bakery` is used, because the pointer leads into its document. A
        // missing bakery gives -1.
        Reply bundle = requester.bundle();
        const rapidjson::Value* bakery = objectById(bundle, bakeryOf(requester));
        return bakery ? decimal((*productionsOf(*bakery)[0])["finish_time"]) : -1;
    }

    // A member's help on the request, naming the guild it claims to help in.
    static std::string help(const Player& helper, const Player& requester,
                            const std::string& requestId, const std::string& guild) {
        // The guild is a parameter of its own and isn't looked up from the helper, so a command
        // can claim a guild its sender doesn't belong to. The author_user_id member carries the
        // requester's id, while the helper's id goes to commandJson.
        return commandJson("help", helper.id(),
                           "\"author_name\":\"\",\"author_role\":1,\"author_level\":1,"
                           "\"guild_id\":\"" +
                               guild + "\",\"author_user_id\":\"" + requester.id() +
                               "\",\"help_request_id\":\"" + requestId +
                               "\",\"world_object_id\":\"" + bakeryOf(requester) +
                               "\",\"world_object_model_id\":\"productionbuilding-01\","
                               "\"created\":0");
    }
};

TEST_F(GuildCheats, AHelpCountsOnceAndOnlyFromTheRequestersGuild) {
    Member requester = member(kGuild);
    Member helper = member(kGuild);
    Member outsider = member(kOtherGuild);
    Player& a = *requester.player;
    const std::string job = newId(a.id());
    // Three actions make the bakery ready and the fourth queues the loaf, so four zero codes are
    // expected. The loaf is the only job, which is why breadFinish may read the first production.
    std::vector<Action> bakery = readyBakery(a, 36, 70);
    bakery.push_back(bakeBread(a, job));
    Reply r = a.batch(bakery);
    ASSERT_EQ(Player::codes(r), std::vector<int>(bakery.size(), 0)) << r.body;
    const std::string request = newId(a.id());
    // The requester must hear its own mark-help before any help is sent. This shows that the
    // request is open and that its subscription works, so later silence on the topic means
    // something.
    ASSERT_EQ(send(*requester.mqtt, a, "mark-help",
                   "\"help_request_id\":\"" + request +
                       "\",\"type\":\"production\",\"world_object_id\":\"" + bakeryOf(a) +
                       "\",\"world_object_model_id\":\"productionbuilding-01\","
                       "\"author_name\":\"\",\"author_role\":1,\"author_level\":6,"
                       "\"guild_id\":\"" +
                       kGuild + "\",\"production_ids\":[\"" + job +
                       "\"],\"created\":" + std::to_string(nowMs())),
              updateTopic(kGuild) + " mark-help");
    // The finish time before any help, against which every later reading is compared.
    const int64_t asked = breadFinish(a);

    struct Case {
        const char* what;
        Member* from;
        std::string guild;
    } outside[] = {
        {"a member of another guild, naming its own", &outsider, kOtherGuild},
        {"a member of another guild, naming the requester's", &outsider, kGuild},
    };
    // The outsider tries before the real helper does, while the request is still unanswered. A
    // refusal here therefore comes from the guild and not from a help already given.
    for (const Case& c : outside) {
        requester.mqtt->clear();
        c.from->mqtt->publish(requestTopic(c.from->player->id()),
                              help(*c.from->player, a, request, c.guild), 0);
        // A message that must not come can't be waited for, so the test lets a quiet period pass
        // and then looks.
        std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
        EXPECT_TRUE(requester.mqtt->messagesOn(updateTopic(kGuild)).empty()) << c.what;
        EXPECT_EQ(breadFinish(a), asked) << c.what;
    }

    requester.mqtt->clear();
    helper.mqtt->publish(requestTopic(helper.player->id()),
                         help(*helper.player, a, request, kGuild), 0);
    // The size is asserted before the first element is read, as indexing an empty list would be
    // undefined.
    ASSERT_TRUE(requester.mqtt->waitForMessages(1, 3000));
    ASSERT_EQ(requester.mqtt->messagesOn(updateTopic(kGuild)).size(), 1u);
    EXPECT_EQ(typeOf(requester.mqtt->messagesOn(updateTopic(kGuild))[0]), "help-response");
    const int64_t helped = breadFinish(a);
    EXPECT_LT(helped, asked);

    // The same helper repeats the same request id. The finish time must equal `helped`, since
    // merely being below `asked` would also hold if the second help had shortened it again.
    requester.mqtt->clear();
    helper.mqtt->publish(requestTopic(helper.player->id()),
                         help(*helper.player, a, request, kGuild), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_TRUE(requester.mqtt->messagesOn(updateTopic(kGuild)).empty()) << "the second help";
    EXPECT_EQ(breadFinish(a), helped);
}

// The chat's author is the sender of the topic, with the server's own name
// and level for it, whatever the command claims.
TEST_F(GuildCheats, ChatIsPostedOnlyInTheSendersOwnName) {
    Member victim = member(kGuild);
    Member forger = member(kGuild);
    // The name is set after the forger has connected, so the relayed message must carry what the
    // users table holds by then.
    runSql(sharedHarness().dbPath(),
           "UPDATE users SET name='Honest Bea' WHERE user_id='" + forger.player->id() + "'");
    const Player& b = *forger.player;
    const Player& v = *victim.player;
    // The user id claimed in the command is chosen apart from the topic it is published on.
    // `extra` is added after the content and so must begin with its own comma.
    auto chat = [&](const std::string& userId, const std::string& extra,
                    const std::string& content) {
        return commandJson(
            "guild-message", userId,
            "\"guild_id\":\"" + kGuild + "\",\"content\":\"" + content + "\"" + extra);
    };
    // The first case uses the victim's id in both topic and command; the second keeps the forger's
    // own topic and lies only in the command. Both contents begin with "forged-", the text
    // searched for in the stored chat below.
    struct Case {
        const char* what;
        std::string topic;
        std::string command;
    } forged[] = {
        {"on the victim's request topic", requestTopic(v.id()), chat(v.id(), "", "forged-1")},
        {"in the victim's name on its own topic", requestTopic(b.id()),
         chat(v.id(), "", "forged-2")},
    };
    for (const Case& c : forged) {
        victim.mqtt->clear();
        forger.mqtt->publish(c.topic, c.command, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
        EXPECT_TRUE(victim.mqtt->messagesOn(messagesTopic(kGuild)).empty()) << c.what;
    }

    // Topic and user id are now honest, but name, level and role are made up. The message must be
    // relayed with the values from the database instead.
    victim.mqtt->clear();
    forger.mqtt->publish(
        requestTopic(b.id()),
        chat(b.id(), ",\"author_name\":\"Mallory\",\"author_level\":99,\"author_role\":3", "hi"),
        0);
    ASSERT_TRUE(victim.mqtt->waitForMessages(1, 3000));
    const std::vector<MqttMessage> relayed = victim.mqtt->messagesOn(messagesTopic(kGuild));
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_NE(relayed[0].payload.find("\"author_name\":\"Honest Bea\""), std::string::npos)
        << relayed[0].payload;
    // The closing comma belongs to the search: without it, a level such as 65 would match too.
    EXPECT_NE(relayed[0].payload.find("\"author_level\":6,"), std::string::npos)
        << relayed[0].payload;
    EXPECT_NE(relayed[0].payload.find("\"author_role\":1,"), std::string::npos)
        << relayed[0].payload;
    // The relay checks cover what listeners heard; this reads the guild over HTTP as the victim,
    // to check what was kept.
    const std::string dialogs = client->get("/guild/1/" + v.id()).body;
    EXPECT_EQ(dialogs.find("forged-"), std::string::npos);
    EXPECT_EQ(dialogs.find("Mallory"), std::string::npos);
}

// A server of its own: every guild is filled to its size limit.
class FullGuilds : public ServerMqtt {
protected:
    // This replaces the base fixture's set-up, so it must fill `port` and `client` itself, from
    // this harness. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(harness.start()) << harness.error();
        port = harness.brokerPort();
        client = std::make_unique<TestClient>(harness.httpPort());
    }

    // A member of the fixture, so gtest makes a new one for each test, and the rows that fill the
    // guilds stay out of the shared server's database.
    ServerHarness harness;
};

TEST_F(FullGuilds, AJoinFindsNoRoomUntilAMemberLeaves) {
    Player p(*client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    runSql(harness.dbPath(), "UPDATE users SET user_level=6 WHERE user_id='" + p.id() + "'");
    // The recursive query counts from 1 to 1000, and the join keeps the numbers up to each guild's
    // size limit. A limit of 3 would give filler-<guild id>-1 to -3. A limit above 1000 would
    // leave room.
    runSql(harness.dbPath(),
           "INSERT INTO guild_members (user_id, guild_id, joined_ms, role, score) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
           "SELECT 'filler-' || g.guild_id || '-' || n.i, g.guild_id, 0, 1, 0 "
           "FROM guilds g JOIN n ON n.i <= g.size_limit");
    MqttTestClient mqtt(p.id());
    connectPlayer(mqtt, p, {});
    // The command names no guild, so the guild the player ends up in shows where the server found
    // room.
    const std::string join = commandJson("join-guild", p.id(), "\"user_id\":\"" + p.id() + "\"");
    mqtt.publish(requestTopic(p.id()), join, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_TRUE(mqtt.messagesOn(responseTopic(p.id())).empty());
    EXPECT_TRUE(client->get("/guild/1/" + p.id()).data().IsArray()) << "in no guild";

    // One filler row goes, which opens a single place in kOtherGuild; the unchanged join command
    // is then sent again.
    runSql(harness.dbPath(),
           "DELETE FROM guild_members WHERE user_id='filler-" + kOtherGuild + "-1'");
    mqtt.clear();
    mqtt.publish(requestTopic(p.id()), join, 2);
    ASSERT_TRUE(mqtt.waitForMessages(1, 3000));
    // The wait above ends at the first message. This pause lets a second one arrive, such as a
    // late answer to the first join, so that the count of one means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    const std::vector<MqttMessage> answers = mqtt.messagesOn(responseTopic(p.id()));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(typeOf(answers[0]), "join-guild-response");
    EXPECT_EQ(text(client->get("/guild/1/" + p.id()).data()["guild"]["guild_id"]), kOtherGuild);
}

}  // namespace
}  // namespace servertest
