// libFuzzer target over the server answers the login reads into the game's
// managers: the user data and the three kinds of world bundle. The first byte
// of an input chooses the reader ('0' user data, '1' own bundle, '2' a
// friend's, '3' the built-in character's, modulo 4); the rest is the body.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/data/game_globals.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/user_data_handler.h"

namespace {

std::string settingsDir;

void removeSettingsDir() {
    std::error_code ignored;
    std::filesystem::remove_all(settingsDir, ignored);
}

// Quiet logs (every skipped member logs a line) and stored settings in a
// folder of this run's own.
bool setUp() {
    eng::setLogSink([](const std::string&) {});
    char pattern[] = "/tmp/farm-fuzz-XXXXXX";
    if (mkdtemp(pattern)) {
        settingsDir = std::string(pattern) + "/";
        eng::FileUtils::getInstance()->setWritablePath(settingsDir);
        eng::UserDefault::getInstance()->reload();
        atexit(removeSettingsDir);
    }
    account_user_id = "1KMPBTOyJ6-9QICbar8ypP";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const char* body = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    switch (data[0] % 4) {
        case 0:
            UserDataHandler::handle(body, length);
            break;
        case 1:
            BundleDataHandler::handle(body, length, ConnectServerManager::OWN_WORLD);
            break;
        case 2:
            BundleDataHandler::handle(body, length, ConnectServerManager::FRIEND_WORLD);
            break;
        default:
            BundleDataHandler::handle(body, length, ConnectServerManager::NPC_WORLD);
            break;
    }
    eng::AutoreleasePool::getInstance()->drain();
    return 0;
}
