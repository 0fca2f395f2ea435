#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/orders/sale_order.h"

// One slot of a market: an order or none, and whether the server owns what
// it shows. A new slot and one whose order the server replaced are
// server-owned; a local insert or delete makes the slot local.
class RoadSideShopSlot {
public:
    std::unique_ptr<SaleOrder> order;
    bool fromServer = true;
};

// One market: its id, its owner and its slots. Indexes at or beyond the
// capacity select no slot: reads give null and changes do nothing.
class RoadSideShopData {
public:
    using Slots = std::vector<std::unique_ptr<RoadSideShopSlot>>;

    // The number of slots kept without growing.
    static constexpr int RESERVED_SLOTS = 6;
    // Far beyond what players buy; a larger capacity from outside is cut to
    // it rather than filling the memory with empty slots.
    static constexpr int MAX_CAPACITY = 1000;

    RoadSideShopData() { _slots.reserve(RESERVED_SLOTS); }

    // Frees every slot, sets the fields and makes `capacity` empty slots
    // (0 to MAX_CAPACITY).
    void init(const std::string& marketId, int capacity, const std::string& marketUserId);
    // Frees every slot and makes `count` empty ones; the capacity stays.
    void reset(int count);
    // One more empty slot.
    void addOneSlot();

    SaleOrder* getSaleOrder(int index) const;
    const Slots& getSaleOrders() const { return _slots; }
    int getCapcity() const { return _capacity; }
    const std::string& getMarketId() const { return _marketId; }
    const std::string& getMarketUserId() const { return _marketUserId; }

    // Local changes: the slot's order is replaced or removed and the slot
    // becomes local.
    void insertSaleOrder(int index, std::unique_ptr<SaleOrder> order);
    void deleteSaleOrder(int index);
    // The slot keeps its order but becomes local, so a server copy older
    // than a local change (an advert) does not undo it.
    void markSlotLocal(int index);
    // The server's copy of a slot: a server-owned slot takes it; a local
    // slot with an order takes a newer order, or the sale of its own order;
    // a local empty slot keeps nothing; no slot takes an unsold copy of the
    // sold order it holds. A taken order makes the slot server-owned; an
    // order not taken is freed.
    void updateSaleOrderFromServer(int index, std::unique_ptr<SaleOrder> order);
    // Frees every slot.
    void clear();

private:
    RoadSideShopSlot* slotAt(int index) const;
    void makeEmptySlots(int count);

    std::string _marketId;
    int _capacity = 0;
    std::string _marketUserId;
    Slots _slots;
};

// The three markets kept in memory.
class PlayerRoadSideShopData {
public:
    enum RoadSideShopType { PLAYER = 0, FRIEND = 1, NPC = 2 };
    static constexpr int TYPE_COUNT = 3;

    static bool isTypeInRange(int type) { return type >= 0 && type < TYPE_COUNT; }

    // Null for a type outside RoadSideShopType.
    RoadSideShopData* getShop(int type) { return isTypeInRange(type) ? &_shops[type] : nullptr; }

private:
    RoadSideShopData _shops[TYPE_COUNT];
};
