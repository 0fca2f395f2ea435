#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/ui/social/guild_chat_menu.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

// A broker link that keeps what the game publishes instead of sending it.
class RecordingBroker : public MQTTManager {
public:
    RecordingBroker() { replaceInstance(this); }
    ~RecordingBroker() override { replaceInstance(nullptr); }
    void publish(const std::string& topic, const std::string& message, int qos) override {
        (void)topic;
        (void)qos;
        published.push_back(message);
    }
    std::vector<std::string> published;
};

// The player "U1" (level 8, farm "Sunny") in the guild "Green Acres" of
// "U2" (farm "Birch Farm"), helper limit 4, on the phone layouts; the chat
// menu opened through its own opener.
class GuildChatTest : public UiSceneTest {
protected:
    static constexpr int kHelperLimit = 4;

    void SetUp() override;
    void TearDown() override;

    // A guild message in the broker's buffer, as the guild's echo leaves it.
    MQTTCommand* bufferMessage(const std::string& sender, const std::string& carriedName,
                               const std::string& content, int64_t createdMs = 0);
    // A help request in the broker's buffer; the player's own is shown.
    MQTTCommand* bufferRequest(const std::string& requestId, const std::string& requester,
                               int helpCount = 0,
                               const std::string& modelId = "productionbuilding-02");
    // The broker receives a guild message on the guild's chat topic.
    void receiveMessage(const std::string& sender, const std::string& content);
    // Opens the menu (or shows it again) and lets the slide end.
    GuildChatMenu* open();
    GuildChatMenu* menu() const { return GuildChatMenu::findInRunningScene(); }
    // The published commands of that type.
    std::vector<std::string> publishedOf(const std::string& type) const;

    std::unique_ptr<RecordingBroker> broker;
    LogCapture log;
    std::string savedUserId;
};

}  // namespace farmtest
