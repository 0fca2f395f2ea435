// A batch is applied once per uid, and only for the account named with its token.
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

namespace servertest {
namespace {

// Posts batches of game actions and judges by stock and experience what the server applied. The
// first test sends one batch twice under one uid and expects the same answer text but a single
// effect. The second posts hand-written requests whose URL account, token and envelope do not
// agree, then shows that neither account changed and that the uid still works for an honest batch.
class ServerBatches : public PlayerFixture {
protected:
    Action buyOneAxe() {
        return Action("instant-buy")
            .text("monetization_entry_id", newId(p->id()))
            .text("item_id", "supply-01-a")
            .number("quantity", 1);
    }
};

TEST_F(ServerBatches, ARepeatedUidIsAnsweredAgainButAppliedOnce) {
    // Built once and posted twice, so that both posts carry the same purchase id and the same
    // actions.
    const std::vector<Action> batch = {buyOneAxe(), Action("paint").decimal("exp", 1)};
    Reply first = p->batch(batch, "repeat-uid-1");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(Player::codes(first), (std::vector<int>{0, 0}));
    // The client posts the same batch again when the answer was lost.
    Reply second = p->batch(batch, "repeat-uid-1");
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, first.body);
    Reply user = p->userData();
    // One axe from registration and one bought; applying the repeat as well would give 3.
    EXPECT_EQ(stockOf(user, "supply-01-a"), 1 + 1);
    EXPECT_EQ(userNumber(user, "exp"), 1);

    // The same actions under a new uid are a new batch.
    Reply third = p->batch({buyOneAxe()}, "repeat-uid-2");
    EXPECT_EQ(Player::codes(third), std::vector<int>{0});
    EXPECT_EQ(stockOf(p->userData(), "supply-01-a"), 3);
}

TEST_F(ServerBatches, ABatchWithAWrongTokenOrForAnotherAccountIsRefused) {
    Player q(*client, newAccountId());
    ASSERT_TRUE(q.registerAndLogin());
    struct Case {
        const char* what;
        std::string pathAndQuery;
        std::string envelopeUser;
    };
    const std::string uid = "refused-uid";
    const std::string query = "&o=0&uid=" + uid + "&x=2017-05-03%2014%3A07%3A09&n=0";
    const Case cases[] = {
        {"wrong token", "/action/1?u=" + p->id() + query + "&y=not-the-token", p->id()},
        {"no token", "/action/1?u=" + p->id() + query + "&y=", p->id()},
        {"another account's token", "/action/1?u=" + p->id() + query + "&y=" + q.token(), p->id()},
        {"envelope of another account", "/action/1?u=" + p->id() + query + "&y=" + p->token(),
         q.id()},
        {"unknown account", "/action/1?u=" + newAccountId() + query + "&y=" + p->token(), p->id()},
    };
    for (const Case& c : cases) {
        // Written by hand so that the account in the URL and the one in the envelope can differ.
        // The uid is the same in both places and in every case.
        const std::string body = "d={\"data\":{\"user_id\":\"" + c.envelopeUser +
                                 "\",\"world_id\":\"" + c.envelopeUser + "-farm\",\"uid\":\"" +
                                 uid + "\",\"type\":\"general\",\"actions\":[" +
                                 buyOneAxe().json() + "]}}";
        Reply r = client->post(c.pathAndQuery, body);
        EXPECT_EQ(r.status, 403) << c.what;
        ASSERT_TRUE(r.doc) << c.what;
        EXPECT_EQ((*r.doc)["state"]["code"].GetInt(), 403) << c.what;
    }
    // Both accounts still hold the one axe they started with.
    EXPECT_EQ(stockOf(p->userData(), "supply-01-a"), 1);
    EXPECT_EQ(stockOf(q.userData(), "supply-01-a"), 1);
    // A refused post leaves the uid free for the real batch.
    Reply ok = p->batch({buyOneAxe()}, uid);
    EXPECT_EQ(Player::codes(ok), std::vector<int>{0});
}

}  // namespace
}  // namespace servertest
