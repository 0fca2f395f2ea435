/*
 * Tests the client's queueing, completion and settings without a network: a RecordingHttpTransport
 * stands in for the transfer, supplies scripted replies and keeps a record of the requests it was
 * given. Tests send through the client as usual and then pump the main-thread queue. Where the
 * moment of the callback matters, waitUntilIdle comes first and an explicit drain second, which
 * separates the finished transfer from its completion.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/http/recording_http_transport.h"
#include "http_client_fixture.h"
#include "tests/support/log_capture.h"

namespace httptest {
namespace {

using Type = eng::HttpRequest::Type;
using std::chrono::milliseconds;

class ScriptedHttpClientTest : public HttpClientTest {
protected:
    // Runs after the fixture's members are constructed, so transport is already set, and before a
    // test can send anything. The pointer is shared so that the test can script replies and read
    // the record while the client uses the same object.
    void SetUp() override { client()->setTransport(transport); }

    std::shared_ptr<eng::RecordingHttpTransport> transport =
        std::make_shared<eng::RecordingHttpTransport>();
};

TEST_F(ScriptedHttpClientTest, CompletionRunsOnlyFromTheQueueAndExactlyOnce) {
    transport->pushReply(200, "ok");
    send("http://server/a", 0);
    EXPECT_TRUE(completions.empty()) << "ran inside send()";

    // Once idle, the transfer is over but its completion is still waiting in the queue, so a
    // callback run anywhere else would be seen by the next check.
    ASSERT_TRUE(client()->waitUntilIdle(milliseconds(5000)));
    EXPECT_TRUE(completions.empty()) << "ran without a queue drain";

    eng::MainThreadQueue::getInstance()->drain();
    // The second drain must find nothing left to run.
    eng::MainThreadQueue::getInstance()->drain();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
}

TEST_F(ScriptedHttpClientTest, RequestIsRetainedUntilItsCompletionHasRun) {
    transport->pushReply(200, "");
    eng::HttpRequest* request = eng::HttpRequest::create();
    // The baseline just after creation. Later counts are compared with it, so the test does not
    // depend on how many references a new request starts with.
    const unsigned int pooled = request->getReferenceCount();
    unsigned int during = 0;
    bool done = false;
    request->setUrl("http://server/a");
    request->setResponseCallback([&](eng::HttpClient*, eng::HttpResponse* response) {
        // Read inside the callback, since a release made just before the call would not be visible
        // afterwards.
        during = response->getHttpRequest()->getReferenceCount();
        done = true;
    });
    client()->send(request);
    // No race here: the completion cannot run until this thread drains the queue, so the client's
    // reference is still held.
    EXPECT_GT(request->getReferenceCount(), pooled);

    ASSERT_TRUE(client()->waitUntilIdle(milliseconds(5000)));
    eng::MainThreadQueue::getInstance()->drain();
    ASSERT_TRUE(done);
    EXPECT_GT(during, pooled);
    // Back at the baseline, so the client's reference was neither leaked nor released twice.
    EXPECT_EQ(request->getReferenceCount(), pooled);
}

TEST_F(ScriptedHttpClientTest, RecordsTheTimeOutsInForceWhenEachRequestWasSent) {
    // No reply is scripted in this test, so these requests complete as failures. That is enough
    // for drainUntil, which counts completions of either kind.
    send("http://server/default", 0);
    client()->setTimeoutForConnect(20);
    client()->setTimeoutForRead(20);
    send("http://server/action", 1, Type::POST, "d={}");
    // Changing them afterwards leaves requests already sent alone.
    client()->setTimeoutForConnect(5);
    // Differs from the connect value, so mixing up the two settings would be noticed.
    client()->setTimeoutForRead(7);
    send("http://server/later", 2);
    ASSERT_TRUE(drainUntil(3));

    auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].connectTimeout, eng::HttpClient::kDefaultConnectTimeout);
    EXPECT_EQ(requests[0].readTimeout, eng::HttpClient::kDefaultReadTimeout);
    EXPECT_EQ(requests[1].connectTimeout, 20);
    EXPECT_EQ(requests[1].readTimeout, 20);
    EXPECT_EQ(requests[2].connectTimeout, 5);
    EXPECT_EQ(requests[2].readTimeout, 7);
}

TEST_F(ScriptedHttpClientTest, RefusesTimeOutsThatWouldMeanNoLimit) {
    farmtest::LogCapture log;
    client()->setTimeoutForConnect(20);
    client()->setTimeoutForRead(25);
    for (int bad : {0, -1}) {
        client()->setTimeoutForConnect(bad);
        client()->setTimeoutForRead(bad);
    }
    // The values kept are the last good ones, 20 and 25, not the defaults.
    EXPECT_EQ(client()->getTimeoutForConnect(), 20);
    EXPECT_EQ(client()->getTimeoutForRead(), 25);
    EXPECT_EQ(log.count("HttpClient: connect time-out -1 s refused, keeping 20 s"), 1u);
    EXPECT_EQ(log.count("HttpClient: read time-out 0 s refused, keeping 25 s"), 1u);
}

TEST_F(ScriptedHttpClientTest, AnswersFromTheQueueThenTheResponderAndRecordsEachRequest) {
    farmtest::LogCapture log;
    // The explicit length keeps the embedded zero byte; built from the bare literal, the string
    // would end after "a".
    transport->pushReply(200, std::string("a\0b", 3));
    transport->pushFailure("connection reset");
    send("http://server/first", 10, Type::POST, std::string("d=\"x\"\0y", 7));
    send("http://server/second", 11);
    ASSERT_TRUE(drainUntil(2));

    // Each step waits for its completions before the responder changes; a request still under way
    // could otherwise be answered by the wrong source.
    transport->setResponder([](const eng::RecordedHttpRequest& request) {
        return eng::ScriptedHttpReply::answer(201, request.url);
    });
    send("http://server/third", 12);
    ASSERT_TRUE(drainUntil(3));

    // With the queue used up and no responder, a request fails with a fixed error instead of
    // waiting for a reply.
    transport->setResponder(nullptr);
    send("http://server/fourth", 13);
    ASSERT_TRUE(drainUntil(4));

    struct Expected {
        bool succeed;
        long code;
        std::string body;
        std::string error;
    };
    const Expected expected[] = {{true, 200, std::string("a\0b", 3), ""},
                                 {false, 0, "", "connection reset"},
                                 {true, 201, "http://server/third", ""},
                                 {false, 0, "", "no scripted reply"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(completions[i].succeed, expected[i].succeed);
        EXPECT_EQ(completions[i].code, expected[i].code);
        EXPECT_EQ(completions[i].body, expected[i].body);
        EXPECT_EQ(completions[i].error, expected[i].error);
        // Tags 10 to 13 were given in sending order, so this checks the order of completion too.
        EXPECT_EQ(completions[i].tag, 10 + static_cast<int>(i));
    }
    EXPECT_EQ(log.count("HttpClient: request tag 11 failed: connection reset"), 1u);

    auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].type, Type::POST);
    EXPECT_EQ(requests[0].url, "http://server/first");
    EXPECT_EQ(requests[0].body, std::string("d=\"x\"\0y", 7));
    EXPECT_EQ(requests[0].tag, 10);
    EXPECT_EQ(requests[1].type, Type::GET);
    EXPECT_EQ(requests[1].body, "");
}

}  // namespace
}  // namespace httptest
