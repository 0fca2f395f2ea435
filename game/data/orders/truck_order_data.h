#pragma once

#include <array>
#include <memory>

#include "game/data/orders/truck_mission.h"

// The truck order board: nine slots, each empty or holding an order, and the
// one place where a delivered order waits until its reward is collected.
// Slots outside 0-8 hold nothing: reads give null and changes are refused.
class TruckOrderData {
public:
    static constexpr int SLOT_COUNT = 9;

    static bool isSlotInRange(int slot) { return slot >= 0 && slot < SLOT_COUNT; }

    // Null for an empty slot.
    TruckMission* getTruckMission(int slot) const;
    bool isEmptySlot(int slot) const;
    // WAIT_TO_COLLECT_POSITION makes it the waiting order, replacing any
    // there (true); otherwise false when the slot is taken or out of range.
    bool insertTruckMission(int position, std::unique_ptr<TruckMission> mission);
    void removeTruckMission(int slot);
    // Moves the slot's order to the waiting place, replacing any there.
    void finishTruckMission(int slot);
    TruckMission* getWaitToCollectMission() const { return _waitToCollect.get(); }
    void collectWaitToCollectMission() { _waitToCollect.reset(); }
    // Empties the nine slots; the waiting order stays.
    void clear();

private:
    std::array<std::unique_ptr<TruckMission>, SLOT_COUNT> _slots;
    std::unique_ptr<TruckMission> _waitToCollect;
};
