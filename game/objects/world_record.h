#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/size.h"
#include "game/data/player/world_object_data.h"
#include "game/world/game_object.h"

// What every farm object shares in how it stands on the map and how it keeps
// its record. The world's record lists own every record; objects keep plain
// pointers into them.

// Gives an object standing on whole tiles its footprint and the box the
// depth sort orders it by.
void setUpTileFootprint(GameObject* object, const eng::Size& grid);

// Takes a record of the object's world into the object: its model id, and on
// the player's own farm one more of that model counted (numbering new
// objects must see every placed one; a visited farm counts nothing).
void countWorldRecord(GameObject* object, const WorldObjectData& record);

// The id of one more object of the model the player owns, counted at once.
// Ids are numbered by the model's count, and the build shop's price and level
// limit read that count too: an id handed out uncounted is handed out again
// to the next object of the model, which the server then refuses. So every
// kind, bought animals included, takes its new ids here.
std::string claimNewObjectId(const std::string& modelId);

// Makes the record of an object the player has just built, with an id from
// claimNewObjectId, at the object's tile, and hands it to the world's list.
// The object's node name becomes the new id.
WorldObjectData* addNewWorldRecord(GameObject* object, std::unique_ptr<WorldObjectData> record,
                                   const char* subClass);

// The record as the object's own kind, counted; null (logged) when it is
// null or of another kind, so a bad bundle leaves the object without one.
template <class Record>
Record* adoptWorldRecord(GameObject* object, WorldObjectData* record) {
    auto* typed = dynamic_cast<Record*>(record);
    if (!typed) {
        eng::log("World record %s does not fit object %s",
                 record ? record->world_object_id.c_str() : "(none)", object->getName().c_str());
        return nullptr;
    }
    countWorldRecord(object, *typed);
    return typed;
}

template <class Record>
Record* addNewWorldRecordOf(GameObject* object, const char* subClass) {
    return static_cast<Record*>(addNewWorldRecord(object, std::make_unique<Record>(), subClass));
}
