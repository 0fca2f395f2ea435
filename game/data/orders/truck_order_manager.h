#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

#include "game/data/orders/truck_order_data.h"
#include "game/data/orders/truck_order_generator.h"
#include "game/data/static/static_data_manager.h"

namespace eng {
class Node;
}

// The truck order board of the player's farm: keeps the orders, fills empty
// slots with new ones every 2 s from player level 4 on, and carries out
// filling, collecting and trashing orders. Orders are made here and reported
// to the server; the server's saved orders come back at login.
//
// Every server action is left out in the offline demo mode.
class TruckOrderManager {
public:
    // The board's tick, seconds.
    static constexpr float UPDATE_INTERVAL = 2.0f;
    // The first player level with truck orders.
    static constexpr int FIRST_ORDER_LEVEL = 4;
    static constexpr const char kTutorialKey[] = "truck_order_tutorial";

    static TruckOrderManager* getInstance();
    virtual ~TruckOrderManager();
    TruckOrderManager(const TruckOrderManager&) = delete;
    TruckOrderManager& operator=(const TruckOrderManager&) = delete;

    // For the player's own start-up bundle: empties the nine slots (the
    // waiting order stays) and starts a new generator; when the generator
    // cannot start (logged) no orders are made.
    void init(const std::map<std::string, GameParameter>& gameParameters,
              const StaticDataManager::ItemMap& itemStaticDatas);
    // The world's "missions" object: each member value is one order, put at
    // its position (a board slot, or the waiting place, which it then takes
    // over). An order that TruckMission::fromJson refuses, one whose id came
    // before, one for a position that is neither, and one for a slot already
    // taken are logged and skipped; the rest are kept.
    void setData(const rapidjson::Value& missions);

    // Every frame outside the offline demo mode; the board's tick every 2 s.
    void update(float dt);

    TruckOrderData* getTruckOrderData() { return &_data; }

    // Whether storage holds every line's quantity.
    bool checkReadyOrder(int slot) const;
    bool checkReadyOrder(const TruckMission* mission) const;

    // Delivers the slot's order from storage; its reward then waits at the
    // truck. False for an empty or trashed slot, while an earlier reward
    // still waits, or when storage lacks items (the not-enough-resources
    // menu then opens, and buying the items retries).
    bool tryFinishOrder(int slot);
    // Pays the waiting reward; false when none waits.
    bool tryCollectOrder();
    // Starts the slot's trash wait; false for an empty or trashed slot.
    bool trashOrder(int slot);
    // Replaces a trashed order at once (the caller charges the diamonds);
    // false unless the slot's order is trashed and orders can be made.
    bool instantTrashOrder(int slot);

    // One creation pass: new orders for empty slots, and trashed orders
    // whose wait is over deleted (refilled by the next pass).
    void tryCreateOrder();
    // A new order for the slot at the level, not yet on the board; null when
    // the slot is outside the board or nothing can be drawn.
    std::unique_ptr<TruckMission> createTruckMission(int slot, int level);
    // Opens the not-enough-resources menu for the slot's missing items.
    void callNotEnoughResMenu(int slot);

protected:
    TruckOrderManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests start from an empty board.
    static void replaceInstance(TruckOrderManager* standIn);

private:
    bool canCreateOrders(int level) const;
    void reportNewMission(const TruckMission& mission) const;
    void updateBoardView() const;

    std::unique_ptr<TruckOrderGenerator> _generator;
    TruckOrderData _data;
    float _updateTimer = 0.0f;
};
