// libFuzzer target over every received broker command and the two local
// files of the guild data. The first byte of an input chooses where the rest
// goes (modulo 8): '0' to '4' a command on the response, error, own market,
// guild messages or guild update topic; '5' the same on a topic that carries
// no commands; '6' "guildData.txt"; '7' "helperMarkedList.txt".
#include <stdlib.h>

#include <rapidjson/document.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"

namespace {

const char kPlayer[] = "1KMPBTOyJ6-9QICbar8ypP";
std::string settingsDir;

// Publications go nowhere; the manager never connects.
class FuzzedLink : public MQTTManager {
public:
    FuzzedLink() { replaceInstance(this); }
    void publish(const std::string&, const std::string&, int) override {}
};

class FuzzedHelperList : public HelperListFileManager {};

FuzzedLink* link = nullptr;
// The player's guild, set again before each command so that a join answer
// of one input does not move the guild topics of the next.
rapidjson::Document guild;

void removeSettingsDir() {
    std::error_code ignored;
    std::filesystem::remove_all(settingsDir, ignored);
}

// The floors wired as in the game, so the commands reach the guild menus,
// the popups and the farm as they do there.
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
    link = new FuzzedLink();
    link->init("127.0.0.1", 1883, kPlayer, "token");
    guild.Parse(R"({"data":{"guild":{"helper_limit":"3","total_boost_time":"90",)"
                R"("guild_id":"G1","members":[]},"dialogs":[]}})");
    return true;
}

const std::string& topicFor(int choice) {
    static const std::string topics[] = {
        "private/command/1KMPBTOyJ6-9QICbar8ypP/server/response",
        "private/command/1KMPBTOyJ6-9QICbar8ypP/server/response/error",
        "public/market/1KMPBTOyJ6-9QICbar8ypP-market-1/update",
        "public/guild/G1/messages",
        "public/guild/G1/update",
        "public/market/someone-else-market-1/update",
    };
    return topics[choice];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const int choice = data[0] % 8;
    if (choice < 6) {
        // Also empties the buffer, so it does not grow across inputs; an
        // answer finds a command in flight.
        link->setData(guild);
        SendActionManager* queue = SendActionManager::getInstance();
        queue->reset();
        queue->pushMQTTCommand(link->getRequestTopic(), "{}");
        queue->sendAction();
        link->didReceiveMessage(body, topicFor(choice));
        link->updateMainUIHelpPopup(1.5f);
    } else if (choice == 6) {
        eng::FileUtils::getInstance()->writeStringToFile(body, settingsDir + "guildData.txt");
        link->readDataFromeFile();
    } else {
        eng::FileUtils::getInstance()->writeStringToFile(body,
                                                         settingsDir + "helperMarkedList.txt");
        FuzzedHelperList list;
        if (!list.readHelperIDListFileToMap()) list.createHelperListFile();
        list.addHelperIDList("M1", {"U2"});
        list.getHelperList("M1");
    }
    eng::AutoreleasePool::getInstance()->drain();
    return 0;
}
