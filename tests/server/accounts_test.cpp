// An account's token and own world go only to the device that registered it,
// and only ids of the account form can be registered.
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

namespace servertest {
namespace {

using ServerAccounts = PlayerFixture;

TEST_F(ServerAccounts, TheTokenAndOwnWorldGoOnlyToTheRegisteringDevice) {
    const std::string stranger = newDeviceKey();
    struct Case {
        const char* what;
        std::string key;
    } cases[] = {{"no key", ""}, {"another device", stranger}, {"not a key", "0123"}};
    for (const Case& c : cases) {
        Reply user = p->userData(c.key);
        EXPECT_EQ(user.status, 403) << c.what;
        EXPECT_EQ(user.body.find(p->token()), std::string::npos) << c.what;
        EXPECT_EQ(p->bundle(c.key).status, 403) << c.what;
    }
    // Registering the id again from another device neither takes the account nor changes it.
    EXPECT_EQ(p->registerWithKey(stranger).status, 403);
    EXPECT_EQ(p->userData(stranger).status, 403);

    // The owner still gets everything; visits stay open to every player.
    Reply own = p->userData();
    ASSERT_EQ(own.status, 200);
    EXPECT_EQ(text(own.data()["token"]), p->token());
    EXPECT_EQ(p->bundle().status, 200);
    EXPECT_EQ(client->get("/bundle/world-visit/market/1/" + p->id()).status, 200);

    // An unknown account is still answered as unknown, whatever the key.
    Player unknown(*client, newAccountId());
    Reply none = unknown.userData(stranger);
    ASSERT_EQ(none.status, 200);
    EXPECT_TRUE(none.data()["user"].IsNull());
}

TEST_F(ServerAccounts, OnlyAccountFormIdsCanBeRegistered) {
    for (const char* id : {"-", "---", "0", "abcdefghijkl", "abc-", "-abc", "a-b-c",
                           "abcdefghijkl-a", "a-abcdefghijkl", "a_b-c"}) {
        Player bad(*client, id);
        EXPECT_EQ(bad.registerWithKey(bad.deviceKey()).status, 400) << id;
    }
    Player good(*client, newAccountId());
    EXPECT_EQ(good.registerWithKey("").status, 400) << "a registration without a device key";
    EXPECT_TRUE(good.registerAndLogin());
}

}  // namespace
}  // namespace servertest
