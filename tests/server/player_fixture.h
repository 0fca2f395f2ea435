// A test with one freshly registered player on the shared server, and the
// database shortcuts that bring the player to a state the game would reach.
#pragma once

#include "tests/server/game_client.h"
#include "tests/server/server_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace servertest {

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
        client = std::make_unique<TestClient>(sharedHarness().httpPort());
        p = std::make_unique<Player>(*client, newAccountId());
        ASSERT_TRUE(p->registerAndLogin());
    }

    void sql(const std::string& statement) { runSql(sharedHarness().dbPath(), statement); }
    void setUser(const std::string& assignments) {
        sql("UPDATE users SET " + assignments + " WHERE user_id='" + p->id() + "'");
    }
    void setStock(const std::string& item, int quantity) {
        sql("INSERT OR REPLACE INTO stocks (user_id, item_id, quantity) VALUES ('" + p->id() +
            "','" + item + "'," + std::to_string(quantity) + ")");
    }

    std::string objectId(const std::string& model, int n) const {
        return p->id() + "-" + model + "." + std::to_string(n);
    }

    std::unique_ptr<TestClient> client;
    std::unique_ptr<Player> p;
};

}  // namespace servertest
