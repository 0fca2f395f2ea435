#pragma once

#include "game/data/static/state_machine.h"

class MQTTManager;

// The broker connection's states. Each is one stateless global object; the
// timers, the attempt count and the client live in the manager.
//
//   Disconnected --back-off--> Connect --didConnect(0)--> Connected
//        ^                       |  (5 s, or a refusal)       |
//        +-----------------------+     Disconnect <-- pause or resume
//        +---------------- didDisconnect --------------------+

// No client. Waits out the back-off delay of the attempt count, then tries
// again; after the last attempt, network error 99 every frame.
class MQTTManagerDisconnected : public State<MQTTManager> {
public:
    static MQTTManagerDisconnected* getInstance();
    void enter(MQTTManager* manager) override;
    void exit(MQTTManager*) override {}
    void update(MQTTManager* manager) override;
};

// One attempt: a new client logs in; gives up after the connect time-out.
class MQTTManagerConnect : public State<MQTTManager> {
public:
    static MQTTManagerConnect* getInstance();
    void enter(MQTTManager* manager) override;
    void exit(MQTTManager*) override {}
    void update(MQTTManager* manager) override;
};

// Logged in: keeps the subscriptions made and sends what waited.
class MQTTManagerConnected : public State<MQTTManager> {
public:
    static MQTTManagerConnected* getInstance();
    void enter(MQTTManager* manager) override;
    void exit(MQTTManager*) override {}
    void update(MQTTManager* manager) override;
};

// A clean disconnect was asked for; didDisconnect ends it.
class MQTTManagerDisconnect : public State<MQTTManager> {
public:
    static MQTTManagerDisconnect* getInstance();
    void enter(MQTTManager* manager) override;
    void exit(MQTTManager*) override {}
    void update(MQTTManager* manager) override;
};
