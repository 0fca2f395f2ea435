/*
 * Keeps one market's slots and settles which copy of an order wins when the player's changes and
 * the server's messages meet. Local inserts, deletes and marks take a slot out of the server's
 * hands; updateSaleOrderFromServer gives it back once the server brings a newer order or a sale.
 * Access by index goes through slotAt, so a bad index changes nothing.
 */
#include "game/data/orders/road_side_shop_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/static/time_util.h"

void RoadSideShopData::init(const std::string& marketId, int capacity,
                            const std::string& marketUserId) {
    clear();
    _marketId = marketId;
    if (capacity < 0 || capacity > MAX_CAPACITY) {
        eng::log("Market %s: capacity %d cut to 0-%d", marketId.c_str(), capacity, MAX_CAPACITY);
    }
    _capacity = std::clamp(capacity, 0, MAX_CAPACITY);
    _marketUserId = marketUserId;
    makeEmptySlots(_capacity);
}

void RoadSideShopData::reset(int count) {
    clear();
    makeEmptySlots(count);
}

void RoadSideShopData::addOneSlot() {
    ++_capacity;
    makeEmptySlots(1);
}

void RoadSideShopData::makeEmptySlots(int count) {
    for (int i = 0; i < count; ++i) _slots.push_back(std::make_unique<RoadSideShopSlot>());
}

RoadSideShopSlot* RoadSideShopData::slotAt(int index) const {
    // Both limits are needed: reset and clear change the number of slots without touching the
    // capacity, so either can be the smaller.
    if (index < 0 || index >= _capacity || index >= static_cast<int>(_slots.size())) {
        return nullptr;
    }
    return _slots[static_cast<size_t>(index)].get();
}

SaleOrder* RoadSideShopData::getSaleOrder(int index) const {
    RoadSideShopSlot* slot = slotAt(index);
    return slot ? slot->order.get() : nullptr;
}

void RoadSideShopData::insertSaleOrder(int index, std::unique_ptr<SaleOrder> order) {
    RoadSideShopSlot* slot = slotAt(index);
    if (!slot) return;
    slot->order = std::move(order);
    slot->fromServer = false;
}

void RoadSideShopData::deleteSaleOrder(int index) {
    RoadSideShopSlot* slot = slotAt(index);
    if (!slot) return;
    slot->order.reset();
    slot->fromServer = false;
}

void RoadSideShopData::markSlotLocal(int index) {
    if (RoadSideShopSlot* slot = slotAt(index)) slot->fromServer = false;
}

void RoadSideShopData::updateSaleOrderFromServer(int index, std::unique_ptr<SaleOrder> order) {
    RoadSideShopSlot* slot = slotAt(index);
    if (!slot) return;
    const SaleOrder* local = slot->order.get();
    // Messages may arrive out of order: a sold order never goes back to
    // unsold through an older copy of itself.
    if (local && order && local->market_transition_id == order->market_transition_id &&
        !local->buyer_user_id.empty() && order->buyer_user_id.empty()) {
        return;
    }
    // A null order is taken too, which is how the server empties a slot it owns.
    if (slot->fromServer) {
        slot->order = std::move(order);
        return;
    }
    // In a local slot a null from the server does not remove the player's order, and a server
    // order does not refill a slot emptied locally.
    if (!local || !order) return;
    bool replace = false;
    if (order->market_transition_id != local->market_transition_id) {
        // Two different orders are settled by creation time, and a tie keeps the local one.
        replace = TimeUtil::convertServerTimestampToMilliS(order->create_time, 8) >
                  TimeUtil::convertServerTimestampToMilliS(local->create_time, 8);
    } else {
        replace = local->buyer_user_id.empty() && !order->buyer_user_id.empty();
    }
    if (!replace) return;
    slot->order = std::move(order);
    slot->fromServer = true;
}

void RoadSideShopData::clear() { _slots.clear(); }
