// The farm's tiles as the game's map has them: which tiles objects may stand
// on, the places the game fixes on every farm and each model's footprint.
// Read from the data set's "farm-map.json", which the map tool writes from
// the same source as the map the client loads.
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace farmsrv {

using Tile = std::pair<int, int>;  // x, y on the staggered map

// A footprint the game puts on every farm (the home, the roadside shop...).
struct FixedPlace {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The tiles covered by footprints, each with the name of what stands there.
class TileOccupancy {
public:
    void add(const std::vector<Tile>& tiles, const std::string& owner);
    // The owner of the first of the tiles already covered; empty when none is.
    std::string ownerOfAny(const std::vector<Tile>& tiles) const;

private:
    std::map<Tile, std::string> owners_;
};

class FarmMap {
public:
    // Reads the document; every problem goes to `errors`.
    void read(const rapidjson::Value& doc, std::vector<std::string>& errors);

    // On the map and painted free for objects.
    bool isFree(const Tile& tile) const;
    bool hasGrid(const std::string& modelId) const { return grids_.count(modelId) != 0; }
    // The tiles a model covers when anchored at `anchor`, its lowest tile;
    // empty for a model without a grid.
    std::vector<Tile> footprint(const std::string& modelId, const Tile& anchor) const;
    // The footprints of the fixed places, by their names.
    TileOccupancy fixedFootprints() const;
    // Why a footprint cannot stand on these tiles: "stands on a blocked tile"
    // or "overlaps " + the owner of a used one; empty when it can.
    std::string standingProblem(const std::vector<Tile>& tiles, const TileOccupancy& used) const;

private:
    std::vector<std::string> free_;  // per row y: '1' free, '0' blocked, by x
    std::vector<FixedPlace> fixed_;
    std::map<std::string, std::pair<int, int>> grids_;  // width, height
};

// Width runs up-left and height up-right from the anchor; each row of the
// walk starts one tile up-right of the previous one (the game's own walk).
std::vector<Tile> footprintTiles(const Tile& anchor, int width, int height);

}  // namespace farmsrv
