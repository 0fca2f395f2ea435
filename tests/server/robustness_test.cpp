// Malformed input gets an error answer, and a killed server loses no batch it
// had answered.
#include "tests/server/game_client.h"
#include "tests/server/loopback_socket.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <thread>

namespace servertest {
namespace {

// Posts each broken request and wants the same code twice: as the HTTP status and as state.code in
// a JSON body. Valid requests afterwards show that the server survived.
TEST(ServerRobustness, MalformedInputGetsAnErrorAnswer) {
    ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
    TestClient client(sharedHarness().httpPort());
    Player p(client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    // A well-formed query with the player's real token, so in the cases that use it the body is
    // what gets refused. Its uid equals the one in the envelope.
    const std::string query =
        "/action/1?u=" + p.id() + "&o=0&uid=bad-1&x=x&y=" + p.token() + "&n=0";
    // Puts the given text unchecked in place of the actions, so a case can break that part alone
    // inside an otherwise complete batch.
    auto envelope = [&](const std::string& actions) {
        return "d={\"data\":{\"user_id\":\"" + p.id() + "\",\"world_id\":\"" + p.worldId() +
               "\",\"uid\":\"bad-1\",\"type\":\"general\",\"actions\":" + actions + "}}";
    };
    struct Case {
        const char* what;
        std::string pathAndQuery;
        std::string body;
        int status;
    };
    // In the surrogate cases the doubled backslash leaves the escape in the JSON text, so the
    // server's parser meets half a pair. The 200000 open brackets can exhaust the stack of a
    // parser that recurses without a limit. The huge body is 3 << 20 = 3145728 blanks and gets
    // 413, not 400.
    const Case cases[] = {
        {"no d= prefix", query, "{\"data\":{}}", 400},
        {"not JSON", query, "d={\"data\":", 400},
        {"not an object", query, "d=[1,2,3]", 400},
        {"actions not an array", query, envelope("\"many\""), 400},
        {"invalid UTF-8", query,
         envelope("[{\"type\":\"rename\",\"parameters\":{\"timestamp\":1,"
                  "\"name\":\"\xff\xfe\"}}]"),
         400},
        {"a lone low surrogate escape", query,
         envelope("[{\"type\":\"rename\",\"parameters\":{\"timestamp\":1,"
                  "\"name\":\"farm\\udc00\"}}]"),
         400},
        {"a lone high surrogate escape", query,
         envelope("[{\"type\":\"update-sns-arn\",\"parameters\":{\"timestamp\":1,"
                  "\"arn\":\"\\ud800x\"}}]"),
         400},
        {"deeply nested", query, "d=" + std::string(200000, '['), 400},
        {"huge body", query, "d=" + std::string(3 << 20, ' '), 413},
        {"query without uid", "/action/1?u=" + p.id() + "&o=0&x=x&y=&n=0", envelope("[]"), 400},
        {"bad escape in the query", "/action/1?u=%zz&o=0&uid=a&x=x&y=&n=0", envelope("[]"), 400},
        {"wrong envelope type", query,
         "d={\"data\":{\"user_id\":\"" + p.id() + "\",\"world_id\":\"" + p.worldId() +
             "\",\"uid\":\"bad-1\",\"type\":\"odd\",\"actions\":[]}}",
         400},
    };
    for (const Case& c : cases) {
        Reply r = client.post(c.pathAndQuery, c.body);
        EXPECT_EQ(r.status, c.status) << c.what;
        ASSERT_TRUE(r.doc) << c.what << ": " << r.body.substr(0, 200);
        EXPECT_EQ((*r.doc)["state"]["code"].GetInt(), c.status) << c.what;
    }

    // A batch far larger than a form body limit is taken whole.
    Reply barnList = p.bundle();
    const std::string barn = text((*objectsOfModel(barnList, "storage-a")[0])["world_object_id"]);
    std::vector<Action> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back(Action("rotate")
                           .text("world_object_id", barn)
                           .text("sub_class", "storage")
                           .decimal("rotate", i % 2));
    }
    Reply big = p.batch(many);
    ASSERT_EQ(big.status, 200) << big.body.substr(0, 200);
    EXPECT_EQ(Player::codes(big), std::vector<int>(many.size(), 0));

    // Elements of the wrong kind are refused one by one; the batch is answered.
    Reply r = client.post(query, envelope("[1,\"x\",{\"type\":5},{\"type\":\"paint\"},"
                                          "{\"type\":\"paint\",\"parameters\":[]}]"));
    // Each of the five elements gets its own 400 inside an answer of 200. The uid is the one the
    // refused posts used, so those must not have been kept as its answer.
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Player::codes(r), (std::vector<int>{400, 400, 400, 400, 400}));

    // And the server still serves.
    EXPECT_EQ(client.get("/static-data/game-parameter/1").status, 200);
    EXPECT_EQ(p.userData().status, 200);
}

// Uses a harness of its own, since killing the shared server would take it away from the other
// tests. Each batch buys one item, so the growth in stock equals the number of batches applied: 20
// after the restart, 80 once everything has been posted again.
TEST(ServerRobustness, AKilledServerLosesNoBatchItHadAnswered) {
    ServerHarness harness;
    ASSERT_TRUE(harness.start()) << harness.error();
    int64_t initial = 0;
    std::string id;
    std::string token;
    std::string deviceKey;
    {
        TestClient client(harness.httpPort());
        Player p(client, newAccountId());
        ASSERT_TRUE(p.registerAndLogin());
        runSql(harness.dbPath(),
               "UPDATE users SET premium_coin=100000 WHERE user_id='" + p.id() + "'");
        // A barn with room for every axe bought.
        runSql(harness.dbPath(), "UPDATE world_objects SET capacity=1000 WHERE user_id='" + p.id() +
                                     "' AND model_id='storage-a'");
        initial = stockOf(p.userData(), "supply-01-a");
        // The players made below are built from these values and post with this token, which must
        // still be accepted after the restart.
        id = p.id();
        token = p.token();
        deviceKey = p.deviceKey();
    }
    constexpr int kBatches = 80;
    // Built once and kept, so that a batch posted again carries the same monetization_entry_id as
    // the first time.
    std::vector<Action> batches;
    for (int i = 0; i < kBatches; ++i) {
        batches.push_back(Action("instant-buy")
                              .text("monetization_entry_id", newId(id))
                              .text("item_id", "supply-01-a")
                              .number("quantity", 1));
    }
    auto uidOf = [](int i) { return "kill-batch-" + std::to_string(i); };

    // The kill comes after exactly kBeforeKill answers; the posts after it
    // find the server gone.
    constexpr int kBeforeKill = 20;
    std::map<int, std::string> answered;
    TestClient poster(harness.httpPort());
    Player posting(poster, id, deviceKey);
    for (int i = 0; i < kBeforeKill; ++i) {
        Reply r = posting.batchWithToken({batches[i]}, uidOf(i), token);
        ASSERT_EQ(r.status, 200) << "batch " << i;
        answered[i] = r.body;
    }
    harness.killServer();  // SIGKILL, no chance to finish anything
    for (int i = kBeforeKill; i < kBatches; ++i) {
        EXPECT_NE(posting.batchWithToken({batches[i]}, uidOf(i), token).status, 200)
            << "batch " << i << " answered by a killed server";
    }

    ASSERT_TRUE(harness.restartServer()) << harness.error();
    // A new client, because restartServer() need not come back on the old port.
    TestClient client(harness.httpPort());
    Player p(client, id, deviceKey);
    Reply user = p.userData();
    ASSERT_EQ(user.status, 200);
    // Every answered batch is there, and only those.
    EXPECT_EQ(stockOf(user, "supply-01-a") - initial, kBeforeKill);

    // The client posts the rest again: answered ones get their first answer,
    // the others are applied now, none twice.
    for (int i = 0; i < kBatches; ++i) {
        Reply r = p.batchWithToken({batches[i]}, uidOf(i), token);
        ASSERT_EQ(r.status, 200);
        if (answered.count(i) != 0) {
            EXPECT_EQ(r.body, answered[i]) << "batch " << i;
        }
    }
    // Had the 20 answered batches been applied again, this would be 100 and not 80.
    EXPECT_EQ(stockOf(p.userData(), "supply-01-a") - initial, kBatches);
}

// Each of the 501 ranges asks for the body from byte 0 to its end. Honoured one by one, they would
// give a multipart answer some 501 times as large; the server is expected to ignore the header and
// send the plain body with 200.
TEST(ServerRobustness, ARangeHeaderGetsTheWholeAnswerOnce) {
    ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
    TestClient client(sharedHarness().httpPort());
    Player p(client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    const std::string path = "/brackenly_1/bundle/world-visit/market/1/" + p.id();
    httplib::Client raw("127.0.0.1", sharedHarness().httpPort());
    auto plain = raw.Get(path.c_str());
    ASSERT_TRUE(plain);
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 500; ++i) {
        ranges += ",0-";
    }
    auto ranged = raw.Get(path.c_str(), {{"Range", ranges}});
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 200);
    EXPECT_EQ(ranged->body.size(), plain->body.size());
    EXPECT_EQ(ranged->get_header_value("Content-Type").find("multipart"), std::string::npos);
}

// Twelve connections send headers without end while other requests must still be served. As a line
// arrives about every second, a longer limit on silence would never close them; it takes a limit
// on the total time for the headers.
TEST(ServerRobustness, SlowHeaderSendersLeaveWorkersForOthersAndAreCutOff) {
    ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
    const int port = sharedHarness().httpPort();
    std::vector<int> slow;
    // Below the per-address limit with room for two of the client's own: its
    // closed connection may still hold its worker, on a busy machine, when the
    // next one arrives.
    for (int i = 0; i < 12; ++i) {
        const int fd = connectLoopback(port);
        ASSERT_GE(fd, 0);
        const std::string start = "GET /brackenly_1/static-data/game-parameter/1 HTTP/1.1\r\n";
        // No blank line ends the request, so the server has to wait for more headers. MSG_NOSIGNAL
        // turns a write to a closed connection into an error instead of a SIGPIPE that would end
        // the test process.
        ASSERT_GT(::send(fd, start.data(), start.size(), MSG_NOSIGNAL), 0);
        slow.push_back(fd);
    }
    std::atomic<bool> stop{false};
    // A header line every second, for as long as the server reads them.
    std::thread dribble([&] {
        while (!stop) {
            for (int fd : slow) {
                ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    const auto begin = std::chrono::steady_clock::now();
    // From here to the join the checks are EXPECT, not ASSERT: an early return would destroy a
    // thread that is still joinable, which calls std::terminate.
    TestClient client(port);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(client.get("/static-data/game-parameter/1").status, 200);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));

    // Every slow connection is closed once its headers' time is up.
    for (int fd : slow) {
        EXPECT_TRUE(waitUntilClosed(fd, 12000)) << "the connection was not closed";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(12));
    // The thread is joined before the descriptors are closed; otherwise it could write to a number
    // that has been reused for something else.
    stop = true;
    dribble.join();
    for (int fd : slow) {
        ::close(fd);
    }
}

// BEGIN IMMEDIATE takes SQLite's write lock at once, without a write. The three reads together
// must take less than 2 s, so a single one that waited 5 s for the lock would fail the check.
TEST(ServerRobustness, ReadsAreAnsweredWhileAnOutsideWriterHoldsTheDatabase) {
    ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
    TestClient client(sharedHarness().httpPort());
    Player p(client, newAccountId());
    // Registration writes to the database, so it has to come before the lock is taken.
    ASSERT_TRUE(p.registerAndLogin());
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open(sharedHarness().dbPath().c_str(), &outside), SQLITE_OK);
    // Closes the connection on each way out; SQLite rolls an open transaction back on close, so a
    // failed ASSERT doesn't leave the shared database locked.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(outside, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(outside, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The server's writers would wait 5 s for this lock; its readers do not.
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(p.userData().status, 200);
    EXPECT_EQ(p.bundle().status, 200);
    EXPECT_EQ(client.get("/bundle/world-visit/market/1/" + p.id()).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
    sqlite3_exec(outside, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace servertest
