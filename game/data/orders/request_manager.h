#pragma once

#include <rapidjson/document.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "game/data/orders/request_data.h"
#include "game/data/orders/request_generator.h"
#include "game/data/static/static_data_manager.h"

class RequestNPC;
namespace eng {
class Node;
}

// The three visitor slots of the player's farm: each asks for one item at a
// time once the player has reached its level, and rests 600 s after the
// visitor is served or sent away. Requests are made here every 2 s and
// reported to the server; the saved ones come back at login.
//
// Every server action is left out in the offline demo mode.
class RequestManager {
public:
    enum NPC { DOROTHY = 0, PENNY = 1, RANDY = 2 };

    static constexpr int SLOT_COUNT = 3;
    static constexpr float UPDATE_INTERVAL = 2.0f;
    // The rest after a visitor is served or sent away, seconds.
    static constexpr int REST_SECONDS = 600;
    // The experience of serving a visitor.
    static constexpr int SERVE_EXP = 5;

    // Per slot: the visitor's character model id, also its node name on the
    // map root and the stored setting of its rest end.
    static const char* characterModelIdOf(int slot);

    static RequestManager* getInstance();
    virtual ~RequestManager();
    RequestManager(const RequestManager&) = delete;
    RequestManager& operator=(const RequestManager&) = delete;

    // For the player's own start-up bundle: starts a new generator (none when
    // it cannot start, logged) and has the next tick show the visitors of
    // the loaded requests.
    void init(const std::map<std::string, GameParameter>& gameParameters,
              const StaticDataManager::ItemMap& itemStaticDatas);
    // The world's "requests" object: each member value goes to the slot of
    // its character_model_id (anything unknown: slot 0), replacing what was
    // there. A request RequestData::fromJson refuses, and one whose id came
    // before, are logged and skipped.
    void setData(const rapidjson::Value& requests);

    // Every frame outside the offline demo mode; the tick after more than
    // 2 s.
    void update(float dt);

    // Null for an empty slot or one outside 0-2.
    RequestData* getRequestData(int slot) const;
    int getUnlockLevel(int slot) const;
    // Seconds the slot still rests; at or below 0 it waits for a request.
    float getRestTime(int slot) const;

    // The slot's visitor on the map root, created there (and added to the
    // world's objects) when absent; any slot outside 0-2 means slot 0. Null
    // (logged) before the farm has a map root.
    RequestNPC* getNPCWithAddedToWorld(int slot);
    RequestNPC* getNPCWithAddedToWorld(NPC npc) {
        return getNPCWithAddedToWorld(static_cast<int>(npc));
    }

    // Sells the asked items from storage to the visitor. False without a
    // request, or when storage lacks items (the not-enough-resources menu
    // then opens, and buying the items retries).
    bool tryFinishRequest(int slot);
    // Sends the visitor away without selling.
    void deleteRequest(int slot);
    // Opens the not-enough-resources menu for the slot's shortfall.
    void callNotEnoughResMenu(int slot);
    // Makes a new request for the slot; the visitor walks in.
    void setupRequest(int slot);

    // Whole seconds until the slot's stored rest end.
    int getResetTime(int slot) const;
    // Stores the rest end server time + seconds.
    void saveResetTime(int slot, int seconds);

protected:
    RequestManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests start from empty slots.
    static void replaceInstance(RequestManager* standIn);

private:
    static bool isSlotInRange(int slot) { return slot >= 0 && slot < SLOT_COUNT; }
    eng::Node* findVisitor(int slot) const;
    void showLoadedRequests();
    void sendAway(int slot, eng::Node* visitor);

    std::unique_ptr<RequestGenerator> _generator;
    float _updateTimer = 0.0f;
    std::array<float, SLOT_COUNT> _restTimers{};
    std::array<int, SLOT_COUNT> _unlockLevels{};
    std::array<std::unique_ptr<RequestData>, SLOT_COUNT> _requests;
    bool _showVisitors = false;
};
