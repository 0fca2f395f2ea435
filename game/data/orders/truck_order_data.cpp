/*
 * Holds truck orders by unique_ptr, so placing, finishing or dropping one is a change of ownership
 * between the board slots and the waiting place.
 */
#include "game/data/orders/truck_order_data.h"

TruckMission* TruckOrderData::getTruckMission(int slot) const {
    return isSlotInRange(slot) ? _slots[slot].get() : nullptr;
}

bool TruckOrderData::isEmptySlot(int slot) const { return getTruckMission(slot) == nullptr; }

bool TruckOrderData::insertTruckMission(int position, std::unique_ptr<TruckMission> mission) {
    if (!mission) return false;
    if (position == TruckMission::WAIT_TO_COLLECT_POSITION) {
        _waitToCollect = std::move(mission);
        return true;
    }
    // The mission was passed by value, so a refused order is destroyed when the call returns.
    if (!isSlotInRange(position) || _slots[position]) return false;
    _slots[position] = std::move(mission);
    return true;
}

void TruckOrderData::removeTruckMission(int slot) {
    if (isSlotInRange(slot)) _slots[slot].reset();
}

void TruckOrderData::finishTruckMission(int slot) {
    if (!isSlotInRange(slot) || !_slots[slot]) return;
    // The move leaves the slot empty and frees any order still waiting.
    _waitToCollect = std::move(_slots[slot]);
}

void TruckOrderData::clear() {
    for (auto& slot : _slots) slot.reset();
}
