/*
 * Tests the sending queue against a local HTTP server and a recorder in place of the broker: what
 * a batch looks like when posted, when it is sent again and when the queue gives up. A test writes
 * actions, pushes them as a batch, moves time with step() or update() and reads what the server
 * received. An answer takes effect only when the main-thread queue is drained, so waitUntilIdle()
 * leaves it pending while deliver() applies it. The queue is a singleton, so tests that loop over
 * cases or register listeners put it back themselves.
 */
#include "game/net/send_action_manager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "game/app/error_popup.h"
#include "game/net/server_action_manager.h"
#include "tests/game/net/net_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using nettest::LocalGameServer;
using nettest::PostedBatch;
using nettest::ServerReply;
using nettest::ServerRequest;

ServerActionManager* actions() { return ServerActionManager::getInstance(); }
SendActionManager* queue() { return SendActionManager::getInstance(); }

// Builds the answer from the posted body, because a 200 without a data list counts as a failed
// post, as the retry test shows.
ServerReply answerEveryAction(const ServerRequest& request, size_t) {
    return ServerReply::answer(200,
                               nettest::answerAllActions(nettest::parsePostedBatch(request.body)));
}

ServerReply alwaysFail(const ServerRequest&, size_t) { return ServerReply::answer(500, "{}"); }

// Used where a post has to stay unanswered, so that the read time-out or the 120 second limit
// decides the outcome.
ServerReply neverAnswer(const ServerRequest&, size_t) { return ServerReply::silence(); }

// Writes one harvest and pushes it as a batch of its own.
void queueHarvest(const std::string& productionId) {
    actions()->insertHarvestAction(productionId, "u1-productionbuilding-farm.1", "crop-01");
    // Without the push the action would wait in the writer's general batch and not be in the
    // sending queue yet.
    actions()->pushGeneralAction();
}

// Waits for the transfers but leaves their completions undelivered, so a test can act between the
// arrival of an answer and its effect.
bool waitUntilIdle() {
    return eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(20));
}

class SendActionManagerTest : public nettest::NetTest {};

TEST_F(SendActionManagerTest, ABatchIsPostedWithTheEnvelopeAndTheQueryKeys) {
    farmtest::LogCapture log;
    LocalGameServer& server = startServer(answerEveryAction);
    queueHarvest("p1");
    EXPECT_FALSE(queue()->isHandleAllActionBatch());
    step();

    ASSERT_EQ(server.requestCount(), 1u);
    const ServerRequest request = server.received()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/brackenly_1/action/1");
    const PostedBatch posted = nettest::parsePostedBatch(request.body);
    ASSERT_TRUE(posted.valid) << request.body;
    EXPECT_EQ(posted.userId, "u1");
    EXPECT_EQ(posted.worldId, "u1-farm");
    EXPECT_EQ(posted.type, "general");
    EXPECT_EQ(posted.actionTypes, std::vector<std::string>{"harvest"});
    EXPECT_NE(posted.uid.find('-'), std::string::npos);

    // Compared as raw text, because the parsed parameters no longer show the encoding: the space
    // must be %20 and the colons %3A, with x, y and n last and in this order.
    EXPECT_EQ(request.query.substr(request.query.find("&x=")),
              std::string("&x=2017-05-03%2014%3A07%3A09&y=") + nettest::kToken + "&n=0");
    // The six keys checked below are the full set, so a key added to the query fails here.
    EXPECT_EQ(request.params.size(), 6u);
    EXPECT_EQ(request.param("u"), "u1");
    EXPECT_EQ(request.param("o"), "0");
    EXPECT_EQ(request.param("uid"), posted.uid);
    // The fixed clock stands at 06:07:09 UTC, so x carries a time eight hours ahead of it.
    EXPECT_EQ(request.param("x"), "2017-05-03 14:07:09");
    EXPECT_EQ(request.param("y"), nettest::kToken);
    EXPECT_EQ(request.param("n"), "0");

    EXPECT_TRUE(queue()->isHandleAllActionBatch());
    EXPECT_EQ(popupCount(), 0);
    EXPECT_TRUE(log.contains("Action sent : " + request.body));
    // The body is logged whole but the token in the query is masked. The count of 0 below covers
    // everything logged since the capture began.
    EXPECT_TRUE(log.contains("y=<redacted>&n=0"));
    EXPECT_EQ(log.count(nettest::kToken), 0u);
}

TEST_F(SendActionManagerTest, OneItemIsInFlightAtATime) {
    LocalGameServer& server = startServer(answerEveryAction);
    queueHarvest("p1");
    queueHarvest("p2");
    queue()->sendAction();
    ASSERT_TRUE(waitUntilIdle());  // answered, but the answer is not delivered yet
    // Neither a direct call nor a full interval may post p2 while the answer to p1 is still
    // undelivered.
    queue()->sendAction();
    queue()->update(SendActionManager::kStepInterval);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(server.requestCount(), 1u);

    eng::MainThreadQueue::getInstance()->drain();
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    EXPECT_EQ(server.requestCount(), 1u);  // the next waits for the next step
    step();

    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_NE(server.received()[0].body.find("\"p1\""), std::string::npos);
    EXPECT_NE(server.received()[1].body.find("\"p2\""), std::string::npos);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(SendActionManagerTest, ABatchIsPostedAtMostRetryCapPlusOneTimesThenError99) {
    // The cap counts the posts after the first one, so cap 0 gives 1 post and cap 3 gives 4.
    for (int cap : {0, 3}) {
        SCOPED_TRACE(cap);
        LocalGameServer& server = startServer(alwaysFail);
        queue()->setData(cap, 5, 5);
        queueHarvest("p1");
        // Cap 3 needs four steps to fail; the bound of 10 ends the loop if the queue never does.
        for (int i = 0; i < 10 && queue()->getStatus() != SendActionManager::FAILED; ++i) step();

        const std::vector<ServerRequest> posts = server.received();
        ASSERT_EQ(posts.size(), static_cast<size_t>(cap + 1));
        // An equal body means an equal uid, by which a server can tell a repeated batch from a new
        // one.
        for (const ServerRequest& post : posts) EXPECT_EQ(post.body, posts[0].body);
        EXPECT_EQ(popupText(), "Error 99");

        // Given up: nothing more is sent, and what is queued later is kept
        // with the unanswered batch.
        queueHarvest("p2");
        step();
        step();
        EXPECT_EQ(server.requestCount(), posts.size());
        EXPECT_EQ(queue()->getQueueLength(), 2u);
        EXPECT_FALSE(queue()->isHandleAllActionBatch());
        queue()->reset();
        // The scene outlasts this pass of the loop, so the popup is removed before the next cap
        // checks its own.
        ErrorPopup::findOpen()->removeFromParent();
    }
}

TEST_F(SendActionManagerTest, FailedAndMalformedAnswersAreRetriedWithTheSameUid) {
    // Four different bad answers in order: an error status, a body that is not JSON, JSON without
    // a data list, and the nesting case. From index 4 on the server answers properly.
    const std::vector<ServerReply> script = {
        ServerReply::answer(503, ""),
        ServerReply::answer(200, "<html>busy</html>"),
        ServerReply::answer(200, R"({"state":{"code":0}})"),
        // Nested past any parser's stack: refused, not recursed into.
        ServerReply::answer(200, std::string(200000, '[')),
    };
    LocalGameServer& server = startServer([&](const ServerRequest& request, size_t index) {
        return index < script.size() ? script[index] : answerEveryAction(request, index);
    });
    nettest::RecordingListener harvests;
    queue()->setActionResponseListener("harvest", &harvests);
    queue()->setData(4, 5, 5);  // a retry for each bad answer above
    queueHarvest("p1");
    for (int i = 0; i < 5; ++i) step();
    // The listener lives on this test's stack while the queue is a singleton, so it is taken out
    // before an ASSERT below can leave the test.
    queue()->setActionResponseListener("harvest", nullptr);

    const std::vector<ServerRequest> posts = server.received();
    ASSERT_EQ(posts.size(), 5u);
    for (const ServerRequest& post : posts) EXPECT_EQ(post.body, posts[0].body);
    // A single code after five posts shows that the four bad answers never reached the listener.
    EXPECT_EQ(harvests.codes, std::vector<int>{0});
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(SendActionManagerTest, ActionCodesReachTheirListenersAndThePopupWhileTheQueueGoesOn) {
    LocalGameServer& server = startServer([](const ServerRequest& request, size_t index) {
        if (index > 0) return answerEveryAction(request, index);
        // The batch as a whole succeeds while one action in it fails. The third entry names no
        // action and the fourth is not an object, and neither may keep the batch from counting as
        // answered.
        return ServerReply::answer(200, R"({"state":{"code":0},"data":[)"
                                        R"({"action":"harvest","code":0},)"
                                        R"({"action":"level-up","code":500},)"
                                        R"({"code":200},"stray"]})");
    });
    nettest::RecordingListener harvests, levelUps;
    queue()->setActionResponseListener("harvest", &harvests);
    queue()->setActionResponseListener("level-up", &levelUps);
    actions()->insertHarvestAction("p1", "u1-productionbuilding-farm.1", "crop-01");
    actions()->insertLevelUpAction("u1");
    // One push puts both actions into a single batch; p2 becomes a second batch behind it.
    actions()->pushGeneralAction();
    queueHarvest("p2");

    step();
    EXPECT_EQ(harvests.codes, std::vector<int>{0});
    EXPECT_EQ(levelUps.codes, std::vector<int>{500});
    EXPECT_EQ(popupText(), "Error 500");
    // An error of one action shows the popup but still removes its batch. Had it counted as a
    // failed post, two batches would be left here instead of one.
    EXPECT_EQ(queue()->getQueueLength(), 1u);

    step();
    queue()->setActionResponseListener("harvest", nullptr);
    queue()->setActionResponseListener("level-up", nullptr);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(harvests.codes, (std::vector<int>{0, 0}));
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(SendActionManagerTest, NetworkErrorsShowOnePopupWithTheLastCode) {
    // Code 0 opens nothing. The first real error opens a popup and the second replaces its text,
    // so 500 followed by 99 leaves one popup that reads 99.
    queue()->throwNetworkError(0);
    EXPECT_EQ(popupCount(), 0);
    queue()->throwNetworkError(500);
    queue()->throwNetworkError(99);
    EXPECT_EQ(popupCount(), 1);
    EXPECT_EQ(popupText(), "Error 99");
}

TEST_F(SendActionManagerTest, TheReadTimeOutFailsAPostThatGetsNoAnswer) {
    LocalGameServer& server = startServer(neverAnswer);
    // No retries and one second for connecting and for reading, so the first silence already makes
    // the queue give up.
    queue()->setData(0, 1, 1);
    queueHarvest("p1");
    queue()->sendAction();
    EXPECT_EQ(eng::HttpClient::getInstance()->getTimeoutForConnect(), 1);
    EXPECT_EQ(eng::HttpClient::getInstance()->getTimeoutForRead(), 1);
    deliver();

    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(popupText(), "Error 99");
    EXPECT_EQ(queue()->getStatus(), SendActionManager::FAILED);
}

TEST_F(SendActionManagerTest, AnItemUnansweredFor120SecondsRaisesError99EveryFrame) {
    // The limit has to hold for both kinds of item, a batch posted by HTTP and a command published
    // to the broker.
    for (ActionBatch::Kind kind : {ActionBatch::HTTP_ACTIONS, ActionBatch::MQTT_COMMAND}) {
        SCOPED_TRACE(kind);
        nettest::RecordingMqtt mqtt;
        LocalGameServer& server = startServer(neverAnswer);
        if (kind == ActionBatch::HTTP_ACTIONS) {
            queueHarvest("p1");
        } else {
            queue()->pushMQTTCommand("private/command/u1/server/request", "{}");
        }
        queue()->sendAction();
        if (kind == ActionBatch::HTTP_ACTIONS) {
            // The post leaves on another thread. Without this wait the request count checked below
            // could still be 0.
            ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
        }

        // 119 seconds stay under the limit, and one more reaches exactly 120 and raises the error.
        // The short frame after that raises it again, which makes two log entries.
        queue()->update(119.0f);
        EXPECT_EQ(popupCount(), 0);
        farmtest::LogCapture log;
        queue()->update(1.0f);
        EXPECT_EQ(popupText(), "Error 99");
        queue()->update(1.0f / 60.0f);
        EXPECT_EQ(log.count("Action error , code : 99"), 2u);
        // One transmission in all, whichever way it went. Passing the limit reports an error but
        // neither sends the item again nor takes it out of flight.
        EXPECT_EQ(server.requestCount() + mqtt.published.size(), 1u);
        EXPECT_EQ(queue()->getStatus(), SendActionManager::IN_FLIGHT);

        queue()->reset();
        ErrorPopup::findOpen()->removeFromParent();
    }
}

TEST_F(SendActionManagerTest, ABrokerCommandHoldsTheQueueUntilItsAnswer) {
    nettest::RecordingMqtt mqtt;
    LocalGameServer& server = startServer(answerEveryAction);
    queue()->pushMQTTCommand("private/command/u1/server/request",
                             R"({"type":"collect-transaction"})");
    queueHarvest("p1");
    step();
    ASSERT_EQ(mqtt.published.size(), 1u);
    EXPECT_EQ(mqtt.published[0].topic, "private/command/u1/server/request");
    EXPECT_EQ(mqtt.published[0].message, R"({"type":"collect-transaction"})");
    EXPECT_EQ(mqtt.published[0].qos, 2);

    // Two more intervals bring neither a second publication of the command nor the batch that
    // waits behind it.
    step();
    step();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(mqtt.published.size(), 1u);
    EXPECT_FALSE(queue()->isHandleAllActionBatch());

    // The answer only frees the queue; the harvest batch goes out with the next step.
    queue()->onMQTTResponse(0);
    EXPECT_EQ(server.requestCount(), 0u);
    step();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(SendActionManagerTest, ABrokerErrorAnswerFailsTheQueue) {
    nettest::RecordingMqtt mqtt;
    LocalGameServer& server = startServer(answerEveryAction);
    queue()->pushMQTTCommand("private/command/u1/server/request", "{}");
    queueHarvest("p1");
    step();
    // An error from the broker stops the queue at once, without a retry, and removes the refused
    // command. Only the harvest batch behind it is kept.
    queue()->onMQTTResponse(409);

    EXPECT_EQ(popupText(), "Error 409");
    EXPECT_EQ(queue()->getStatus(), SendActionManager::FAILED);
    step();
    EXPECT_EQ(queue()->getQueueLength(), 1u);  // the batch behind the refused command
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(queue()->isHandleAllActionBatch());

    // Posts the kept batch itself, so deliver() is enough here and no step is needed.
    queue()->retryKeptBatches();
    deliver();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(mqtt.published.size(), 1u);  // the refused command is not sent again
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

// What a reconnect does (a retry after its login) and what the bundle does
// when the retry failed once more: the kept batches go again under their
// own uids, in order, each posted once more per retry; a broker command
// waiting behind them is dropped.
TEST_F(SendActionManagerTest, AQueueThatGaveUpKeepsItsBatchesUntilTheyArePostedAgain) {
    for (bool byBundle : {false, true}) {
        SCOPED_TRACE(byBundle ? "the bundle" : "a retry");
        farmtest::LogCapture log;
        nettest::RecordingMqtt mqtt;
        // Atomic because the test changes it while the handler reads it on a server thread.
        std::atomic<bool> serverUp{false};
        LocalGameServer& server = startServer([&](const ServerRequest& request, size_t index) {
            return serverUp ? answerEveryAction(request, index) : alwaysFail(request, index);
        });
        // One retry allowed, so the two steps below make two posts of p1 and the queue gives up.
        queue()->setData(1, 5, 5);
        queueHarvest("p1");
        step();
        step();
        ASSERT_EQ(queue()->getStatus(), SendActionManager::FAILED);
        // Work added after the failure is kept but not sent, which gives three entries: p1, p2 and
        // the broker command.
        queueHarvest("p2");
        queue()->pushMQTTCommand("private/command/u1/server/request", "{}");
        step();
        EXPECT_EQ(server.requestCount(), 2u);
        EXPECT_EQ(queue()->getQueueLength(), 3u);

        serverUp = true;
        if (byBundle) {
            // Setting the data again ends the failed state but leaves the posting to the next
            // step, while retryKeptBatches() in the other branch posts by itself. After either
            // branch the server has seen three requests.
            queue()->setData(1, 5, 5);
            deliver();
            EXPECT_EQ(server.requestCount(), 2u) << "the bundle posts nothing itself";
            step();
        } else {
            queue()->retryKeptBatches();
            deliver();
        }
        EXPECT_EQ(server.requestCount(), 3u);
        step();

        const std::vector<ServerRequest> posts = server.received();
        // Posts 0 and 1 are the failed attempts at p1, post 2 is its repeat and post 3 is p2.
        ASSERT_EQ(posts.size(), 4u);
        EXPECT_EQ(posts[2].body, posts[0].body);
        EXPECT_NE(posts[3].body.find("\"p2\""), std::string::npos);
        EXPECT_TRUE(queue()->isHandleAllActionBatch());
        EXPECT_TRUE(mqtt.published.empty());
        EXPECT_TRUE(log.contains("1 broker commands dropped with the queue that gave up"));
        // The later success does not close the popup, so it is removed before the next pass.
        ErrorPopup::findOpen()->removeFromParent();
    }
}

// A batch still in flight when the player reconnects waits for its own
// answer: posted a second time, its first answer would be ignored and the
// server would be asked twice.
TEST_F(SendActionManagerTest, ARetryOrABundleLeavesABatchInFlightAlone) {
    // The handler waits on this future, which holds p1 in flight until the test sets the value.
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    LocalGameServer& server = startServer([&](const ServerRequest& request, size_t index) {
        answered.wait();
        return answerEveryAction(request, index);
    });
    queueHarvest("p1");
    queue()->sendAction();
    // The result is kept and asserted only after set_value(), so a failed wait cannot end the test
    // while the handler is still blocked.
    const bool arrived = server.waitForRequests(1, std::chrono::seconds(10));
    queue()->retryKeptBatches();
    queue()->setData(3, 5, 5);
    // Two full intervals give a second post every chance to go out before the first one is
    // answered.
    queue()->update(SendActionManager::kStepInterval);
    queue()->update(SendActionManager::kStepInterval);
    answer.set_value();
    ASSERT_TRUE(arrived);
    deliver();
    step();

    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(SendActionManagerTest, AStrayBrokerAnswerLeavesActionBatchesAlone) {
    LocalGameServer& server = startServer([](const ServerRequest& request, size_t index) {
        // The first post fails on purpose. If a stray broker answer had marked p1 as delivered,
        // there would be no second post to count.
        return index == 0 ? ServerReply::answer(500, "") : answerEveryAction(request, index);
    });
    queue()->onMQTTResponse(0);  // nothing queued
    queueHarvest("p1");
    queue()->onMQTTResponse(0);  // a batch waits, none in flight
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    queue()->sendAction();
    queue()->onMQTTResponse(0);  // a batch in flight
    EXPECT_EQ(queue()->getQueueLength(), 1u);
    EXPECT_EQ(queue()->getStatus(), SendActionManager::IN_FLIGHT);

    deliver();  // its own failure: posted again
    step();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

TEST_F(SendActionManagerTest, AnAnswerToADroppedBatchDoesNotDeliverTheNextOne) {
    LocalGameServer& server = startServer([](const ServerRequest& request, size_t index) {
        // Index 1 is the first post of pB, so pA succeeds and pB fails once.
        return index == 1 ? ServerReply::answer(500, "") : answerEveryAction(request, index);
    });
    queueHarvest("pA");
    queue()->sendAction();
    ASSERT_TRUE(waitUntilIdle());  // A answered 200, not delivered yet
    queue()->reset();              // a start from nothing forgets A
    queueHarvest("pB");
    queue()->sendAction();
    // If the late 200 for A were taken for the item now in flight, B would leave the queue and its
    // own 500 would go unnoticed. Each answer has to be matched to the batch it was sent for.
    deliver();  // A's 200, then B's 500

    EXPECT_EQ(queue()->getQueueLength(), 1u);
    step();
    const std::vector<ServerRequest> posts = server.received();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].body, posts[1].body);
    EXPECT_NE(posts[2].body.find("\"pB\""), std::string::npos);
    EXPECT_TRUE(queue()->isHandleAllActionBatch());
}

// A server that applies each batch uid once and fails every other request,
// either before applying it or after (the answer is lost on the way back).
class FlakyServer {
public:
    explicit FlakyServer(bool applyBeforeFailing) : _applyBeforeFailing(applyBeforeFailing) {}

    ServerReply handle(const ServerRequest& request, size_t index) {
        const PostedBatch batch = nettest::parsePostedBatch(request.body);
        // Requests 0, 2, 4 and so on fail, so with one batch in flight at a time the first post of
        // each fails and its repeat succeeds.
        const bool fail = index % 2 == 0;
        if (!batch.valid) return ServerReply::answer(400, "{}");
        if (fail && !_applyBeforeFailing) return ServerReply::answer(500, "{}");
        // The handler runs on a server thread while the test reads the results through applied()
        // and batches().
        std::lock_guard<std::mutex> lock(_mutex);
        // insert() reports false for a uid seen before, so the repeat after a lost answer is
        // acknowledged without being applied again.
        if (_appliedUids.insert(batch.uid).second) {
            for (const std::string& parameters : batch.actionParameters) {
                // The parameters of an action arrive as JSON text inside the batch, so each needs
                // a parse of its own.
                rapidjson::Document document;
                document.Parse(parameters.c_str());
                _applied.push_back(document["production_id"].GetString());
            }
        }
        return fail ? ServerReply::answer(500, "{}")
                    : ServerReply::answer(200, nettest::answerAllActions(batch));
    }
    std::vector<std::string> applied() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _applied;
    }
    size_t batches() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _appliedUids.size();
    }

private:
    const bool _applyBeforeFailing;
    mutable std::mutex _mutex;
    std::set<std::string> _appliedUids;
    std::vector<std::string> _applied;
};

TEST_F(SendActionManagerTest, NoActionIsLostOrAppliedTwiceWhenEveryOtherRequestFails) {
    constexpr int kActions = 30;
    constexpr float kFrame = 0.5f;
    for (bool applyBeforeFailing : {false, true}) {
        SCOPED_TRACE(applyBeforeFailing ? "answers lost" : "requests refused");
        FlakyServer flaky(applyBeforeFailing);
        LocalGameServer& server = startServer([&](const ServerRequest& request, size_t index) {
            return flaky.handle(request, index);
        });
        std::vector<std::string> written;
        // One action is written on each even frame, which is one per second, so the 30th comes at
        // frame 58. The other frames leave time for retries, and 400 frames of 0.5 s cap the run
        // at 200 simulated seconds.
        for (int frame = 0; frame < 400; ++frame) {
            if (written.size() < kActions && frame % 2 == 0) {
                written.push_back("p" + std::to_string(written.size()));
                actions()->insertHarvestAction(written.back(), "u1-productionbuilding-farm.1",
                                               "crop-01");
            }
            // There is no explicit push in this test: the writer's own update has to turn the
            // waiting actions into batches for the queue.
            actions()->update(kFrame);
            queue()->update(kFrame);
            deliver();
            // All three conditions are needed, since an empty queue alone may only mean that
            // actions are still unwritten or still in the writer's open batch.
            if (written.size() == kActions && actions()->getGeneralBatch().getSize() == 0 &&
                queue()->isHandleAllActionBatch()) {
                break;
            }
        }
        // Compares order as well as content, so a lost, repeated or overtaken action fails here.
        EXPECT_EQ(flaky.applied(), written);
        // Each batch takes one failed and one successful post, which makes exactly two requests
        // per uid.
        EXPECT_EQ(server.requestCount(), 2 * flaky.batches());
        // With a single batch the order across batches would not be tested.
        EXPECT_GT(flaky.batches(), 1u);
        EXPECT_EQ(popupCount(), 0);
    }
}

}  // namespace
