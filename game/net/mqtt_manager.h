#pragma once

#include <deque>
#include <list>
#include <string>

#include "game/data/state_machine.h"
#include "game/net/mosquitto_client.h"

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

class MQTTManager;
using MQTTManagerStateMachine = DefaultStateMachine<MQTTManager>;

// The game's link to the broker: logs in with the player's account, keeps
// the connection up with a bounded back-off, keeps the player's, the guild's
// and a visited market's topics subscribed, and publishes commands, holding
// them in order while the link is down.
//
// The link runs only when the manager has the login (init), the game scene
// has enabled it, and the player has reached kMinLevel. Below that level no
// attempt is made or counted.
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
    static constexpr int kNetworkErrorCode = 99;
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
};
