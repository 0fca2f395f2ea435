// The farm's limits at their boundary: the action that would go one past a
// machine's queue, the painted parts, a ranch's room or a store's capacity
// is refused, and the account stays exactly as it was. The game never posts
// these, so only a hand-made batch reaches them.
#include "server/src/json_util.h"
#include "tests/server/game_client.h"
#include "tests/server/machine_actions.h"
#include "tests/server/player_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace servertest {
namespace {

std::string jsonOf(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    farmsrv::JsonWriter w(buffer);
    v.Accept(w);
    return buffer.GetString();
}

// Everything a refused action could have changed: the player's numbers, the
// stock, and the farm's objects with their jobs.
struct Account {
    std::string user;
    std::string stocks;
    std::string objects;

    bool operator==(const Account& o) const {
        return user == o.user && stocks == o.stocks && objects == o.objects;
    }
};

void PrintTo(const Account& a, std::ostream* os) {
    *os << a.user << "\n" << a.stocks << "\n" << a.objects;
}

class ServerLimits : public PlayerFixture {
protected:
    Account account() {
        Reply user = p->userData();
        Reply bundle = p->bundle();
        return {jsonOf(user.data()["user"]), jsonOf(user.data()["stocks"]),
                jsonOf(bundle.data()["world"]["data"]["world_object"])};
    }

    // Posts the action alone; it must be refused with 409 and change nothing.
    void expectRefusedUnchanged(const Action& action) {
        const Account before = account();
        Reply r = p->batch({action});
        EXPECT_EQ(Player::codes(r), std::vector<int>{409}) << r.body;
        EXPECT_EQ(account(), before);
    }

    Action produce(const std::string& subClass, const std::string& model, const std::string& object,
                   const std::string& item) {
        return Action("produce")
            .text("production_id", newId(p->id()))
            .text("sub_class", subClass)
            .text("world_object_model_id", model)
            .text("world_object_id", object)
            .text("item_id", item)
            .text("world_id", p->worldId())
            .text("user_id", p->id());
    }

    Action spawnChicken(const std::string& ranch, int n) {
        return Action("spawn")
            .text("world_object_id", objectId("productproducer-01", n))
            .text("world_id", p->worldId())
            .text("home_id", ranch)
            .text("user_id", p->id())
            .text("world_object_model_id", "productproducer-01")
            .text("sub_class", "producer");
    }
};

TEST_F(ServerLimits, AMachineTakesNoJobBeyondItsQueue) {
    setUser("user_level=3, coin=1000, premium_coin=200");
    setStock("crop-01", 20);
    const std::string bakery = bakeryOf(*p);
    std::vector<Action> setup = readyBakery(*p, 22, 68);
    // A new bakery queues two loaves.
    for (int i = 0; i < 2; ++i) {
        setup.push_back(bakeBread(*p, newId(p->id())));
    }
    Reply r = p->batch(setup);
    ASSERT_EQ(Player::codes(r), std::vector<int>(setup.size(), 0)) << r.body;
    ASSERT_EQ(text((*objectById(p->bundle(), bakery))["capacity"]), "2");

    expectRefusedUnchanged(bakeBread(*p, newId(p->id())));
}

// The storage menu's step, a machine's queue slot and a roadside-shop box
// are bought only with what they take, and the queue and the shop stop at
// their last step. (A store has no last step: the menu offers one more at
// every capacity.)
TEST_F(ServerLimits, UpgradesTakeTheirPartsOrDiamondsAndStopAtTheLastStep) {
    setUser("user_level=7, coin=1000, premium_coin=200");
    Reply r = p->batch(readyBakery(*p, 22, 68));
    ASSERT_EQ(Player::codes(r), std::vector<int>(3, 0)) << r.body;
    const std::string bakery = bakeryOf(*p);
    auto queueSlot = [&] {
        return Action("upgrade-production-queue")
            .text("monetization_entry_id", newId(p->id()))
            .text("world_object_id", bakery);
    };
    auto marketBox = [&] {
        return Action("upgrade-market-slot")
            .text("monetization_entry_id", newId(p->id()))
            .text("user_id", p->id());
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Action action;
    };
    const Case cases[] = {
        // The silo's step from 50 to 75 takes three of each of its parts.
        {"the silo's step a part short",
         [&] {
             setStock("parts-b-01", 3);
             setStock("parts-b-02", 3);
             setStock("parts-b-03", 2);
         },
         Action("upgrade-storage").text("type", "storage-b")},
        {"the barn's step with the silo's parts", [] {},
         Action("upgrade-storage").text("type", "storage-a")},
        // The bakery's third slot costs (2 - 2) x 3 + 6 diamonds.
        {"a queue slot a diamond short", [&] { setUser("premium_coin=5"); }, queueSlot()},
        {"a queue slot past the bakery's nine",
         [&] {
             setUser("premium_coin=200");
             sql("UPDATE world_objects SET capacity=9 WHERE object_id='" + bakery + "'");
         },
         queueSlot()},
        {"a shop box a diamond short", [&] { setUser("premium_coin=4"); }, marketBox()},
        {"a shop box past the twelfth", [&] { setUser("premium_coin=200, market_capacity=12"); },
         marketBox()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        expectRefusedUnchanged(c.action);
    }
}

TEST_F(ServerLimits, SixteenPartsArePaintedAndNoMore) {
    std::vector<Action> paints(16, Action("paint").decimal("exp", 1));
    Reply r = p->batch(paints);
    ASSERT_EQ(Player::codes(r), std::vector<int>(16, 0)) << r.body;
    EXPECT_EQ(userNumber(p->userData(), "exp"), 16);

    expectRefusedUnchanged(Action("paint").decimal("exp", 1));
}

TEST_F(ServerLimits, ARanchHousesNoAnimalBeyondItsRoom) {
    // At level 8 the player may keep twelve chickens, so the ranch's six
    // places are what stops the seventh.
    setUser("user_level=8, coin=10000");
    const std::string ranch =
        text((*objectsOfModel(p->bundle(), "ranchbuilding-01")[0])["world_object_id"]);
    std::vector<Action> spawns;
    for (int n = 1; n <= 6; ++n) {
        spawns.push_back(spawnChicken(ranch, n));
    }
    Reply r = p->batch(spawns);
    ASSERT_EQ(Player::codes(r), std::vector<int>(6, 0)) << r.body;

    expectRefusedUnchanged(spawnChicken(ranch, 7));
}

TEST_F(ServerLimits, AHarvestFitsOnlyWhenTheStoreHasRoomForAllOfIt) {
    const Reply bundle = p->bundle();
    const rapidjson::Value& field = *objectsOfModel(bundle, "productionbuilding-farm")[0];
    const std::string job = text((*productionsOf(field)[0])["production_id"]);
    const std::string fieldId = text(field["world_object_id"]);
    auto harvest = [&] {
        return Action("harvest")
            .text("production_id", job)
            .text("world_object_id", fieldId)
            .text("item_id", "crop-01");
    };
    // A field gives two crops to the silo of 50, which holds only crops.
    for (int crops : {50, 49}) {
        SCOPED_TRACE(crops);
        setStock("crop-01", crops);
        expectRefusedUnchanged(harvest());
    }
    setStock("crop-01", 48);
    Reply r = p->batch({harvest()});
    EXPECT_EQ(Player::codes(r), std::vector<int>{0}) << r.body;
    EXPECT_EQ(stockOf(p->userData(), "crop-01"), 50);
}

}  // namespace
}  // namespace servertest
