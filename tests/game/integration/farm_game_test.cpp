/*
 * Runs the game program as a process of its own and judges it by its exit status, the lines it
 * prints and the log it leaves in its data folder. A first run in an empty folder gets a new
 * account and a later run on the same folder plays it again, so the folder is what joins two runs.
 * The status is checked before the printed lines, with the log as the failure message, since those
 * lines mean little after a failed run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/integration/client_run.h"
#include "tests/server/server_harness.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using farmtest::ClientRun;
using farmtest::readFile;

class FarmGameTest : public ::testing::Test {
protected:
    static servertest::ServerHarness& harness() { return servertest::sharedHarness(); }
    // A fatal failure here keeps the test body from running, so no client is started when the
    // server did not come up.
    void SetUp() override { ASSERT_GT(harness().httpPort(), 0) << harness().error(); }
    // The folder decides which account plays: pass the same one again to continue with it, a new
    // one for a new player.
    ClientRun runGame(const farmtest::TempDir& data, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> options = {"--headless"};
        options.insert(options.end(), extra.begin(), extra.end());
        return farmtest::runClient(FARM_GAME_BIN,
                                   "http://127.0.0.1:" + std::to_string(harness().httpPort()),
                                   harness().brokerPort(), data.path(), options);
    }
    // The account a run registered.
    static std::string accountOf(const ClientRun& run) {
        // Drops the nine characters of "account: ", so "account: u7" gives "u7". substr throws
        // when the line is absent, so call this only after the run's status has been checked.
        return run.lineStarting("account: ").substr(9);
    }
};

TEST_F(FarmGameTest, LogsInVisitsTwoFriendsAndTheBuiltInCharacterAndComesHome) {
    farmtest::TempDir friendA;
    farmtest::TempDir friendB;
    farmtest::TempDir player;
    // Both friends' runs end before the player's starts, so their farms are already on the server
    // when the player visits them.
    const ClientRun a = runGame(friendA);
    const ClientRun b = runGame(friendB);
    ASSERT_EQ(a.status, 0) << readFile(friendA.path() + "farm_game.log");
    ASSERT_EQ(b.status, 0) << readFile(friendB.path() + "farm_game.log");
    const std::string idA = accountOf(a);
    const std::string idB = accountOf(b);
    ASSERT_FALSE(idA.empty());
    ASSERT_NE(idA, idB);
    // A new account's farm has no name yet.
    EXPECT_EQ(a.lineStarting("farm: ").rfind("farm: (unnamed) level 1, ", 0), 0u)
        << a.lineStarting("farm: ");

    const ClientRun run = runGame(player, {"--visit", idA, "--visit", idB});
    ASSERT_EQ(run.status, 0) << readFile(player.path() + "farm_game.log");
    EXPECT_NE(run.lineStarting("scene: game scene"), "");
    EXPECT_NE(run.lineStarting("farm: "), "");
    // The topic expected for a friend: the id u7 gives "public/market/u7-market-1/update".
    const auto market = [](const std::string& id) {
        return "public/market/" + id + "-market-1/update";
    };
    // Each friend's market is followed while that friend is visited only.
    const std::string visitA = run.lineStarting("visit " + idA + ": ");
    const std::string visitB = run.lineStarting("visit " + idB + ": ");
    const std::string visitNpc = run.lineStarting("visit npc_randy: ");
    EXPECT_NE(visitA.find("; friend markets: " + market(idA)), std::string::npos) << visitA;
    EXPECT_NE(visitB.find("; friend markets: " + market(idB)), std::string::npos) << visitB;
    EXPECT_NE(visitNpc.find("\"Randy's Farm\""), std::string::npos) << visitNpc;
    EXPECT_NE(visitNpc.find("; friend markets: none"), std::string::npos) << visitNpc;
    const std::string home = run.lineStarting("home: ");
    // A prefix test that leaves the later digits open: 1.5 and 1.52 both pass.
    EXPECT_EQ(home.rfind("home: input off for 1.5", 0), 0u) << home;
    EXPECT_NE(home.find("friend markets: none"), std::string::npos) << home;
    EXPECT_TRUE(run.has("done"));
}

// A normal start prints the game's own lines and no warning; the traces
// (each tutorial message, each platform call) only with --verbose.
TEST_F(FarmGameTest, ANormalStartIsQuietAndVerboseAddsTheTraces) {
    // Cleared before any client starts, so a setting in the tester's shell cannot change what the
    // quiet run logs.
    unsetenv("FARM_VERBOSE");
    farmtest::TempDir data;
    // The login program registers the account and names its farm in this folder; the game run
    // below finds both there, which is why it can print the name.
    const ClientRun named = farmtest::runClient(
        FARM_LOGIN_BIN, "http://127.0.0.1:" + std::to_string(harness().httpPort()),
        harness().brokerPort(), data.path(), {"--farm-name", "Bramble Acre"});
    ASSERT_EQ(named.status, 0) << readFile(data.path() + "farm_login.log");

    const ClientRun quiet = runGame(data);
    const std::string quietLog = readFile(data.path() + "farm_game.log");
    ASSERT_EQ(quiet.status, 0) << quietLog;
    EXPECT_EQ(quiet.lineStarting("farm: ").rfind("farm: \"Bramble Acre\" level ", 0), 0u)
        << quiet.lineStarting("farm: ");
    // This line has to be present, so the absence checks that follow cannot pass merely because
    // the log is empty.
    EXPECT_NE(quietLog.find("Get guild data successful."), std::string::npos) << quietLog;
    EXPECT_EQ(quietLog.find("has the wrong kind"), std::string::npos) << quietLog;
    EXPECT_EQ(quietLog.find("send farmslot_"), std::string::npos) << quietLog;
    EXPECT_EQ(quietLog.find("Platform call"), std::string::npos) << quietLog;

    const ClientRun verbose = runGame(data, {"--verbose"});
    // The log file gathers every run of the folder; this run's part follows.
    const std::string verboseLog = readFile(data.path() + "farm_game.log").substr(quietLog.size());
    ASSERT_EQ(verbose.status, 0) << verboseLog;
    EXPECT_NE(verboseLog.find("Get guild data successful."), std::string::npos) << verboseLog;
    // The same two traces the quiet run had to leave out, so the option is what brings them in.
    EXPECT_NE(verboseLog.find("send farmslot_seed_tutorial seeded"), std::string::npos)
        << verboseLog;
    EXPECT_NE(verboseLog.find("Platform call"), std::string::npos) << verboseLog;
}

TEST_F(FarmGameTest, OfflineItNeedsNoServer) {
    farmtest::TempDir data;
    // Takes a port found free and a broker port of 1 in place of the harness's, so a run that
    // depended on the server could not end with status 0.
    const ClientRun run = farmtest::runClient(
        FARM_GAME_BIN, "http://127.0.0.1:" + std::to_string(servertest::freeLoopbackPort()), 1,
        data.path(), {"--headless", "--offline"});
    ASSERT_EQ(run.status, 0) << readFile(data.path() + "farm_game.log");
    EXPECT_TRUE(run.has("scene: game scene (pad layouts)"));
    EXPECT_NE(run.lineStarting("visit npc_randy: "), "");
    EXPECT_TRUE(run.has("done"));
}

}  // namespace
