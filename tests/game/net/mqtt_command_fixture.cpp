/*
 * Sets up and takes down the state the MQTT command tests run in, and gives them short ways to
 * drive it. Much of that state sits in singletons, so it is set before each test and cleared after
 * it. A test puts a command in flight, hands the manager a message as if the broker had sent it,
 * and reads the action queue to see whether the message counted as the answer.
 */
#include "tests/game/net/mqtt_command_fixture.h"

#include <rapidjson/document.h>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/send_action_manager.h"
#include "game/world/world_object_manager.h"

void MqttCommandTest::SetUp() {
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::Director::getInstance()->mainLoop(0.0f);
    _manager = std::make_unique<RecordingMQTTManager>();
    _manager->init("127.0.0.1", 1883, kPlayer, "token");
    SendActionManager::getInstance()->reset();
}

void MqttCommandTest::TearDown() {
    SendActionManager::getInstance()->reset();
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    _manager.reset();
    eng::Director::getInstance()->reset();
    eng::FileUtils::getInstance()->setWritablePath("");
}

// A failed ASSERT here leaves only this helper; the calling test runs on.
void MqttCommandTest::putCommandInFlight() {
    SendActionManager* queue = SendActionManager::getInstance();
    queue->pushMQTTCommand("private/command/U1/server/request", "{}");
    queue->sendAction();
    ASSERT_EQ(queue->getStatus(), SendActionManager::IN_FLIGHT);
}

// With two commands queued, one answer leaves a length of 1, so this stays false.
bool MqttCommandTest::answered() const {
    const SendActionManager* queue = SendActionManager::getInstance();
    return queue->getStatus() == SendActionManager::READY && queue->getQueueLength() == 0;
}

bool MqttCommandTest::failed() const {
    return SendActionManager::getInstance()->getStatus() == SendActionManager::FAILED;
}

void MqttCommandTest::receive(const std::string& topic, const std::string& json) {
    _manager->didReceiveMessage(json, topic);
}

void MqttCommandTest::joinGuild(int helperLimit, const std::string& membersJson,
                                const std::string& dialogsJson) {
    // The limit goes in as text, and 600 s of boost are shared by it: a limit of 3 gives 200 s per
    // help.
    const std::string response =
        "{\"data\":{\"guild\":{\"name\":\"Oaks\",\"exp\":\"10\",\"require_level\":\"6\","
        "\"type\":\"0\",\"size_limit\":\"30\",\"helper_limit\":\"" +
        std::to_string(helperLimit) +
        "\",\"total_boost_time\":\"600\",\"pattern\":\"p\",\"language\":\"en\",\"level\":\"2\","
        "\"guild_id\":\"G1\",\"members\":" +
        membersJson + "},\"dialogs\":" + dialogsJson + "}}";
    rapidjson::Document document;
    document.Parse(response.c_str());
    ASSERT_FALSE(document.HasParseError()) << response;
    _manager->setData(document);
}
