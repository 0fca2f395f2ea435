// The data set's farms on the farm's tiles.
#include "server/src/data_set.h"

#include <algorithm>

namespace farmsrv {

// Starts from the fixed places and adds each obstacle whose name is not in cleared. An empty list
// leaves every obstacle standing, and a name that matches no obstacle changes nothing.
TileOccupancy DataSet::standingFootprints(const std::vector<std::string>& cleared) const {
    TileOccupancy used = farmMap_.fixedFootprints();
    for (const auto& [name, spot] : obstacles_) {
        if (std::find(cleared.begin(), cleared.end(), name) == cleared.end()) {
            used.add(farmMap_.footprint(spot.model, spot.tile), name);
        }
    }
    return used;
}

void DataSet::checkFarmTiles(std::vector<std::string>& errors) const {
    for (const auto& [id, model] : objects_) {
        // Animals are let through without a grid; every other kind of object must have one.
        if (model.kind != ObjectKind::Animal && !farmMap_.hasGrid(id)) {
            errors.push_back("farm-map.json: " + id + " has no grid");
        }
    }
    for (const char* storage : {"storage-a", "storage-b"}) {
        if (!farmMap_.hasGrid(storage)) {
            errors.push_back(std::string("farm-map.json: ") + storage + " has no grid");
        }
    }
    // The obstacles among themselves and the fixed places.
    TileOccupancy placed = farmMap_.fixedFootprints();
    for (const auto& [name, spot] : obstacles_) {
        const std::vector<Tile> tiles = farmMap_.footprint(spot.model, spot.tile);
        // Tested before its own tiles are added, or the obstacle would be found standing on
        // itself.
        const std::string problem = farmMap_.standingProblem(tiles, placed);
        if (!problem.empty()) {
            errors.push_back("obstacles.json: " + name + " " + problem);
        }
        // Added even after a problem, so later obstacles are still checked against this one.
        placed.add(tiles, name);
    }
    struct Farm {
        const char* name;
        const std::vector<SeedObject>& objects;
        std::vector<std::string> cleared;
    } farms[] = {{"the starting farm", startingFarm_.objects, {}},
                 {"the built-in character's farm", npcFarm_.objects, npcFarm_.destructions}};
    for (const Farm& farm : farms) {
        // Each farm gets its own occupancy, so the two never collide with each other. Obstacles
        // named in the farm's cleared list leave their tiles free for its objects.
        TileOccupancy used = standingFootprints(farm.cleared);
        for (const SeedObject& o : farm.objects) {
            const std::vector<Tile> tiles = farmMap_.footprint(o.model, {o.x, o.y});
            // Serves both as the start of the error text and as the name under which the object's
            // tiles are recorded.
            const std::string where = std::string(farm.name) + ": " + o.model + " at " +
                                      std::to_string(o.x) + "," + std::to_string(o.y);
            const std::string problem = farmMap_.standingProblem(tiles, used);
            if (!problem.empty()) {
                errors.push_back(where + " " + problem);
            }
            used.add(tiles, where);
        }
    }
}

}  // namespace farmsrv
