// The client's own order and request generators against the development
// server: every order and request they make, at every level that has them,
// is one the server accepts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/orders/request_generator.h"
#include "game/data/orders/truck_order_generator.h"
#include "game/data/static/static_data_manager.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/server/player_fixture.h"

namespace {

using servertest::Action;
using servertest::Player;

// Each test draws from a generator, turns the result into a server action, sends it as the
// fixture's player and counts the zero codes. Rows are deleted between sends, so earlier orders
// don't affect later ones.
class GeneratedOrdersTest : public servertest::PlayerFixture {
protected:
    void SetUp() override {
        servertest::PlayerFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would go on to use a player that may not be there.
        if (HasFatalFailure()) return;
        // The static data the client receives, as login would load it.
        servertest::Reply bundle = p->bundle();
        ASSERT_TRUE(bundle.doc && bundle.data().HasMember("static-data")) << bundle.body;
        statics()->setData(bundle.data()["static-data"]);
    }

    static StaticDataManager* statics() { return StaticDataManager::getInstance(); }

    Action createMission(const TruckMission& mission, int slot) {
        // The array is built by hand: a size above 1 means an item already follows the bracket, so
        // the comma comes before the second and later items. The closing bracket is added when the
        // action is made.
        std::string items = "[";
        for (const auto& line : mission.items) {
            if (items.size() > 1) items += ",";
            items += R"({"item_id":")" + line->item_id + R"(","quantity":)" +
                     std::to_string(line->quantity) + R"(,"reward_coin":)" +
                     std::to_string(line->reward_coin) + R"(,"reward_exp":)" +
                     std::to_string(line->reward_exp) + "}";
        }
        // The slot is both the position and the ID's suffix, so slot 2 gives an ID ending in _2.
        return Action("create-mission")
            .text("mission_holder_model_id", "05")
            .text("mission_id", servertest::newId(p->id()) + "_" + std::to_string(slot))
            .text("world_id", p->worldId())
            .text("reward_ticket", "")
            .number("reward_exp", mission.reward_exp)
            .number("reward_coin", mission.reward_coin)
            .number("position", slot)
            .raw("items", items + "]");
    }

    Action createRequest(const RequestData& request) {
        return Action("create-request")
            .text("request_id", p->id() + "_" + servertest::newId("r"))
            .text("item_id", request.item_id)
            .number("quantity", request.quantity)
            .number("price", request.price)
            .text("character_model_id", request.character_model_id)
            .text("world_id", p->worldId());
    }

    // The generators read their stored template counters.
    farmtest::SettingsSandbox settings;
};

TEST_F(GeneratedOrdersTest, EveryTruckOrderTheGeneratorMakesIsAccepted) {
    TruckOrderGenerator generator;
    ASSERT_TRUE(generator.init(statics()->getGameParameters(), statics()->getItemStaticDatas()));
    int accepted = 0;
    for (int level = 4; level <= 14; ++level) {
        setUser("user_level=" + std::to_string(level));
        const int slots = statics()->getOrderAllowNum(level);
        // Also guards the division below, which would fail on zero slots.
        ASSERT_GT(slots, 0) << level;
        // A board's worth at a time, cleared between boards.
        for (int board = 0; board < 120 / slots; ++board) {
            // The board count rounds down: 9 slots give 13 boards, at most 117 orders for the
            // level.
            std::vector<Action> actions;
            std::vector<std::string> orders;
            for (int slot = 0; slot < slots; ++slot) {
                std::unique_ptr<TruckMission> mission = generator.getRandomTruckMission(level);
                // The generator may return null. That slot stays empty, and since both vectors are
                // skipped together, orders[i] still describes actions[i].
                if (!mission) continue;
                actions.push_back(createMission(*mission, slot));
                orders.push_back(actions.back().json());
            }
            const std::vector<int> codes = Player::codes(p->batch(actions));
            // One code per action is required before the loop, which indexes orders by the
            // position of the code.
            ASSERT_EQ(codes.size(), actions.size());
            for (size_t i = 0; i < codes.size(); ++i) {
                EXPECT_EQ(codes[i], 0) << "level " << level << ": " << orders[i];
                accepted += codes[i] == 0;
            }
            // The next board uses the same positions from 0 again.
            sql("DELETE FROM missions WHERE user_id='" + p->id() + "'");
        }
    }
    // Skipped slots would otherwise let the test pass with few or no orders sent. Eleven levels of
    // at most 120 orders give a ceiling of 1320.
    EXPECT_GT(accepted, 1000);
}

TEST_F(GeneratedOrdersTest, EveryVisitorRequestTheGeneratorMakesIsAccepted) {
    RequestGenerator generator;
    ASSERT_TRUE(generator.init(statics()->getGameParameters(), statics()->getItemStaticDatas()));
    int accepted = 0;
    for (int level = 4; level <= 14; ++level) {
        setUser("user_level=" + std::to_string(level));
        for (int round = 0; round < 40; ++round) {
            std::unique_ptr<RequestData> request = generator.getARandomRequest(level, "npc_a");
            // Unlike a truck order, a missing request ends the test.
            ASSERT_TRUE(request) << level;
            Action action = createRequest(*request);
            const std::vector<int> codes = Player::codes(p->batch({action}));
            // Comparing the whole vector also fails on an empty answer or one with extra codes.
            EXPECT_EQ(codes, std::vector<int>{0}) << "level " << level << ": " << action.json();
            accepted += codes == std::vector<int>{0};
            // The visitor is served at once and need not rest.
            sql("DELETE FROM visitor_requests WHERE user_id='" + p->id() + "'");
            sql("DELETE FROM visitor_rests WHERE user_id='" + p->id() + "'");
        }
    }
    // Levels 4 to 14 are eleven, with 40 rounds each, so all 440 requests must be accepted.
    EXPECT_EQ(accepted, 11 * 40);
}

}  // namespace
