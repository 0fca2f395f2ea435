// Cheats a hostile player can post by hand, each refused with a code while the
// account stays as it was.
#include "server/src/time_text.h"
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

namespace servertest {
namespace {

// What a cheat could have changed.
struct Wealth {
    int64_t coin = 0;
    int64_t premium = 0;
    int64_t exp = 0;
    int64_t level = 0;

    // Lets EXPECT_EQ compare two snapshots. A field added to the struct must be added here too, or
    // a change in it would go unnoticed. Stocks are not part of the comparison, so tests that care
    // about items read them separately.
    bool operator==(const Wealth& o) const {
        return coin == o.coin && premium == o.premium && exp == o.exp && level == o.level;
    }
};

// Builders for the actions a client posts, plus helpers that snapshot an account and compare
// answer codes. The tests follow one pattern: set the account up through setUser, setStock or sql,
// take a snapshot, post actions, then check the codes and that refused ones left no trace. The
// builders only fill in fields and check nothing, so a test can give them values an honest client
// would not send.
class ServerCheats : public PlayerFixture {
protected:
    // All four numbers come from one reply, so they belong to the same moment. They are listed in
    // the order of the struct's fields; since all are of one type, a swap would compile without
    // complaint.
    Wealth wealth() {
        Reply user = p->userData();
        return {userNumber(user, "coin"), userNumber(user, "premium_coin"), userNumber(user, "exp"),
                userNumber(user, "user_level")};
    }

    // Each call makes a new destruction id, so when the same obstacle is cleared twice the two
    // actions differ in id and the refusal has to come from the obstacle itself. The default time
    // is read anew at each call.
    Action destruct(const std::string& node, const std::string& model, const std::string& tool,
                    int64_t ts = nowMs()) {
        return Action("destruct", ts)
            .text("destruction_id", newId(p->id()))
            .text("object_id", node)
            .text("type", "obstacle")
            .text("item_id", tool)
            .text("world_id", p->worldId())
            .text("world_object_model_id", model);
    }

    // Posts the cases' actions as one batch; each must get its case's code.
    template <class Case, size_t N>
    void expectCodes(const Case (&cases)[N]) {
        // One batch is applied in order, so a case sees what the accepted cases before it changed.
        // Tests rely on this, both to reuse a slot after refusals and to play out a whole sequence
        // of steps.
        std::vector<Action> actions;
        for (const Case& c : cases) {
            actions.push_back(c.action);
        }
        std::vector<int> codes = Player::codes(p->batch(actions));
        // Guards the indexing below. It returns from this helper only, so the calling test goes on
        // with its remaining checks.
        ASSERT_EQ(codes.size(), N);
        for (size_t i = 0; i < N; ++i) {
            EXPECT_EQ(codes[i], cases[i].code) << cases[i].what;
        }
    }

    // Wheat harvested from, or sown on, a field, stamped at `ts`.
    Action harvestAt(const std::string& field, const std::string& job, int64_t ts = nowMs()) {
        return Action("harvest", ts)
            .text("production_id", job)
            .text("world_object_id", field)
            .text("item_id", "crop-01");
    }
    // The time has no default here, because the moment of sowing decides when the crop is ripe.
    // `job` becomes the id of the new production, which a later harvest has to name.
    Action plantAt(const std::string& field, const std::string& job, int64_t ts) {
        return Action("produce", ts)
            .text("production_id", job)
            .text("sub_class", "production_building")
            .text("world_object_model_id", "productionbuilding-farm")
            .text("world_object_id", field)
            .text("item_id", "crop-01")
            .text("world_id", p->worldId())
            .text("user_id", p->id());
    }

    // Reads the ids from a fresh bundle. The first field must exist and still carry a job, since
    // neither is checked before the first element is taken.
    Action harvestFirstField() {
        Reply bundle = p->bundle();
        const rapidjson::Value* field = objectsOfModel(bundle, "productionbuilding-farm")[0];
        return harvestAt(text((*field)["world_object_id"]),
                         text((*productionsOf(*field)[0])["production_id"]));
    }

    // Two wheat for the generator's price, 2 x 0.9 x 2 truncated.
    Action request(const std::string& visitor, int64_t ts = nowMs(), const std::string& id = "") {
        return requestFor(visitor, "crop-01", 2, 3, ts, id);
    }
    // An empty id gets a fresh one that begins with the account's id. A test that serves the
    // request later passes its own, so that it knows what to name.
    Action requestFor(const std::string& visitor, const std::string& item, int quantity, int price,
                      int64_t ts = nowMs(), const std::string& id = "") {
        return Action("create-request", ts)
            .text("request_id", id.empty() ? p->id() + "_" + newId("r") : id)
            .text("item_id", item)
            .number("quantity", quantity)
            .number("price", price)
            .text("character_model_id", visitor)
            .text("world_id", p->worldId());
    }

    // A bought object at a tile, stamped at `ts`; a machine's construction ends
    // its 60 s later, other objects need none.
    Action construct(const std::string& model, int n, int x, int y, int64_t ts = nowMs()) {
        // The prefix is 19 characters long, counting its dash. The farm field shares it but needs
        // no construction, so it is excluded by its full name.
        const bool machine =
            model.compare(0, 19, "productionbuilding-") == 0 && model != "productionbuilding-farm";
        // Only a machine gets an end time of `ts` plus 60 s; for the rest it is time 0 written as
        // server time text. A field still counts as a production building in its sub_class,
        // although it is no machine.
        return Action("construct", ts)
            .text("world_object_id", objectId(model, n))
            .number("x", x)
            .number("y", y)
            .text("finish_time", farmsrv::toServerTimeText(machine ? ts + 60 * 1000 : 0))
            .text("world_object_model_id", model)
            .text("world_id", p->worldId())
            .text("user_id", p->id())
            .text("sub_class", machine || model == "productionbuilding-farm" ? "production_building"
                                                                             : "decoration");
    }

    // Takes any tile. Moving a decoration to 0,0 is how the footprint test puts it in the store.
    Action moveTo(const std::string& object, int x, int y) {
        return Action("move").text("world_object_id", object).number("x", x).number("y", y);
    }

    // The starting farm's chicken ranch gets a chicken; its id.
    std::string spawnChicken(const Reply& bundle) {
        // The object number is fixed at 1, so this is meant to be called once per account.
        const std::string chicken = objectId("productproducer-01", 1);
        Reply r = p->batch({Action("spawn")
                                .text("world_object_id", chicken)
                                .text("world_id", p->worldId())
                                .text("home_id", firstOf(bundle, "ranchbuilding-01"))
                                .text("user_id", p->id())
                                .text("world_object_model_id", "productproducer-01")
                                .text("sub_class", "producer")});
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the caller still gets an id, of a chicken that may not
        // exist.
        EXPECT_EQ(Player::codes(r), std::vector<int>{0}) << r.body;
        return chicken;
    }

    // The object is the chicken but the model is the ranch it lives in, and the item is the egg to
    // be made, not the feed that is used up.
    Action feed(const std::string& chicken, const std::string& job) {
        return Action("produce")
            .text("production_id", job)
            .text("sub_class", "producer")
            .text("world_object_model_id", "ranchbuilding-01")
            .text("world_object_id", chicken)
            .text("item_id", "rawproduct-01")
            .text("world_id", p->worldId())
            .text("user_id", p->id());
    }

    // The farm must have at least one object of the model: the first is taken without a check.
    std::string firstOf(const Reply& bundle, const std::string& model) {
        return text((*objectsOfModel(bundle, model)[0])["world_object_id"]);
    }

    // `coin` and `exp` are the totals of the order, stated apart from the rewards inside `lines`,
    // so a test can make the two disagree. `lines` is inserted as raw JSON and must be a complete
    // array. The generated id ends with the position, so a test that passes its own id does the
    // same.
    Action mission(int position, int coin, int exp, const std::string& lines,
                   const std::string& id = "") {
        return Action("create-mission")
            .text("mission_holder_model_id", "01")
            .text("mission_id", id.empty() ? newId(p->id()) + "_" + std::to_string(position) : id)
            .text("world_id", p->worldId())
            .text("reward_ticket", "")
            .number("reward_exp", exp)
            .number("reward_coin", coin)
            .number("position", position)
            .raw("items", lines);
    }
};

TEST_F(ServerCheats, ADropIsGivenOncePerDrawAndOnlyAfterExperience) {
    const int64_t axes = stockOf(p->userData(), "supply-01-a");
    // The account has earned no experience yet, so all twenty draws are refused.
    std::vector<Action> drops(20, Action("drop-item"));
    EXPECT_EQ(Player::codes(p->batch(drops)), std::vector<int>(20, 409));

    // The harvest comes first and earns the experience that allows a drop. Of the twenty draws
    // after it only the first may succeed.
    std::vector<Action> earned = {harvestFirstField()};
    earned.insert(earned.end(), 20, Action("drop-item"));
    // Twenty-one codes, for the harvest and twenty draws. Index 0 is the harvest and index 1 the
    // first draw; the other nineteen stay at 409.
    std::vector<int> expected(21, 409);
    expected[0] = 0;
    expected[1] = 0;
    Reply r = p->batch(earned);
    EXPECT_EQ(Player::codes(r), expected);

    // The one drop was the item drawn at registration.
    Reply user = p->userData();
    EXPECT_EQ(stockOf(user, "supply-01-a"), axes + 1);
    EXPECT_EQ(text(user.data()["user"]["drop_count"]), "1");
}

TEST_F(ServerCheats, OnlyTheFarmsOwnObstaclesGiveExperienceOnce) {
    // Plenty of both tools, so that a refusal cannot come from a missing one and has to come from
    // the obstacle.
    setStock("supply-01-a", 40);
    setStock("supply-02-c", 5);
    const Wealth before = wealth();
    std::vector<Action> made = {
        destruct("obstacle-01-a.700,700", "obstacle-01-a", "supply-01-a"),
        destruct("obstacle-01-a.13,46", "obstacle-01-a", "supply-01-a"),  // a stone lies there
        destruct("obstacle-02-c.12,40", "obstacle-02-c", "supply-02-c"),
    };
    // The answer is 404 because the farm has no such obstacle: nothing at 700,700, a different
    // kind at 13,46, and at 12,40 the one that the next batch clears under its true name.
    EXPECT_EQ(Player::codes(p->batch(made)), (std::vector<int>{404, 404, 404}));
    EXPECT_EQ(wealth(), before);
    EXPECT_EQ(stockOf(p->userData(), "supply-01-a"), 40);

    Reply r = p->batch({destruct("obstacle-01-a.12,40", "obstacle-01-a", "supply-01-a"),
                        destruct("obstacle-01-a.12,40", "obstacle-01-a", "supply-01-a")});
    // The second clearing finds the obstacle gone. One success gives 2 experience and uses one
    // axe, so 40 becomes 39.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 409}));
    EXPECT_EQ(wealth().exp, before.exp + 2);
    EXPECT_EQ(stockOf(p->userData(), "supply-01-a"), 39);
}

TEST_F(ServerCheats, PaintingGivesOnePointAPart) {
    const Wealth before = wealth();
    Reply r = p->batch({Action("paint").decimal("exp", 5), Action("paint").decimal("exp", 2),
                        Action("paint").decimal("exp", 1)});
    // Parts claiming 5 or 2 points are refused outright, not cut down to 1, so the whole batch is
    // worth a single point.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{400, 400, 0}));
    EXPECT_EQ(wealth().exp, before.exp + 1);
}

// The not-enough-resources menu buys what a step lacks even into a full
// silo, then repeats the step, which takes the items out again: the server
// charges the diamonds and adds the items whatever the room, as the client
// does; what cannot be paid for is still refused.
TEST_F(ServerCheats, InstantBuysArePaidForAndIgnoreTheStorageCapacity) {
    setUser("premium_coin=60");
    const int64_t seeds = stockOf(p->userData(), "crop-01");
    auto buy = [&](const std::string& item, int quantity) {
        return Action("instant-buy")
            .text("monetization_entry_id", newId(p->id()))
            .text("item_id", item)
            .number("quantity", quantity);
    };
    // The silo of 50 is filled to the brim, then two seeds more are bought;
    // the last purchase is more than the diamonds left.
    const int64_t toFull = 50 - seeds;
    // The first two purchases cost 52 less the starting seeds. With 6 seeds, for example, 44 + 2 =
    // 46 diamonds go and 14 remain, too few for the 60 seeds asked last.
    Reply r =
        p->batch({buy("crop-01", static_cast<int>(toFull)), buy("crop-01", 2), buy("crop-01", 60)});
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 0, 409}));
    Reply user = p->userData();
    // The 50 that fill the silo and the two bought beyond it. The refused purchase adds nothing.
    EXPECT_EQ(stockOf(user, "crop-01"), 52);
    EXPECT_EQ(userNumber(user, "premium_coin"), 60 - (toFull + 2));  // one diamond a seed
}

TEST_F(ServerCheats, ActionsCannotBeDatedBackToSkipAWait) {
    // One fixed moment for the whole test, so that the offsets below are exact to each other
    // however long the requests take.
    const int64_t now = nowMs();
    Reply bundle = p->bundle();
    const rapidjson::Value* field = objectsOfModel(bundle, "productionbuilding-farm")[0];
    const std::string fieldId = text((*field)["world_object_id"]);
    const std::string ripe = text((*productionsOf(*field)[0])["production_id"]);
    // This empties the field for sowing and gives the server an accepted action stamped `now`,
    // which the 90 s old planting below would precede.
    ASSERT_EQ(Player::codes(p->batch({harvestAt(fieldId, ripe, now)})), std::vector<int>{0});
    // Taken after the harvest, so that its reward does not count as a change.
    const Wealth before = wealth();

    const std::string planted = newId(p->id());
    const int64_t hourMs = 3600 * 1000;
    Reply r = p->batch({
        plantAt(fieldId, planted, now - 23 * hourMs),     // a day-old planting, ripe at once
        plantAt(fieldId, planted, now - 11 * 60 * 1000),  // just beyond the queue's delay
        plantAt(fieldId, planted, now - 90 * 1000),  // well before the harvest already accepted
        harvestAt(fieldId, planted, now),
    });
    // The three plantings are refused for their time. As none took place, the harvest finds no
    // such job and gets 404. The same job id can therefore be used again below.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{400, 400, 400, 404}));
    EXPECT_EQ(wealth(), before);

    // Planted now, the crop is not ripe for its two minutes.
    r = p->batch({plantAt(fieldId, planted, now), harvestAt(fieldId, planted, now + 30 * 1000)});
    // This time the job exists but has run only 30 of its 120 seconds by the action's own time, so
    // the answer is 409 and not 404.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 409}));
}

TEST_F(ServerCheats, TruckOrderRewardsStayWithinWhatTheGeneratorPays) {
    setUser("user_level=8");
    // The rewards in a line are stated for the item and the totals for the order. At its full
    // price of 2 coins, wheat with the 0.4 discount named below leaves 1.6 a unit.
    const std::string line =
        R"([{"item_id":"crop-01","quantity":2,"reward_coin":1,"reward_exp":2}])";
    // Each case uses a slot of its own, so no order can be refused because an earlier one holds
    // its place.
    struct Case {
        const char* what;
        Action action;
        int code;
    } cases[] = {
        {"a million coins", mission(0, 1000000, 5, line), 409},
        {"far more experience", mission(1, 3, 500, line), 409},
        {"a line that pays more",
         mission(2, 3, 5,
                 R"([{"item_id":"crop-01","quantity":2,"reward_coin":900,"reward_exp":2}])"),
         409},
        {"an item no order asks for",
         mission(3, 3, 5,
                 R"([{"item_id":"supply-01-a","quantity":1,"reward_coin":0,"reward_exp":0}])"),
         400},
        // A line's 2 experience means a discount of at least 0.4 coins a unit:
        // 2 x 1.6 = 3.2 coins and 2 x 0.6 / 0.2 = 6 experience at most.
        {"a coin more than the generator pays", mission(4, 4, 6, line), 409},
        {"the most the generator pays", mission(5, 3, 6, line), 0},
    };
    expectCodes(cases);
    // Only the last order was accepted, so nothing of the refused ones may appear on the board.
    EXPECT_EQ(p->bundle().data()["world"]["data"]["missions"].MemberCount(), 1u);
}

TEST_F(ServerCheats, LevelFourPaysItsFixedOrders) {
    setUser("user_level=4");
    // Two eggs for 16 coins and 14 experience is one of the level's fixed orders, whose lines
    // carry zero rewards. The second order keeps the pay but halves the eggs.
    Reply r = p->batch({mission(0, 16, 14,
                                R"([{"item_id":"rawproduct-01","quantity":2,)"
                                R"("reward_coin":0,"reward_exp":0}])"),
                        mission(1, 16, 14,
                                R"([{"item_id":"rawproduct-01","quantity":1,)"
                                R"("reward_coin":0,"reward_exp":0}])")});
    // The second names no fixed order, and one egg is worth less.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 409}));
}

// One order line as the client writes it.
std::string orderLine(const char* item, int quantity, int coin, int exp) {
    // The item is pasted in without escaping, so it must not contain a quote or a backslash.
    return std::string(R"({"item_id":")") + item + R"(","quantity":)" + std::to_string(quantity) +
           R"(,"reward_coin":)" + std::to_string(coin) + R"(,"reward_exp":)" + std::to_string(exp) +
           "}";
}

// Orders whose shape the generator never gives: at level 4 only its fixed
// orders in the level's three slots; at level 6 one or two lines of one
// quantity, of distinct items open at the level, paying what one discount
// and rate per line give. Refused, they leave the account and its board as
// they were; the honest order beside them is kept.
TEST_F(ServerCheats, TruckOrdersHaveTheShapeTheGeneratorGivesThem) {
    setUser("user_level=4");
    // Taken at level 4. The test raises the level later, so the final comparison sets that one
    // field to 6 first.
    const Wealth before = wealth();
    const std::string egg2 = "[" + orderLine("rawproduct-01", 2, 0, 0) + "]";
    struct Case {
        const char* what;
        Action action;
        int code;
    } level4[] = {
        {"a drawn order", mission(0, 8, 3, "[" + orderLine("crop-01", 5, 1, 0) + "]"), 409},
        {"a fixed order in slot 8", mission(8, 16, 14, egg2), 409},
        {"a fixed order in slot 2", mission(2, 16, 14, egg2), 0},
    };
    // Of these only the order in slot 2 is kept. It stays on the board through the second half of
    // the test.
    expectCodes(level4);

    setUser("user_level=6");
    const std::string wheat5 = orderLine("crop-01", 5, 1, 0);
    // Every order here aims at slot 0. This works because a refused order leaves the slot free, so
    // the honest one at the end still finds it open.
    Case level6[] = {
        {"five lines",
         mission(0, 90, 20,
                 "[" + orderLine("crop-01", 6, 1, 0) + "," + orderLine("crop-02", 6, 2, 0) + "," +
                     orderLine("crop-03", 6, 3, 0) + "," + orderLine("rawproduct-01", 6, 4, 0) +
                     "," + orderLine("product-01-01", 6, 10, 1) + "]"),
         409},
        {"wheat twice", mission(0, 17, 2, "[" + wheat5 + "," + wheat5 + "]"), 409},
        {"lines of different quantities",
         mission(0, 24, 2, "[" + wheat5 + "," + orderLine("crop-02", 6, 2, 0) + "]"), 409},
        {"a product opened at level 12",
         mission(0, 240, 60, "[" + orderLine("product-07-01", 3, 80, 20) + "]"), 409},
        {"50 wheat for 99 coins and 151 experience",
         mission(0, 99, 151, "[" + orderLine("crop-01", 50, 1, 3) + "]"), 409},
        {"1 wheat for 3 coins and 4 experience",
         mission(0, 3, 4, "[" + orderLine("crop-01", 1, 1, 3) + "]"), 409},
        {"14 wheat for the most coin and the most experience at once",
         mission(0, 27, 42, "[" + orderLine("crop-01", 14, 1, 2) + "]"), 409},
        {"14 wheat for the most experience",
         mission(0, 20, 42, "[" + orderLine("crop-01", 14, 1, 2) + "]"), 0},
    };
    // The last two orders ask for the same wheat and the same 42 experience and differ only in
    // coins. With 27 the order is refused and with 20 it is accepted, because coins and experience
    // follow from one discount: more of the one means less of the other.
    expectCodes(level6);
    Wealth unchanged = before;
    unchanged.level = 6;
    EXPECT_EQ(wealth(), unchanged);
    // The fixed order from level 4 and the one honest order from level 6.
    EXPECT_EQ(p->bundle().data()["world"]["data"]["missions"].MemberCount(), 2u);
}

// A visitor asks for an item open at the level, in a quantity its group's
// bounds allow (2 to 12 crops), for the discounted price.
TEST_F(ServerCheats, VisitorsAskWhatTheGeneratorAsks) {
    setUser("user_level=6");
    const Wealth before = wealth();
    // All cases ask in the name of the same visitor, who can have only one request open. The
    // refusals must leave that place free, or the valid request at the end would fail.
    struct Case {
        const char* what;
        Action action;
        int code;
    } cases[] = {
        {"200 wheat at full price", requestFor("npc_a", "crop-01", 200, 400), 409},
        {"12 wheat at full price", requestFor("npc_a", "crop-01", 12, 24), 409},
        {"a wheat, below the crops' least", requestFor("npc_a", "crop-01", 1, 1), 409},
        {"a product opened at level 12", requestFor("npc_a", "product-07-01", 1, 81), 409},
        {"feed, which no visitor asks for", requestFor("npc_a", "feed-01", 2, 3), 400},
        {"12 wheat for 2 x 0.9 x 12", requestFor("npc_a", "crop-01", 12, 21), 0},
    };
    // The accepted price is 2 x 0.9 x 12 = 21.6, truncated to 21. At full price the same wheat
    // would be 24, which the second case shows to be refused.
    expectCodes(cases);
    // An accepted request pays nothing yet; the coins come when it is served.
    EXPECT_EQ(wealth(), before);
    EXPECT_EQ(p->bundle().data()["world"]["data"]["requests"].MemberCount(), 1u);
}

TEST_F(ServerCheats, VisitorsKeepTheirSlotsAndRest) {
    setUser("user_level=6");
    setStock("crop-01", 40);
    const Wealth before = wealth();
    // Forty requests served in one batch would pay forty times.
    std::vector<Action> flood;
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        // Each call draws a new request id, so the copies are refused for the visitor's occupied
        // slot and not as repeats of one id.
        Action a = request("npc_a");
        flood.push_back(a);
    }
    std::vector<int> codes = Player::codes(p->batch(flood));
    EXPECT_EQ(codes, (std::vector<int>{0, 409, 409, 409, 409}));

    Reply bundle = p->bundle();
    const rapidjson::Value& requests = bundle.data()["world"]["data"]["requests"];
    ASSERT_EQ(requests.MemberCount(), 1u);
    // The id was made inside the builder, so it is read back from the farm. The count is asserted
    // first, because there must be a member to read.
    const std::string asked = text(requests.MemberBegin()->value["request_id"]);
    Reply r = p->batch(
        {Action("complete-request").text("request_id", asked), request("npc_a"), request("npc_b")});
    // Serving the request frees the slot but starts the visitor's rest, so npc_a is refused in the
    // same batch while npc_b, who is not resting, may ask.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 409, 0}));
    // The request's price, 2 x 0.9 x 2 = 3.6 truncated to 3, paid once.
    EXPECT_EQ(wealth().coin, before.coin + 3);

    // Ten minutes later (on the server's record) the slot asks again.
    sql("UPDATE visitor_rests SET rest_end_ms=" + std::to_string(nowMs() - 1) + " WHERE user_id='" +
        p->id() + "'");
    EXPECT_EQ(Player::codes(p->batch({request("npc_a")})), std::vector<int>{0});
}

TEST_F(ServerCheats, EachAchievementTierIsClaimedOnce) {
    setUser("user_level=6");
    // Writes tier and count straight into the database, in place of playing until they are
    // reached.
    auto reach = [&](int tier, int count) {
        sql("UPDATE achievements SET tier=" + std::to_string(tier) +
            ", count=" + std::to_string(count) + " WHERE user_id='" + p->id() +
            "' AND achievement_id='achievement-01'");
    };
    reach(3, 1000);
    Reply r =
        p->batch({Action("claim-achievement").text("achievement_model_id", "achievement-01-3")});
    ASSERT_EQ(Player::codes(r), std::vector<int>{0});
    // Taken after the first claim, so it already includes that reward and any further coin or
    // point would show.
    const Wealth claimed = wealth();
    // The count is earned again.
    reach(3, 1000);
    r = p->batch({Action("claim-achievement").text("achievement_model_id", "achievement-01-3")});
    // Tier and count are again what they were when the claim succeeded, so this refusal can only
    // come from the server's memory of the claim.
    EXPECT_EQ(Player::codes(r), std::vector<int>{409});
    EXPECT_EQ(wealth(), claimed);
    EXPECT_EQ(text(p->userData().data()["achievements"]["achievement-01"]["is_claimed"]), "1");
}

// A tier is claimed when its goal is reached and only in turn: the first
// tier of achievement-01 asks for 5, and no later tier is claimed before it.
TEST_F(ServerCheats, AnAchievementTierIsClaimedOnlyWhenReachedAndInTurn) {
    setUser("user_level=6");
    // The tier stays at 1, and only the count towards it varies.
    auto reach = [&](int count) {
        sql("UPDATE achievements SET tier=1, count=" + std::to_string(count) + " WHERE user_id='" +
            p->id() + "' AND achievement_id='achievement-01'");
    };
    auto claim = [](const char* tier) {
        return Action("claim-achievement").text("achievement_model_id", tier);
    };
    // One short of the goal of 5.
    reach(4);
    const Wealth before = wealth();
    Reply r = p->batch({claim("achievement-01-1")});
    EXPECT_EQ(Player::codes(r), std::vector<int>{409}) << "a goal not reached";
    reach(1000);
    // A count of 1000 is far past the first goal, so what holds these claims back is the unclaimed
    // first tier.
    r = p->batch({claim("achievement-01-2"), claim("achievement-01-3")});
    EXPECT_EQ(Player::codes(r), (std::vector<int>{409, 409})) << "tiers out of turn";
    EXPECT_EQ(wealth(), before);
    Reply user = p->userData();
    EXPECT_EQ(text(user.data()["achievements"]["achievement-01"]["tier"]), "1");

    // The refused claims changed nothing that blocks the proper one.
    EXPECT_EQ(Player::codes(p->batch({claim("achievement-01-1")})), std::vector<int>{0});
}

// A speed-up costs what the server clock leaves of the job, and only while
// the speed-up button shows: up to a second past the end. An egg takes 300 s
// and costs 2 diamonds while more than 150 s are left.
TEST_F(ServerCheats, SpeedUpsArePricedByTheServerClockWhileTheJobRuns) {
    // One diamond is too few for the price by the server clock, which is 2, but would do for the
    // price by the action's own time, which is 1. The refusal thus shows which clock was used.
    setUser("premium_coin=1, user_level=6");
    setStock("feed-01", 5);
    Player q(*client, newAccountId());
    ASSERT_TRUE(q.registerAndLogin());
    Reply bundle = p->bundle();
    const std::string chicken = spawnChicken(bundle);
    const std::string egg = newId(p->id());
    const std::string field = firstOf(bundle, "productionbuilding-farm");
    const std::string ripe = text((*productionsOf(*objectById(bundle, field))[0])["production_id"]);
    Reply r = p->batch({feed(chicken, egg)});
    ASSERT_EQ(Player::codes(r), std::vector<int>{0}) << r.body;
    const int64_t now = nowMs();
    // The finish time is rewritten to leave 160 s. That is 10 s above the limit of 150, so a slow
    // run still meets the higher price.
    sql("UPDATE productions SET finish_ms=" + std::to_string(now + 160 * 1000) +
        " WHERE production_id='" + egg + "'");
    sql("UPDATE productions SET finish_ms=" + std::to_string(now - 3600 * 1000) +
        " WHERE production_id='" + ripe + "'");
    Reply others = q.bundle();
    const std::string otherField = firstOf(others, "productionbuilding-farm");
    const std::string otherJob =
        text((*productionsOf(*objectById(others, otherField))[0])["production_id"]);
    // Snapshots of wealth and farm are taken once the jobs have their new times, so that only the
    // speed-ups can make a difference.
    const Wealth before = wealth();
    const Reply unchanged = p->bundle();
    // The default time is read at each call, so actions made later carry later stamps. The first
    // case passes its own time to run ahead of the server.
    auto finish = [&](const std::string& job, const std::string& object, int64_t ts = nowMs()) {
        return Action("instant-finish", ts)
            .text("monetization_entry_id", newId(p->id()))
            .text("production_id", job)
            .text("help_request_id", "")
            .decimal("completed", 0)
            .text("world_object_id", object);
    };
    struct Case {
        const char* what;
        Action action;
        int code;
    } cases[] = {
        // 105 s left by the action's own time would cost 1.
        {"the egg stamped 55 s ahead", finish(egg, chicken, now + 55 * 1000), 409},
        {"wheat ripe an hour ago", finish(ripe, field), 409},
        {"another player's wheat", finish(otherJob, otherField), 404},
    };
    expectCodes(cases);
    EXPECT_EQ(wealth(), before);
    const Reply after = p->bundle();
    // A refused speed-up must leave the finish time alone too, since a job ended without payment
    // would be a gain that coins and diamonds do not show.
    for (const std::string& object : {chicken, field}) {
        EXPECT_EQ(text((*productionsOf(*objectById(after, object))[0])["finish_time"]),
                  text((*productionsOf(*objectById(unchanged, object))[0])["finish_time"]))
            << object;
    }
    // The other player's crop is still on its field, neither finished nor removed.
    EXPECT_EQ(productionsOf(*objectById(q.bundle(), otherField)).size(), 1u);

    // At the server's price the egg is finished.
    setUser("premium_coin=2");
    // Exactly the 2 diamonds asked for, so nothing is left.
    EXPECT_EQ(Player::codes(p->batch({finish(egg, chicken)})), std::vector<int>{0});
    EXPECT_EQ(wealth().premium, 0);
}

TEST_F(ServerCheats, ObjectsStandOnlyOnFreeTilesThatNoOtherFootprintCovers) {
    // Coins and level are ample, so that a refusal has to come from the place and not from the
    // price or a locked model.
    setUser("coin=100000, user_level=10");
    setStock("supply-01-a", 5);
    Reply bundle = p->bundle();
    const std::string silo = firstOf(bundle, "storage-b");
    const std::string field = firstOf(bundle, "productionbuilding-farm");
    const Wealth before = wealth();
    // The cases leave the code out and take 409 from the default. All of them ask for a place that
    // is not free.
    struct Case {
        const char* what;
        Action action;
        int code = 409;
    } refused[] = {
        {"outside the farm's grass", construct("productionbuilding-farm", 7, 2, 2)},
        {"off the map", construct("productionbuilding-farm", 7, 900, 900)},
        {"a bakery hanging over the farm's edge", construct("productionbuilding-01", 1, 20, 36)},
        {"on the barn", construct("productionbuilding-farm", 7, 31, 61)},
        // Its anchor is free, two of its other tiles are the barn's.
        {"a bakery whose corner covers the barn", construct("productionbuilding-01", 1, 32, 61)},
        {"on the home every farm has", construct("decoration-001", 1, 28, 65)},
        {"on a standing obstacle", construct("productionbuilding-farm", 7, 12, 40)},
        {"the silo moved onto the barn", moveTo(silo, 31, 61)},
        {"a field moved onto another", moveTo(field, 31, 74)},
        {"a field moved off the grass", moveTo(field, 2, 2)},
    };
    expectCodes(refused);
    EXPECT_EQ(wealth(), before);
    // A fresh bundle shows that nothing was built or moved: the same six fields, no bakery, and
    // both objects at their old x.
    Reply after = p->bundle();
    EXPECT_EQ(objectsOfModel(after, "productionbuilding-farm").size(), 6u);
    EXPECT_TRUE(objectsOfModel(after, "productionbuilding-01").empty());
    EXPECT_EQ(text((*objectById(after, silo))["x"]), "32");
    EXPECT_EQ(text((*objectById(after, field))["x"]), text((*objectById(bundle, field))["x"]));

    // What frees a tile: a cleared obstacle, a decoration put in the store, the
    // moving object's own footprint.
    const std::string decoration = objectId("decoration-001", 1);
    // The order matters. The tree is cleared before a field takes its tile, and the decoration
    // leaves 22,69 before another field goes there. Its return is the one 409 expected, since that
    // field now stands on the tile. The silo then moves to a nearby place, and the bakery goes on
    // open ground.
    Reply r = p->batch({destruct("obstacle-01-a.12,40", "obstacle-01-a", "supply-01-a"),
                        construct("productionbuilding-farm", 7, 12, 40),
                        construct("decoration-001", 1, 22, 69), moveTo(decoration, 0, 0),
                        construct("productionbuilding-farm", 8, 22, 69), moveTo(decoration, 22, 69),
                        moveTo(silo, 29, 57), construct("productionbuilding-01", 1, 36, 70)});
    EXPECT_EQ(Player::codes(r), (std::vector<int>{0, 0, 0, 0, 0, 409, 0, 0})) << r.body;
}

TEST_F(ServerCheats, NothingFinishesBeforeTheServerClockSaysSo) {
    // Enough for the bakery built in the setup.
    setUser("coin=1000, user_level=10");
    const int64_t now = nowMs();
    Reply bundle = p->bundle();
    const std::string field = firstOf(bundle, "productionbuilding-farm");
    const std::string ripe = text((*productionsOf(*objectById(bundle, field))[0])["production_id"]);
    const std::string planted = newId(p->id());
    const std::string bakery = objectId("productionbuilding-01", 1);
    // The new farm's wheat ripened long ago. Sown 100 s ago, the next crop has
    // 20 s to go; the bakery's building 30 s.
    sql("UPDATE productions SET finish_ms=" + std::to_string(now - 3600 * 1000) +
        " WHERE production_id='" + ripe + "'");
    // The stamps lie in the past but within what the server accepts, and they rise from one action
    // to the next. The harvest has to come first, as it empties the field for the new crop. Wheat
    // takes 120 s, so 100 s after sowing 20 are left; construction takes 60 s, so 30 are left.
    Reply r = p->batch({harvestAt(field, ripe, now - 110 * 1000),
                        plantAt(field, planted, now - 100 * 1000),
                        construct("productionbuilding-01", 1, 36, 70, now - 30 * 1000)});
    ASSERT_EQ(Player::codes(r), (std::vector<int>{0, 0, 0})) << r.body;
    const Wealth before = wealth();

    // Stamped 50 s ahead, both waits would be over by the action's own time.
    r = p->batch({harvestAt(field, planted, now + 50 * 1000),
                  Action("launch", now + 50 * 1000)
                      .text("world_object_id", bakery)
                      .text("sub_class", "production_building")
                      .text("user_id", p->id())
                      .text("world_object_model_id", "productionbuilding-01")});
    // By their own stamps both actions are late enough, 50 s against waits of 20 s and 30 s. They
    // are refused because the server clock has not got there.
    EXPECT_EQ(Player::codes(r), (std::vector<int>{409, 409}));
    EXPECT_EQ(wealth(), before);
    // The refused harvest must leave the crop on its field.
    EXPECT_EQ(productionsOf(*objectById(p->bundle(), field)).size(), 1u);
}

// Every purchase, sowing, feeding and clearing takes what it costs; without
// it the action is refused and the farm stays as it was.
TEST_F(ServerCheats, NothingIsBuiltSownFedOrClearedWithoutWhatItTakes) {
    setUser("coin=100, user_level=10");
    // Read before the chicken exists, which is why the object count at the end is compared with
    // one more.
    Reply bundle = p->bundle();
    const std::string field = firstOf(bundle, "productionbuilding-farm");
    const std::string chicken = spawnChicken(bundle);
    // Takes the crop from the same field that the sowing case uses, so the field is empty and the
    // missing seed is what stands in the way. This relies on both helpers picking the first field.
    ASSERT_EQ(Player::codes(p->batch({harvestFirstField()})), std::vector<int>{0});
    setUser("coin=0");
    // Done after the harvest, so that wheat gained there cannot serve as seed.
    for (const char* item : {"crop-01", "feed-01", "supply-01-a"}) {
        setStock(item, 0);
    }
    const Wealth before = wealth();
    struct Case {
        const char* what;
        Action action;
        int code = 409;
    } cases[] = {
        {"wheat sown without seed", plantAt(field, newId(p->id()), nowMs())},
        {"a chicken fed without feed", feed(chicken, newId(p->id()))},
        {"a bakery without coins", construct("productionbuilding-01", 1, 36, 70)},
        {"a decoration without coins", construct("decoration-001", 1, 22, 69)},
        {"a tree cut without an axe",
         destruct("obstacle-01-a.12,40", "obstacle-01-a", "supply-01-a")},
    };
    expectCodes(cases);
    EXPECT_EQ(wealth(), before);
    Reply after = p->bundle();
    // The field was emptied in the setup and the chicken has not been fed, so any job found here
    // would come from a refused action.
    EXPECT_TRUE(productionsOf(*objectById(after, field)).empty());
    EXPECT_TRUE(productionsOf(*objectById(after, chicken)).empty());
    EXPECT_EQ(after.data()["world"]["data"]["world_object"].Size(),
              bundle.data()["world"]["data"]["world_object"].Size() + 1);  // the chicken
    EXPECT_EQ(after.data()["world"]["data"]["destructions"].Size(), 0u);
}

// A job is collected once and only when done (or sped up with diamonds); a
// machine is launched, a truck order paid and a visitor served once each.
TEST_F(ServerCheats, NoRewardIsTakenTwiceOrBeforeItIsDue) {
    // Coins for the bakery, and a level at which bakeries, truck orders and visitors are all open.
    setUser("coin=1000, user_level=8");
    // Enough wheat for the order and the visitor, who take two each, so neither delivery can fail
    // for lack of stock.
    setStock("crop-01", 10);
    setStock("feed-01", 5);
    Reply bundle = p->bundle();
    const std::string field = firstOf(bundle, "productionbuilding-farm");
    const std::string ripe = text((*productionsOf(*objectById(bundle, field))[0])["production_id"]);
    const std::string chicken = spawnChicken(bundle);
    const std::string egg = newId(p->id());
    const std::string bakery = objectId("productionbuilding-01", 1);
    // The order goes to slot 0 and its id ends with that position, in the form the mission builder
    // gives its own ids.
    const std::string order = newId(p->id()) + "_0";
    // Made when the case is, so that the batch's timestamps run in order.
    auto collectEgg = [&] {
        return Action("harvest")
            .text("production_id", egg)
            .text("world_object_id", chicken)
            .text("item_id", "rawproduct-01");
    };
    auto launch = [&] {
        return Action("launch")
            .text("world_object_id", bakery)
            .text("sub_class", "production_building")
            .text("user_id", p->id())
            .text("world_object_model_id", "productionbuilding-01");
    };
    // States the same 3 coins and 6 experience as the order created below.
    auto collectOrder = [&] {
        return Action("collect-mission")
            .text("mission_id", order)
            .text("user_id", p->id())
            .number("coin", 3)
            .number("exp", 6);
    };
    // Chosen here and handed to the request builder, so that serving can name the request without
    // reading the farm in between.
    const std::string asked = p->id() + "_" + newId("r");
    auto serve = [&] { return Action("complete-request").text("request_id", asked); };
    // The cases form one story and depend on their order: each success sets the stage for the
    // refusals around it, so moving a case changes the codes of others.
    struct Case {
        const char* what;
        Action action;
        int code;
    } cases[] = {
        {"wheat harvested", harvestAt(field, ripe), 0},
        {"the same wheat again", harvestAt(field, ripe), 404},
        {"a chicken fed", feed(chicken, egg), 0},
        {"the eating chicken fed again", feed(chicken, newId(p->id())), 409},
        {"its egg before it is laid", collectEgg(), 409},
        {"the egg sped up with diamonds",
         Action("instant-finish")
             .text("monetization_entry_id", newId(p->id()))
             .text("production_id", egg)
             .text("help_request_id", "")
             .decimal("completed", 0)
             .text("world_object_id", chicken),
         0},
        {"the egg collected", collectEgg(), 0},
        {"the egg collected again", collectEgg(), 404},
        {"a bakery bought", construct("productionbuilding-01", 1, 36, 70), 0},
        {"the bakery launched while it is built", launch(), 409},
        {"its building finished with diamonds",
         Action("instant-construct")
             .text("monetization_entry_id", newId(p->id()))
             .text("help_request_id", "")
             .text("world_object_id", bakery),
         0},
        {"the built bakery launched", launch(), 0},
        {"the bakery launched again", launch(), 409},
        {"a truck order",
         mission(0, 3, 6, R"([{"item_id":"crop-01","quantity":2,"reward_coin":1,"reward_exp":2}])",
                 order),
         0},
        {"its reward before delivery", collectOrder(), 409},
        {"the order delivered",
         Action("submit-mission").text("mission_id", order).text("user_id", p->id()), 0},
        {"its reward", collectOrder(), 0},
        {"its reward again", collectOrder(), 404},
        {"a visitor's request", request("npc_a", nowMs(), asked), 0},
        {"the visitor served", serve(), 0},
        {"the visitor served again", serve(), 404},
    };
    // A second attempt gets 404 where the first one used the thing up, as with a harvested job, a
    // collected order or a served request. It gets 409 where the thing is still there in the wrong
    // state, as with the chicken that is eating or the bakery already launched.
    expectCodes(cases);
}

}  // namespace
}  // namespace servertest
