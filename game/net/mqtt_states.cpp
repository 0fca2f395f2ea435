/*
 * Moves the broker connection from state to state: enter does a state's one-time work, and update
 * decides when to leave it. A timed-out attempt and a lost link both lead back to Disconnected,
 * where the manager's _attempts picks the next delay. The step into Connected comes from the
 * client's didConnect answer, not from an update.
 */
#include "game/net/mqtt_states.h"

#include "engine/core/log.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"

// ---- Disconnected ----

MQTTManagerDisconnected* MQTTManagerDisconnected::getInstance() {
    static MQTTManagerDisconnected state;
    return &state;
}

void MQTTManagerDisconnected::enter(MQTTManager* manager) {
    manager->forgetBrokerSubscriptions();
    manager->destroyMQTTClient();
}

void MQTTManagerDisconnected::update(MQTTManager* manager) {
    // Checked first, so the index into kBackoffDelays below stays under kMaxAttempts. Nothing here
    // lowers the count, so the error repeats on each update.
    if (manager->_attempts >= MQTTManager::kMaxAttempts) {
        SendActionManager::getInstance()->throwNetworkError(SendActionManager::kNetworkErrorCode);
        return;
    }
    if (manager->_backoffTimer >= MQTTManager::kBackoffDelays[manager->_attempts]) {
        manager->_backoffTimer = 0.0f;
        manager->_stateMachine.changeState(MQTTManagerConnect::getInstance());
    }
}

// ---- Connect ----

MQTTManagerConnect* MQTTManagerConnect::getInstance() {
    static MQTTManagerConnect state;
    return &state;
}

void MQTTManagerConnect::enter(MQTTManager* manager) {
    // Neither early return counts an attempt, so a player below the level does not run into the
    // network error this way.
    if (!manager->_inited) return;
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) <
        MQTTManager::kMinLevel) {
        return;
    }
    eng::log("MQTT connect : %d", manager->_attempts);
    manager->createMQTTClient();
    if (manager->_client) manager->_client->connect();
    manager->_connectTimer = 0.0f;
    // Counted before the outcome is known: after a first failure the wait is kBackoffDelays[1],
    // not [0].
    ++manager->_attempts;
}

void MQTTManagerConnect::update(MQTTManager* manager) {
    if (manager->_connectTimer >= MQTTManager::kConnectTimeout) {
        manager->_stateMachine.changeState(MQTTManagerDisconnected::getInstance());
    }
}

// ---- Connected ----

MQTTManagerConnected* MQTTManagerConnected::getInstance() {
    static MQTTManagerConnected state;
    return &state;
}

// The next loss starts again at kBackoffDelays[0].
void MQTTManagerConnected::enter(MQTTManager* manager) { manager->_attempts = 0; }

void MQTTManagerConnected::update(MQTTManager* manager) {
    // The client's scene may have ended it without a disconnect callback.
    if (!manager->_client || !manager->_client->hasLink()) {
        eng::log("MQTT link lost");
        manager->_stateMachine.changeState(MQTTManagerDisconnected::getInstance());
        return;
    }
    // Topics go before messages, because an answer published before its topic is subscribed would
    // be missed.
    manager->subscribeMissingTopics();
    manager->flushPendingMessages();
}

// ---- Disconnect ----

MQTTManagerDisconnect* MQTTManagerDisconnect::getInstance() {
    static MQTTManagerDisconnect state;
    return &state;
}

void MQTTManagerDisconnect::enter(MQTTManager* manager) {
    // Without a client there is nothing to close, and update moves on.
    if (manager->_client) manager->_client->disconnect();
}

void MQTTManagerDisconnect::update(MQTTManager* manager) {
    // No callback comes for a link that is already gone.
    if (!manager->_client || !manager->_client->hasLink()) {
        manager->_stateMachine.changeState(MQTTManagerDisconnected::getInstance());
    }
}
