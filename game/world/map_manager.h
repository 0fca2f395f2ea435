#pragma once

#include <memory>

#include "game/world/diamond_map.h"
#include "game/world/staggered_map.h"

// An occupancy grid: the staggered tiles of a map and the diamond-aligned
// view of the same cells that the path search walks. The farm's grid belongs
// to WorldObjectManager; each ranch keeps one of its own.
class MapManager {
public:
    // A grid without cells until initMapWithSizse.
    MapManager();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Builds width x height tiles, all blocked, and their diamond mirror,
    // replacing any earlier grid. A size below 1 gives a grid without cells.
    bool initMapWithSizse(int width, int height);

    StaggeredMap* getStaggeredMap() const { return _staggeredMap.get(); }
    DiamondMap* getDiamondMap() const { return _diamondMap.get(); }

    // The diamond row and column of staggered tile (x, y). Tiles next to each
    // other on the staggered map are neighbours (straight or diagonal) here.
    int getDiamondMapR(int x, int y) const;
    int getDiamondMapC(int x, int y) const;

private:
    std::unique_ptr<StaggeredMap> _staggeredMap;
    std::unique_ptr<DiamondMap> _diamondMap;
    int _evenRowOffset = 0;
    int _oddRowOffset = 0;
    int _evenColumnOffset = 0;
    int _oddColumnOffset = 0;
};
