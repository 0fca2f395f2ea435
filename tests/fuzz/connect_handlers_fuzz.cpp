// libFuzzer target over the HTTP answers the client reads: the user data
// and the three kinds of world bundle of the login, the answer to an action
// post and the advert poll's answer. The first byte of an input chooses the
// reader ('0' user data, '1' own bundle, '2' a friend's, '3' the built-in
// character's, '4' an action post's answer, '5' the advert poll's, modulo 6);
// the rest is the body.
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/app/floor_wiring.h"
#include "game/data/static/game_globals.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_data_request_manager.h"
#include "game/net/user_data_handler.h"

namespace {

std::string settingsDir;
// Answers every request with the body under test.
std::shared_ptr<eng::RecordingHttpTransport> network;

class IgnoredAdverts : public ServerDataRequestResponseHandler {
public:
    void onResponse(const rapidjson::Value&) override {}
};
IgnoredAdverts adverts;

void removeSettingsDir() {
    std::error_code ignored;
    std::filesystem::remove_all(settingsDir, ignored);
}

// The floors wired as in the game, so the records reach the world; quiet
// logs (every skipped member logs a line) and stored settings in a folder
// of this run's own.
bool setUp() {
    wireFloors();
    eng::setLogSink([](const std::string&) {});
    char pattern[] = "/tmp/farm-fuzz-XXXXXX";
    if (mkdtemp(pattern)) {
        settingsDir = std::string(pattern) + "/";
        eng::FileUtils::getInstance()->setWritablePath(settingsDir);
        eng::UserDefault::getInstance()->reload();
        atexit(removeSettingsDir);
    }
    account_user_id = "1KMPBTOyJ6-9QICbar8ypP";
    network = std::make_shared<eng::RecordingHttpTransport>();
    eng::HttpClient::getInstance()->setTransport(network);
    ServerDataRequestManager::getInstance()->setRequestAdvertisementDataHandler(&adverts);
    return true;
}

// Sends through the scripted network, which answers with body, and runs the
// completion as the frame loop would.
template <typename Send>
void answerWith(const std::string& body, Send send) {
    network->clearRequests();
    network->pushReply(200, body);
    send();
    eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(10));
    eng::MainThreadQueue::getInstance()->drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const char* body = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    switch (data[0] % 6) {
        case 0:
            UserDataHandler::handle(body, length);
            break;
        case 1:
            BundleDataHandler::handle(body, length, ConnectServerManager::OWN_WORLD);
            break;
        case 2:
            BundleDataHandler::handle(body, length, ConnectServerManager::FRIEND_WORLD);
            break;
        case 3:
            BundleDataHandler::handle(body, length, ConnectServerManager::NPC_WORLD);
            break;
        case 4:
            answerWith(std::string(body, length), [] {
                SendActionManager* queue = SendActionManager::getInstance();
                queue->reset();  // the queue starts empty and ready
                queue->setData(0, 20, 20);
                ServerActionManager::getInstance()->insertRenameAction("Sunny Acres");
                ServerActionManager::getInstance()->pushGeneralAction();
                queue->sendAction();
            });
            break;
        default:
            answerWith(std::string(body, length),
                       [] { ServerDataRequestManager::getInstance()->requestAdvertisementData(); });
            break;
    }
    eng::AutoreleasePool::getInstance()->drain();
    return 0;
}
