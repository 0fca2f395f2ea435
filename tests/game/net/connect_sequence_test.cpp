/*
 * Drives the connect state machine frame by frame, as a loading screen would, against a scripted
 * local server. The tests check the events told to the callback, whether the machine rests, and
 * the paths the server saw. Replies are scripted and the server started before a run begins;
 * framesUntilDone() then steps the run to its end.
 */
#include "game/net/connect_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/net/connect_states.h"
#include "tests/game/net/connect_fixture.h"

namespace {

using nettest::ServerReply;
using ::testing::ElementsAre;

class ConnectSequenceTest : public nettest::ConnectTest {
protected:
    // Loading frames (answers delivered, the queue, then the machine) until
    // the run is done or has failed; the frames run, 0 when neither came.
    int framesUntilDone(int maxFrames = 60) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            deliver();
            moveActionQueue(1.0f / 60.0f);
            const bool done = advanceConnectMachine(1.0f / 60.0f);
            // An error ends the loop as well, so a positive result does not mean success; the
            // tests look at the events or the resting state for that.
            if (done || currentState() == ErrorState::getInstance()) return frame;
        }
        return 0;
    }
};

TEST_F(ConnectSequenceTest, TheStartUpRunTellsItsOwnCallbackAndRestsOnceLoaded) {
    startScriptedServer();
    // With the callback cleared first, finding it set afterwards shows that the start-up call
    // installs it.
    connect()->setConnectServerCallback(nullptr);
    startConnectStartUp(&callback);
    EXPECT_EQ(connect()->getConnectServerCallback(), &callback);
    EXPECT_FALSE(isConnectMachineResting());

    ASSERT_GT(framesUntilDone(), 0);
    EXPECT_TRUE(isConnectMachineResting());
    EXPECT_THAT(callback.events, ElementsAre("register", "finish"));
    ASSERT_FALSE(seenPaths().empty());
    EXPECT_NE(seenPaths().front().find("/static-data/game-parameter/"), std::string::npos);
}

TEST_F(ConnectSequenceTest, AFailedRunNeverCountsAsDone) {
    // Ten replies outlast the first request and its three retries, so the run cannot meet a good
    // answer before it gives up.
    script.queueReplies(ConnectServerManager::GAME_PARAMETER, 10,
                        ServerReply::answer(500, R"({"state":{"code":500}})"));
    startScriptedServer();
    startConnectStartUp(&callback);

    ASSERT_GT(framesUntilDone(), 0);
    EXPECT_THAT(callback.events, ElementsAre("error 0"));
    // The loading screens keep polling under the error popup: the data
    // must never turn complete.
    for (int frame = 0; frame < 30; ++frame) {
        deliver();
        moveActionQueue(1.0f / 60.0f);
        EXPECT_FALSE(advanceConnectMachine(1.0f / 60.0f));
    }
}

TEST_F(ConnectSequenceTest, AVisitRunKeepsTheCallbackAlreadyGiven) {
    startScriptedServer();
    startConnectStartUp(&callback);
    ASSERT_GT(framesUntilDone(), 0);
    callback.events.clear();

    connect()->setNPCUserId("npc_randy");
    // This call takes no callback, so the one found below can only be left from the start-up run.
    startConnectRun(GetNPCWorldBundleDataState::getInstance());
    EXPECT_FALSE(isConnectMachineResting());
    ASSERT_GT(framesUntilDone(), 0);
    EXPECT_EQ(connect()->getConnectServerCallback(), &callback);
    EXPECT_TRUE(isConnectMachineResting());
    EXPECT_NE(seenPaths().back().find("npc_randy"), std::string::npos) << seenPaths().back();
}

}  // namespace
