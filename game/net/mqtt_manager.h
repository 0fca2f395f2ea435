#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/data/social/guild_data.h"
#include "game/data/static/state_machine.h"
#include "game/net/mosquitto_client.h"
#include "game/net/mqtt_command.h"

// One topic the link keeps subscribed across reconnections.
struct SubscrideInfo {
    std::string topic;
    int qos = 0;
    // Subscribed only while the player belongs to a guild.
    bool guildOnly = false;
    // A subscribe request waits for the broker's acknowledgement.
    bool subscribing = false;
    // The library's id of the latest request on this topic.
    int messageId = -1;
    bool subscribed = false;
    // An unsubscribe request waits for its acknowledgement; the record goes
    // then, or with the connection.
    bool unsubscribing = false;
};

// A publication made while the link was down, sent on the next connection.
struct PendingMessage {
    std::string message;
    std::string topic;
    int qos = 0;
};

class GuildHelpCommandPayload;
class MQTTCommandHandler;
class ProductionData;
class MQTTManager;
using MQTTManagerStateMachine = DefaultStateMachine<MQTTManager>;

// The game's link to the broker: logs in with the player's account, keeps
// the connection up with a bounded back-off, keeps the player's, the guild's
// and a visited market's topics subscribed, and publishes commands, holding
// them in order while the link is down.
//
// The link runs only when the manager has the login (init), the game scene
// has enabled it, and the player has reached kMinLevel. Below that level no
// attempt is made or counted. After kMaxAttempts failed attempts in a row the
// action queue's error path shows network error 99, every frame, until a
// login or a guild answer starts the count again.
//
// One MosquittoClient at a time, made for each attempt and added to the
// running scene. The manager holds a reference to it, so a scene that goes
// away never leaves it pointing at a freed node.
//
// Game thread only.
class MQTTManager : public MosquittoClientDelegate {
public:
    static constexpr int kMaxAttempts = 7;
    static constexpr int kMinLevel = 6;
    // Seconds in Disconnected before attempt n + 1, for n attempts so far.
    static constexpr float kBackoffDelays[kMaxAttempts] = {2, 2, 4, 4, 8, 8, 8};
    // Seconds an attempt may wait for the broker's answer.
    static constexpr float kConnectTimeout = 5.0f;
    static constexpr int kResponseQos = 2;
    static constexpr int kErrorQos = 1;
    static constexpr int kMarketQos = 1;
    static constexpr int kGuildMessagesQos = 0;
    static constexpr int kGuildUpdateQos = 2;

    static MQTTManager* getInstance();
    ~MQTTManager() override;
    MQTTManager(const MQTTManager&) = delete;
    MQTTManager& operator=(const MQTTManager&) = delete;

    // The login, from the user-data answer: the broker's host and port, the
    // account id (also the client id and user name) and the password. Starts
    // afresh: drops the client, the subscriptions and the pending messages,
    // then subscribes the player's response, error and own market topics.
    // An account id that cannot stand in a topic leaves the link unusable.
    void init(const std::string& host, int port, const std::string& userId,
              const std::string& password);
    // The game scene's entry transition has ended: the link may run.
    void enableMQTT();
    // Every frame from the game scene.
    void update(float dt);

    // Sends message on topic with that QoS (retain off) when connected;
    // otherwise, or while older publications still wait, it waits in order.
    virtual void publish(const std::string& topic, const std::string& message, int qos);
    // Subscribes through the client when connected; the library's message
    // id goes to *mid. False when nothing was asked of the broker.
    bool subscride(const std::string& topic, int* mid, int qos);
    // Keeps "public/market/<marketId>/update" subscribed (a friend's market
    // while visiting).
    void subscrideMarketTopic(const std::string& marketId);
    // Drops that market's subscription: unsubscribed at the broker when it
    // is subscribed now, else forgotten at once.
    void unSubscrideMarketTopic(const std::string& marketId);
    // Sets the guild topics of guildId and keeps them subscribed while the
    // player belongs to a guild, in place of any earlier guild's.
    void subscrideGuildTopics(const std::string& guildId);
    void setJoinedGuild(bool joined) { _joinedGuild = joined; }
    bool hasJoinedGuild() const { return _joinedGuild; }
    // Starts the attempt count again (a new guild answer does).
    void resetConnectAttempts() { _attempts = 0; }
    int getConnectAttempts() const { return _attempts; }

    // Background and foreground: either one ends a live connection cleanly;
    // the back-off then connects again.
    void gamePause();
    void gameResume();
    bool isMQTTConnected() const;

    const std::string& getRequestTopic() const { return _requestTopic; }
    const std::string& getResponseTopic() const { return _responseTopic; }
    const std::string& getErrorTopic() const { return _errorTopic; }
    const std::string& getGuildMessagesTopic() const { return _guildMessagesTopic; }
    const std::string& getGuildUpdateTopic() const { return _guildUpdateTopic; }
    const std::list<SubscrideInfo>& getSubscriptions() const { return _subscriptions; }
    MQTTManagerStateMachine* getStateMachine() { return &_stateMachine; }

    // ---- commands, guild data and the guild menus' buffer ----
    // (mqtt_publishers.cpp, mqtt_command_dispatch.cpp, mqtt_guild_buffer.cpp)
    static constexpr int kGuildMessageLimit = 50;
    static constexpr float kHelpPopupInterval = 1.5f;
    static constexpr const char* kGuildDataFileName = "guildData.txt";

    // Publications of the player's commands, all on the request topic. The
    // direct ones go out at once; the queued ones wait their turn in the
    // action queue, behind the actions pushed first, for their one answer.
    void joinGuild();
    void publishGuildMessage(const MQTTCommand& command);
    void publishGuildHelp(const MQTTCommand& command);
    void publishGuildMarkHelp(const MQTTCommand& command);
    void publishPostTransaction(const MQTTCommand& command);
    void publishPostTransactionAd(const MQTTCommand& command);
    void publishCompleteTransaction(const MQTTCommand& command);
    void publishCollectTransaction(const MQTTCommand& command);
    void publishDeleteTransaction(const MQTTCommand& command);
    // The built-in friend's help on the player's own request.
    void publishFakeHelp(const std::string& helpRequestId, const std::string& ignored,
                         const std::string& worldObjectId, const std::string& modelId);

    const std::string& getUserId() const { return _userId; }

    // The guild response {"data":{"guild":{...},"dialogs":[...]}}; an array
    // "data" means the player has no guild.
    void setData(const rapidjson::Value& guildResponse);
    // The join answer's dialogs and guild, without a reset.
    void setData(const rapidjson::Value& dialogs, const rapidjson::Value& guild);
    void setGuildData(const rapidjson::Value& guild);
    void setGuildDialogData(const rapidjson::Value& dialogs);
    GuildData* getGuildData() { return &_guildData; }

    // Guild messages and help requests in arrival order (owned here).
    const std::list<std::unique_ptr<MQTTCommand>>& getMQTTCommandInBuffer() const {
        return _commandBuffer;
    }
    // Keeps at most kGuildMessageLimit - 1 guild messages.
    void backupMQTTCommand(std::unique_ptr<MQTTCommand> command);
    void clearMqttCommandBuffer();
    void checkNonReadCommandInBuffer();
    void removeMarkHelpCommandFromBuffer(const std::string& helpRequestId);
    // Counts helperUserId's help on the buffered request once; true when it
    // counted.
    bool addMarkHelpCommandHelpCount(const std::string& helpRequestId,
                                     const std::string& helperUserId);
    MQTTCommand* getMarkHelpCommand(const std::string& helpRequestId) const;
    int getMarkHelpCount() const { return _markHelpCount; }
    int getGuildMessageCount() const { return _guildMessageCount; }

    int getUnReadTotalCount() const { return _unreadTotal; }
    int getUnReadMessageCount() const { return _unreadChat; }
    int getUnReadHelpCount() const { return _unreadHelp; }
    void addUnReadMessageCount(int n);
    void addUnReadHelpCount(int n);
    void updateReadChatTime();
    void updateReadHelpTime();
    int64_t getLastReadChatTime() const { return _lastReadChatTime; }
    int64_t getLastReadHelpTime() const { return _lastReadHelpTime; }
    // "guildData.txt" in the writable directory; a damaged file counts as
    // absent.
    bool writeDataToFile();
    void readDataFromeFile();
    // Offers the first request not shown yet every kHelpPopupInterval.
    void updateMainUIHelpPopup(float dt);

    // ---- MosquittoClientDelegate ----
    // A refused login (rc other than 0) is a failed attempt, not a connection.
    void didConnect(int rc) override;
    void didDisconnect() override;
    void didPublish(int mid) override;
    void didReceiveMessage(std::string payload, std::string topic) override;
    void didSubscribe(int mid) override;
    void didUnsubscribe(int mid) override;

protected:
    MQTTManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(MQTTManager* standIn);

private:
    friend class MQTTManagerDisconnected;
    friend class MQTTManagerConnect;
    friend class MQTTManagerConnected;
    friend class MQTTManagerDisconnect;

    void reset();
    // Analytics of help given to a member, and of help that completed the
    // member's request.
    void trackHelpGiven(const GuildHelpCommandPayload& help) const;
    // A new client for this attempt, in the running scene; only when enabled,
    // inited and without a client.
    void createMQTTClient();
    // Takes the client out of the scene, which ends its library client.
    void destroyMQTTClient();
    void addSubscription(const std::string& topic, int qos, bool guildOnly);
    // Subscribes every record the connection lacks.
    void subscribeMissingTopics();
    // Sends what waited, in order, until the library refuses for want of a
    // connection.
    void flushPendingMessages();
    // The subscriptions after a lost connection: nothing subscribed, and
    // what was being unsubscribed is gone with the broker's session.
    void forgetBrokerSubscriptions();

    MosquittoClient* _client = nullptr;  // retained while held
    MQTTManagerStateMachine _stateMachine;
    std::string _requestTopic;
    std::string _responseTopic;
    std::string _errorTopic;
    std::string _guildMessagesTopic;
    std::string _guildUpdateTopic;
    std::list<SubscrideInfo> _subscriptions;
    std::string _userId;
    std::string _password;
    std::string _host;
    int _port = 0;
    bool _inited = false;
    bool _enabled = false;
    bool _joinedGuild = false;
    int _attempts = 0;
    float _backoffTimer = 0.0f;
    float _connectTimer = 0.0f;
    std::deque<PendingMessage> _pendingMessages;

    // ---- commands and guild data ----
    // Empties the guild record, the buffer, the counts and the read times.
    void resetGuildState();
    void registerCommandHandlers();
    // A received command, when its type has a handler and it came on the
    // topic that type belongs on.
    void dispatchCommand(const std::string& payload, const std::string& topic);
    bool isAcceptedTopic(const std::string& type, const rapidjson::Value& command,
                         const std::string& topic) const;
    bool isSubscribedMarketTopic(const std::string& topic) const;
    // Publishes on the request topic through the action queue.
    void pushQueuedCommand(const std::string& text);
    std::string getGuildDataFilePath() const;

    std::map<std::string, std::shared_ptr<MQTTCommandHandler>> _handlers;
    GuildData _guildData;
    std::list<std::unique_ptr<MQTTCommand>> _commandBuffer;
    std::map<std::string, MQTTCommand*> _markHelpIndex;
    int _markHelpCount = 0;
    int _guildMessageCount = 0;
    int _guildMessageLimit = kGuildMessageLimit;
    int _unreadTotal = 0;
    int _unreadChat = 0;
    int _unreadHelp = 0;
    int64_t _lastReadChatTime = 0;
    int64_t _lastReadHelpTime = 0;
    float _helpPopupTimer = 0.0f;
};
