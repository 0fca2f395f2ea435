/*
 * Keeps one broker connection going for the logged-in player, along with a list of wanted topics
 * that outlives each client. init() fills that list and must come before enableMQTT(), because it
 * also switches the link off; update() then drives the state machine and its timers. Requests go
 * out through the client, and its callbacks either change the state or settle the subscription
 * record whose message id matches. Publications the link cannot take wait in a queue that is
 * emptied front first.
 */
#include "game/net/mqtt_manager.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/mqtt_states.h"
#include "game/net/mqtt_topics.h"

namespace {
// Not owned here; while null, getInstance() gives the game's own manager.
MQTTManager* standInInstance = nullptr;
}  // namespace

MQTTManager* MQTTManager::getInstance() {
    // Looked up on each call, so a pointer fetched before replaceInstance() still leads to the
    // earlier manager.
    if (standInInstance) return standInInstance;
    static MQTTManager* instance = new MQTTManager();
    return instance;
}

void MQTTManager::replaceInstance(MQTTManager* standIn) { standInInstance = standIn; }

MQTTManager::MQTTManager() : _stateMachine(this, MQTTManagerDisconnected::getInstance()) {}

MQTTManager::~MQTTManager() { destroyMQTTClient(); }

// ---- login and life cycle ----

void MQTTManager::reset() {
    _subscriptions.clear();
    _pendingMessages.clear();
    _backoffTimer = 0.0f;
    _connectTimer = 0.0f;
    _attempts = 0;
    // Cleared before the state change below, so createMQTTClient() refuses to work until init()
    // has stored a complete login.
    _inited = false;
    // A new login also needs a new enableMQTT() call; until then update() returns at once.
    _enabled = false;
    _joinedGuild = false;
    _guildMessagesTopic.clear();
    _guildUpdateTopic.clear();
    resetGuildState();
    // Disconnected's enter lets go of the client.
    _stateMachine.changeState(MQTTManagerDisconnected::getInstance());
}

void MQTTManager::init(const std::string& host, int port, const std::string& userId,
                       const std::string& password) {
    // Runs ahead of the checks, so a refused login leaves nothing of the previous account
    // connected, and _inited stays false.
    reset();
    if (!MQTTTopics::isSafeTopicLevel(userId)) {
        eng::log("MQTT login refused: account id \"%s\" cannot stand in a topic", userId.c_str());
        return;
    }
    // createMQTTClient() narrows the port to 16 bits, where 65537 would turn into 1, so
    // out-of-range values have to stop here.
    if (port <= 0 || port > std::numeric_limits<uint16_t>::max()) {
        eng::log("MQTT login refused: port %d", port);
        return;
    }
    _host = host;
    _port = port;
    _userId = userId;
    _password = password;
    _requestTopic = MQTTTopics::request(userId);
    _responseTopic = MQTTTopics::response(userId);
    _errorTopic = MQTTTopics::error(userId);
    addSubscription(_responseTopic, kResponseQos, false);
    addSubscription(_errorTopic, kErrorQos, false);
    addSubscription(MQTTTopics::marketUpdate(MQTTTopics::marketIdOf(userId)), kMarketQos, false);
    registerCommandHandlers();
    // Has to follow reset(), which empties the guild state.
    readDataFromeFile();
    _inited = true;
}

void MQTTManager::enableMQTT() { _enabled = true; }

void MQTTManager::update(float dt) {
    if (!_enabled) return;
    // The state is read after this update, so in a frame that changes state, dt is added to the
    // new state's timer. Connected and Disconnect advance neither timer.
    _stateMachine.update();
    State<MQTTManager>* state = _stateMachine.getCurrentState();
    if (state == MQTTManagerDisconnected::getInstance()) {
        _backoffTimer += dt;
    } else if (state == MQTTManagerConnect::getInstance()) {
        _connectTimer += dt;
    }
    // Runs in every state once the link is enabled, connected or not.
    updateMainUIHelpPopup(dt);
}

void MQTTManager::gamePause() {
    // An attempt still waiting for the broker is left alone; only an established connection is
    // ended.
    if (_inited && isMQTTConnected()) {
        _stateMachine.changeState(MQTTManagerDisconnect::getInstance());
    }
}

void MQTTManager::gameResume() { gamePause(); }

bool MQTTManager::isMQTTConnected() const {
    return _stateMachine.getCurrentState() == MQTTManagerConnected::getInstance();
}

// ---- the client ----

void MQTTManager::createMQTTClient() {
    // An existing client is kept, so a repeated call cannot put a second one into the scene.
    if (!_enabled || !_inited || _client) return;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("No running scene for the MQTT client");
        return;
    }
    MosquittoClient* client = MosquittoClient::initWithClientId(_userId, this);
    if (!client) return;
    client->sethost(_host);
    client->setport(static_cast<uint16_t>(_port));
    client->setusername(_userId);
    client->setpassword(_password);
    // The manager's own reference, given back by release() in destroyMQTTClient(). The scene's
    // reference is a separate one.
    client->retain();
    _client = client;
    // Comes last, so whatever adding the node sets off finds the client configured and _client
    // set.
    scene->addChild(client);
}

void MQTTManager::destroyMQTTClient() {
    if (!_client) return;
    MosquittoClient* client = _client;
    // Cleared first, so a nested call made while the node leaves the scene returns early instead
    // of releasing twice. The manager's reference keeps the node alive until release() below.
    _client = nullptr;
    client->removeFromParent();
    client->release();
}

// ---- publications ----

void MQTTManager::publish(const std::string& topic, const std::string& message, int qos) {
    eng::trace("Publish (%s), message : %s", topic.c_str(), message.c_str());
    // Older publications go first: they are sent at the connected state's
    // next update.
    if (isMQTTConnected() && _pendingMessages.empty()) {
        if (!_client) {
            eng::log("No MQTT client; publication on %s dropped", topic.c_str());
            return;
        }
        // NOT_CONNECTED alone falls through to the queue. A FAILED publication ends here like a
        // successful one and is not tried again.
        if (_client->publishString(message, topic, false, qos) !=
            MqttRequestResult::NOT_CONNECTED) {
            return;
        }
    }
    _pendingMessages.push_back({message, topic, qos});
}

void MQTTManager::flushPendingMessages() {
    // A publication can end the connection, and with it the client.
    while (!_pendingMessages.empty() && _client) {
        const PendingMessage& next = _pendingMessages.front();
        const MqttRequestResult result =
            _client->publishString(next.message, next.topic, false, next.qos);
        // The message stays at the front, so the next flush starts with it. With A, B and C
        // waiting and the connection lost at B, A is gone while B and C remain in order.
        if (result == MqttRequestResult::NOT_CONNECTED) return;
        // A failed message is removed like a sent one, so it cannot hold up those behind it. The
        // log line needs next, which is valid only until pop_front().
        if (result == MqttRequestResult::FAILED) {
            eng::log("MQTT publication on %s dropped", next.topic.c_str());
        }
        _pendingMessages.pop_front();
    }
}

// ---- subscriptions ----

void MQTTManager::addSubscription(const std::string& topic, int qos, bool guildOnly) {
    // Only records the wish; the request to the broker is made by subscribeMissingTopics().
    SubscrideInfo info;
    info.topic = topic;
    info.qos = qos;
    info.guildOnly = guildOnly;
    _subscriptions.push_back(info);
}

bool MQTTManager::subscride(const std::string& topic, int* mid, int qos) {
    if (!isMQTTConnected() || !_client) return false;
    // True means the client took the request. The broker's answer arrives later in didSubscribe().
    return _client->subscribe(topic, mid, qos) == MqttRequestResult::OK;
}

void MQTTManager::subscrideMarketTopic(const std::string& marketId) {
    if (!MQTTTopics::isSafeTopicLevel(marketId)) {
        eng::log("Market \"%s\" cannot stand in a topic; not subscribed", marketId.c_str());
        return;
    }
    addSubscription(MQTTTopics::marketUpdate(marketId), kMarketQos, false);
}

void MQTTManager::unSubscrideMarketTopic(const std::string& marketId) {
    const std::string topic = MQTTTopics::marketUpdate(marketId);
    for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it) {
        // A market left and visited again before the acknowledgement has two records, the old one
        // still unsubscribing. Passing over that one lets the newer record be found.
        if (it->topic != topic || it->unsubscribing) continue;
        if (isMQTTConnected() && _client && (it->subscribed || it->subscribing)) {
            int mid = -1;
            if (_client->unsubscribe(topic, &mid) == MqttRequestResult::OK) {
                it->unsubscribing = true;
                // Replaces the id of the subscribe request, since didUnsubscribe() finds the
                // record by this one.
                it->messageId = mid;
                return;
            }
        }
        // Not at the broker now: the next connection must not make it.
        _subscriptions.erase(it);
        // erase() has invalidated the iterator, so the loop must not go on.
        return;
    }
}

void MQTTManager::subscrideGuildTopics(const std::string& guildId) {
    if (!MQTTTopics::isSafeTopicLevel(guildId)) {
        eng::log("Guild \"%s\" cannot stand in a topic; not subscribed", guildId.c_str());
        return;
    }
    for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
        // erase() returns the element after the removed one, so both branches move forward.
        it = it->guildOnly ? _subscriptions.erase(it) : std::next(it);
    }
    _guildMessagesTopic = MQTTTopics::guildMessages(guildId);
    _guildUpdateTopic = MQTTTopics::guildUpdate(guildId);
    addSubscription(_guildMessagesTopic, kGuildMessagesQos, true);
    addSubscription(_guildUpdateTopic, kGuildUpdateQos, true);
}

void MQTTManager::subscribeMissingTopics() {
    for (SubscrideInfo& info : _subscriptions) {
        if (info.subscribed || info.subscribing || info.unsubscribing || info.topic.empty()) {
            continue;
        }
        // The record stays in the list, so after setJoinedGuild(true) the next pass subscribes it.
        if (info.guildOnly && !_joinedGuild) continue;
        // A refused request leaves the flags unset, and the next pass tries the topic again.
        if (!subscride(info.topic, &info.messageId, info.qos)) continue;
        info.subscribing = true;
        eng::trace("Try subscride %s", info.topic.c_str());
    }
}

void MQTTManager::forgetBrokerSubscriptions() {
    for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
        // With its flags merely cleared, this record would be subscribed again on the next
        // connection.
        if (it->unsubscribing) {
            it = _subscriptions.erase(it);
            continue;
        }
        it->subscribed = false;
        it->subscribing = false;
        // Message ids start again with every client.
        it->messageId = -1;
        ++it;
    }
}

// ---- delegate ----

void MQTTManager::didConnect(int rc) {
    eng::log("didConnect");
    if (rc != 0) {
        eng::log("MQTT login refused, code %d", rc);
        _stateMachine.changeState(MQTTManagerDisconnected::getInstance());
        return;
    }
    _stateMachine.changeState(MQTTManagerConnected::getInstance());
}

void MQTTManager::didDisconnect() {
    eng::log("didDisconnect");
    _stateMachine.changeState(MQTTManagerDisconnected::getInstance());
}

// Nothing waits for this acknowledgement: a queued message is removed as soon as the client
// accepts it.
void MQTTManager::didPublish(int) { eng::trace("didPublish"); }

void MQTTManager::didReceiveMessage(std::string payload, std::string topic) {
    eng::trace("didReceiveMessage");
    eng::trace("%s", payload.c_str());
    dispatchCommand(payload, topic);
}

void MQTTManager::didSubscribe(int mid) {
    eng::trace("didSubscribe, %d", mid);
    for (SubscrideInfo& info : _subscriptions) {
        // A settled record keeps its message id, so the flag is needed to tell a waiting request
        // from one already answered.
        if (info.messageId == mid && info.subscribing) {
            info.subscribed = true;
            info.subscribing = false;
            eng::trace("Topic : %s", info.topic.c_str());
            return;
        }
    }
}

void MQTTManager::didUnsubscribe(int mid) {
    eng::trace("didUnsubscribe");
    for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it) {
        if (it->messageId == mid && it->unsubscribing) {
            _subscriptions.erase(it);
            return;
        }
    }
}
