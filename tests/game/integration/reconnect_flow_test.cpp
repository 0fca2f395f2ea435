#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/http/curl_http_transport.h"
#include "engine/http/http_client.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "game/app/error_popup.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/device_key.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "tests/game/integration/game_run_fixture.h"
#include "tests/server/game_client.h"

namespace {

// The real network, which runs `strike` once, on the next action post, after
// the server has answered it: the answer is then lost, as when the server
// dies between applying a batch and replying.
class StrikeAfterPostTransport : public eng::HttpTransport {
public:
    explicit StrikeAfterPostTransport(std::function<void()> strike) : _strike(std::move(strike)) {}

    void perform(const eng::HttpRequest& request, int connectTimeout, int readTimeout,
                 eng::HttpResponse* response) override {
        _network.perform(request, connectTimeout, readTimeout, response);
        const bool actionPost = request.getUrl().find("/action/") != std::string::npos;
        if (!actionPost || !response->isSucceed() || !_armed.exchange(false)) return;
        _strike();
        response->setSucceed(false);
        response->setResponseCode(0);
        response->setResponseData({});
        response->setErrorBuffer("the server died before its answer arrived");
    }
    void arm() { _armed = true; }

private:
    eng::CurlHttpTransport _network;
    std::function<void()> _strike;
    std::atomic<bool> _armed{false};
};

UserDataManager* users() { return UserDataManager::getInstance(); }

// The game through the error popup, against the development server.
class ReconnectFlowTest : public logintest::GameRunTest {
protected:
    static bool queueGaveUp() {
        return ErrorPopup::findOpen() &&
               SendActionManager::getInstance()->getStatus() == SendActionManager::FAILED;
    }
    bool pressReconnect() {
        eng::ui::Button* button = ErrorPopup::findOpen()->getReconnectButton();
        if (!button) return false;
        const eng::Size size = button->getContentSize();
        const eng::Vec2 centre =
            button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        press(centre);
        runUntil([] { return false; }, 0.05);
        release(centre);
        return loadingLeadsToTheFarm();
    }
    int serverExp() {
        servertest::TestClient client(harness().httpPort());
        const servertest::Reply user =
            client.get("/user/1/user-id/" + account_user_id, DeviceKey::get());
        return user.doc ? std::atoi(user.data()["user"]["exp"].GetString()) : -1;
    }
};

// The server dies while a painted part's point is on its way: either it
// applied the batch and died before answering, or the post finds it dead.
// The queue gives up with the popup; the server comes back on its port; the
// player presses reconnect. The batch goes again under its uid before the
// bundle, so the farm rebuilt from the bundle has the point, once, and a
// fresh login agrees.
TEST_F(ReconnectFlowTest, AnActionUnansweredWhenTheServerDiedIsAppliedOnceAfterTheReconnect) {
    for (bool serverTookIt : {true, false}) {
        SCOPED_TRACE(serverTookIt ? "applied, answer lost" : "never reached the server");
        useNewPlayer();
        auto network = std::make_shared<StrikeAfterPostTransport>([] { harness().killServer(); });
        eng::HttpClient::getInstance()->setTransport(network);
        ASSERT_TRUE(startGame());
        const int exp = users()->getUserExp(UserDataManager::PLAYER);

        users()->addExp(UserDataManager::PLAYER, 1);
        ServerActionManager::getInstance()->insertPaintAction(1);
        if (serverTookIt) {
            network->arm();
        } else {
            harness().killServer();
        }
        ServerActionManager::getInstance()->pushGeneralAction();
        ASSERT_TRUE(runUntil(queueGaveUp, 30.0));
        EXPECT_EQ(ErrorPopup::findOpen()->getErrorText(), "Error 99");
        EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 1u);

        ASSERT_TRUE(harness().restartServerOnSamePort()) << harness().error();
        ASSERT_TRUE(pressReconnect());
        EXPECT_TRUE(SendActionManager::getInstance()->isHandleAllActionBatch());
        EXPECT_EQ(users()->getUserExp(UserDataManager::PLAYER), exp + 1);
        EXPECT_EQ(serverExp(), exp + 1);

        ASSERT_TRUE(startGame());
        EXPECT_EQ(users()->getUserExp(UserDataManager::PLAYER), exp + 1);
        eng::HttpClient::getInstance()->setTransport(nullptr);
    }
}

}  // namespace
