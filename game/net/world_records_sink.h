#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/player/world_object_data.h"
#include "game/data/seams/seam.h"

// Where the server link leaves the world records a bundle brings: the
// placed objects and the cleared obstacles of the player's farm and of a
// visited one. The world keeps them and builds the farms from them
// (WorldObjectManager); app/ fills this seam at start-up with its calls.
// Unfilled, records handed over are freed at once and nothing is kept.
class WorldRecordsSink : public SeamSlot<WorldRecordsSink> {
public:
    enum Farm { PLAYER, VISITED };

    virtual ~WorldRecordsSink() = default;

    // Frees the farm's records, before its bundle is read again.
    virtual void clearRecords(Farm farm);
    // Appends a complete record (a ranch with its animals) to the farm's
    // list, which owns it from then on.
    virtual void addRecord(Farm farm, std::unique_ptr<WorldObjectData> record);
    // Replaces the node names of the farm's cleared obstacles.
    virtual void setDestructions(Farm farm, const std::vector<std::string>& names);
};
