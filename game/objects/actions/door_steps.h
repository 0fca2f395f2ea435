#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/actions/action_result.h"

class ProductionData;

// The steps the doors share: a new job written for the server, a harvest
// collected into storage, the room the store has for it, and the items an
// action takes from storage.
namespace player_actions {

// Where a job runs: the record the server knows it by.
struct JobPlace {
    std::string subClass;
    std::string modelId;
    std::string worldObjectId;
    std::string worldId;
};

// A new job of the item at the place, starting at startMs and lasting the
// item's production time, written as "produce" (not in the offline demo).
// The caller hands it to the record that keeps it.
ProductionData* queueProductionJob(const std::string& itemId, const JobPlace& place,
                                   int64_t startMs);

// Refused with the capacity reason when the item's store cannot take n more.
ActionResult checkStoreRoom(const std::string& itemId, int n);

// The quantity of the item into storage with its experience and any level
// reached; written as "harvest" of the job on the object when there is a
// job (one the server never heard of writes nothing).
void collectProduct(const ProductionData* job, const std::string& worldObjectId,
                    const std::string& itemId, int quantity);

// Refused with what is short when the storage holds less than the items.
ActionResult checkStock(const std::vector<ActionResult::ItemCount>& items);

// The items out of storage; checked with checkStock first.
void takeItems(const std::vector<ActionResult::ItemCount>& items);

}  // namespace player_actions
