#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/game/startup_bundle_writer.h"

// The full farm the farm benchmarks measure: what a player's farm holds at
// the end of the first season, laid out on the packaged map by the world's
// own grid, and written as the start-up bundle the server would send for it.
// Every object kind the bundle carries is in it, so each kind's cost shows
// in the figures once it has its looks and life.
namespace benchfarm {

// The player the bundles belong to.
constexpr const char kFarmUser[] = "1KMPBTOyJ6-9QICbar8ypP";
// The server's clock at the end of the season, 2017-05-03 14:07:09 in the
// server's zone, as the game parameter answer gives it.
constexpr long long kSeasonEndMs = 1493791629000LL;
constexpr const char kSeasonEndTimestamp[] = "2017-05-03 14:07:09";
// The farm grows outwards from this tile, above the home, where the camera
// held inside the map's margins can centre it.
constexpr Tile kFarmCentre{28, 44};

// The packaged static data, read from the source tree.
std::string packagedStaticData();

// Points the resource root at the source tree and the search path at its
// "res", as the game finds its packaged files.
void usePackagedResources();

// The full farm's world objects (the map's own included, animals left out:
// they live in their ranches), and a farm four times its size for the
// frame's growth.
constexpr size_t kFullFarmObjects = 500;
constexpr size_t kGrownFarmObjects = 2000;

struct FarmBundle {
    std::string text;
    // The objects of the player's world list once the farm is built.
    size_t worldObjects = 0;
    // The world objects written, animals included.
    size_t objects = 0;
    // The records given a place on the map, animals left out (they live in
    // their ranches), and the map obstacles written as cleared.
    size_t placedRecords = 0;
    size_t clearedObstacles = 0;
    // The planned objects the map had no room for.
    size_t unplaced = 0;
};

// The full farm's start-up bundle: the barn and silo, the seven machines with
// queued jobs, four full ranches of each kind, and fields at every stage of
// growth and decorations of every kind (three fields to one decoration) up
// to the given number of world objects. It builds the player's empty farm
// from the map file to find free places (so the resources must be reachable
// and the world not built), and leaves the world without a farm again.
FarmBundle fullFarmBundle(size_t worldObjects = kFullFarmObjects);

// A new player's start-up bundle: no objects of their own, so the farm is
// the map, its obstacles and the fixed buildings.
FarmBundle emptyFarmBundle();

// The player's world records that have no object standing on the built
// farm (a decoration in store counts as standing).
size_t recordsWithoutObject();

}  // namespace benchfarm
