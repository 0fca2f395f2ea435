#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/objects/actions/action_result.h"

class GameObject;
class Ranch;
class WorldObjectData;

namespace player_actions {

// A bought object dropped on a tile of the farm: the level's allowance, the
// price of the next one, a free footprint, then the object on the map (its
// record, its "construct" action) and the coins or diamonds paid. The
// object placed is handed back through placed when it is given.
ActionResult buyAndPlace(const std::string& modelId, const eng::Vec2& tile,
                         GameObject** placed = nullptr);

// A decoration the player put back into the store dropped on a tile: it
// was paid for once, so it comes back with its record (id, turn) and
// "move" to the tile, free of charge and outside the level's allowance of
// new ones. Refused, with the store untouched, when none of the model waits
// there or the tile is not free.
ActionResult placeFromStore(const std::string& modelId, const eng::Vec2& tile,
                            GameObject** placed = nullptr);

// The pen's animal dropped on the pen: the level's allowance, the price of
// the next one, room in the pen, then the animal (its record, its "spawn")
// and the price paid.
ActionResult buyAnimal(Ranch* ranch);

// Writes the record's facing as "rotate" (not in the offline demo).
void queueTurn(const WorldObjectData& record, int rotated);

// The object's facing kept in its record (each kind of record has its own
// rotated field) and written as "rotate".
template <class Record>
ActionResult turnObject(Record* record, bool flipped) {
    if (!record) return ActionResult::refused("no record to turn");
    record->rotated = flipped ? 1 : 0;
    queueTurn(*record, record->rotated);
    return ActionResult::done();
}

}  // namespace player_actions
