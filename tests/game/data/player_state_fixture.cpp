/*
 * Points the global HTTP client, server address and account at test values on construction and
 * puts them back on destruction. The destructor delivers outstanding requests first, so that their
 * completions still run against the recording transport and the test's account.
 */
#include "tests/game/data/player_state_fixture.h"

#include <gtest/gtest.h>

#include "game/data/static/game_globals.h"
#include "game/net/server_link_settings.h"

namespace farmtest {

HttpSandbox::HttpSandbox() : _previousDomain(serverDomain), _previousAccount(account_user_id) {
    serverDomain = "http://127.0.0.1:9/";
    account_user_id = "me";
    eng::HttpClient::getInstance()->setTransport(_transport);
}

HttpSandbox::~HttpSandbox() {
    deliver();
    eng::HttpClient::getInstance()->setTransport(nullptr);
    serverDomain = _previousDomain;
    account_user_id = _previousAccount;
    eng::AutoreleasePool::getInstance()->drain();
}

void HttpSandbox::deliver() {
    EXPECT_TRUE(eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(5)));
    eng::MainThreadQueue::getInstance()->drain();
}

}  // namespace farmtest
