/*
 * Runs the HTTP client against real loopback sockets, so status, body, headers, size limit,
 * time-outs and shutdown are checked through an actual transfer. A typical test starts a
 * LocalHttpServer, sends through the fixture and then pumps the main-thread queue with drainUntil,
 * since the fixture's callback records a completion only when that queue is drained. What the
 * client reported is then read from completions, and what went over the wire from the server's
 * received().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/http/http_client.h"
#include "http_client_fixture.h"
#include "local_http_server.h"
#include "tests/support/log_capture.h"

namespace httptest {
namespace {

using Type = eng::HttpRequest::Type;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST_F(HttpClientTest, GetDeliversStatusCodeAndBodyForAnyAnswer) {
    struct Case {
        int code;
        std::string body;
    };
    const Case cases[] = {{200, "{\"state\":{\"timestamp\":\"x\"}}"}, {404, "missing"}, {500, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The vector outlives a pass of the loop. Without the clear, drainUntil(1) would return at
        // once on the previous case's completion.
        completions.clear();
        LocalHttpServer server(c.code, c.body);
        send(server.url("/static-data/game-parameter/1"), 3);
        ASSERT_TRUE(drainUntil(1));
        ASSERT_EQ(completions.size(), 1u);
        // Success means that an answer arrived, whatever its status: 404 and 500 count as well.
        EXPECT_TRUE(completions[0].succeed);
        EXPECT_EQ(completions[0].code, c.code);
        EXPECT_EQ(completions[0].body, c.body);
        EXPECT_EQ(completions[0].tag, 3);
        EXPECT_EQ(completions[0].client, client());
        ASSERT_EQ(server.received().size(), 1u);
        EXPECT_EQ(server.received()[0].requestLine, "GET /static-data/game-parameter/1 HTTP/1.1");
    }
}

// An answer over the size limit fails its request, whether its length is
// declared or it streams without end, and nothing of it is handed on.
TEST_F(HttpClientTest, AnAnswerOverTheSizeLimitFailsTheRequest) {
    // The limit is inclusive: a body of 1000 bytes passes and one of 1001 fails. The checks by
    // index below also rely on completions arriving in the order of sending.
    client()->setMaxResponseBytes(1000);
    LocalHttpServer fits(200, std::string(1000, 'a'));
    LocalHttpServer declared(200, std::string(1001, 'a'));
    std::unique_ptr<LocalHttpServer> endless = LocalHttpServer::endless();
    send(fits.url("/fits"), 1);
    send(declared.url("/declared"), 2);
    send(endless->url("/endless"), 3);
    ASSERT_TRUE(drainUntil(3));
    EXPECT_TRUE(completions[0].succeed);
    EXPECT_EQ(completions[0].body.size(), 1000u);
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(completions[i].tag);
        EXPECT_FALSE(completions[i].succeed);
        EXPECT_EQ(completions[i].code, 0);
        EXPECT_TRUE(completions[i].body.empty());
        EXPECT_EQ(completions[i].error, "answer larger than 1000 bytes");
    }
}

TEST_F(HttpClientTest, TheDefaultSizeLimitIsSixteenMebibytes) {
    EXPECT_EQ(client()->getMaxResponseBytes(), 16u * 1024 * 1024);
    // Zero is not taken as "no limit"; the value in force stays.
    client()->setMaxResponseBytes(0);
    EXPECT_EQ(client()->getMaxResponseBytes(), 16u * 1024 * 1024);
}

TEST_F(HttpClientTest, PostSendsTheBodyByteExactWithoutWaitingForContinue) {
    // Over a megabyte, where the network library would otherwise ask for "100 Continue".
    std::string body = "d={\"data\":{\"user_id\":\"u1\",\"note\":\"a \\\"quoted\\\" &=+% word\"}}";
    // A control byte, a byte above 0x7f and DEL would show up any escaping or text conversion on
    // the way.
    body += '\x01';
    body += '\xe9';
    body += '\x7f';
    body += std::string(1100000, 'z');
    LocalHttpServer server(200, "{\"data\":[]}");

    send(server.url("/action/1?u=u1&o=0"), 0, Type::POST, body);
    ASSERT_TRUE(drainUntil(1));

    ASSERT_EQ(server.received().size(), 1u);
    // Copied, because received() returns a temporary vector and a reference into it would dangle.
    const ReceivedRequest got = server.received()[0];
    EXPECT_EQ(got.requestLine, "POST /action/1?u=u1&o=0 HTTP/1.1");
    EXPECT_EQ(got.body, body);
    EXPECT_EQ(got.headers.find("Expect:"), std::string::npos) << got.headers;
    EXPECT_EQ(completions[0].code, 200);
}

TEST_F(HttpClientTest, SendsExtraHeaders) {
    LocalHttpServer server(200, "");
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(server.url("/"));
    request->setHeaders({"X-Farm-Test: yes"});
    client()->send(request);
    // This request is built by hand without a response callback, so completions stays empty and
    // the test has to wait on the server instead of drainUntil.
    ASSERT_TRUE(server.waitForRequests(1, milliseconds(5000)));
    EXPECT_NE(server.received()[0].headers.find("X-Farm-Test: yes"), std::string::npos);
}

TEST_F(HttpClientTest, RefusedConnectionCompletesOnceAsFailureOnTheMainThread) {
    farmtest::LogCapture log;
    std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) +
                      "/action/1?u=u1&y=secret-login-token";
    send(url, 4, Type::POST, "d={}");
    ASSERT_TRUE(drainUntil(1));
    // drainUntil returns as soon as one completion is there; the further drains give a second one
    // the chance to show itself.
    for (int frame = 0; frame < 5; ++frame) eng::MainThreadQueue::getInstance()->drain();

    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].succeed);
    EXPECT_EQ(completions[0].code, 0);
    EXPECT_FALSE(completions[0].error.empty());
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
    EXPECT_EQ(log.count("HttpClient: request tag 4 failed: "), 1u);
    // The query string carries the token, so the failure line may name the request by its tag but
    // must not print the URL.
    EXPECT_FALSE(log.contains("secret-login-token"));
}

TEST_F(HttpClientTest, ReadTimeOutAgainstASilentServerCompletesAsFailure) {
    auto server = LocalHttpServer::silent();
    client()->setTimeoutForRead(1);
    auto start = steady_clock::now();
    send(server->url("/user/1/user-id/u1"), 1);
    ASSERT_TRUE(drainUntil(1));

    // With a zero wait this is a plain check that the request had already arrived, which makes the
    // failure one of reading, not of connecting.
    EXPECT_TRUE(server->waitForRequests(1, milliseconds(0)));
    EXPECT_FALSE(completions[0].succeed);
    EXPECT_EQ(completions[0].code, 0);
    EXPECT_EQ(completions[0].body, "");
    // Five seconds is below the server's own ten-second deadline, so the transfer was ended by the
    // client's time-out and not by the server closing the connection.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, ShutdownAbortsAHungTransferAndFailsTheQueuedOnes) {
    auto server = LocalHttpServer::silent();
    send(server->url("/hangs"), 1);
    send(server->url("/queued"), 2);
    // Makes sure the first transfer is really hanging before the shutdown; otherwise both requests
    // might still be waiting their turn.
    ASSERT_TRUE(server->waitForRequests(1, milliseconds(5000)));

    auto start = steady_clock::now();
    eng::HttpClient::destroyInstance();
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3));

    ASSERT_TRUE(drainUntil(2));
    ASSERT_EQ(completions.size(), 2u);
    for (const Completion& c : completions) {
        SCOPED_TRACE(c.tag);
        EXPECT_FALSE(c.succeed);
        // The completions run after the client was destroyed, so the callback gets null and must
        // not use its client argument unchecked.
        EXPECT_EQ(c.client, nullptr);
    }
    EXPECT_EQ(completions[0].tag, 1);
    EXPECT_EQ(completions[1].tag, 2);
    EXPECT_EQ(server->received().size(), 1u);
}

}  // namespace
}  // namespace httptest
