/*
 * Loads the tile map from JSON and answers where a footprint may stand. read() fills the free
 * rows, the fixed places and the model grids. footprint() turns a model's grid into a list of
 * tiles, and standingProblem() tests that list against the free rows and a TileOccupancy. The
 * occupancy usually begins as fixedFootprints(), to which a caller can add the tiles of further
 * objects.
 */
#include "server/src/farm_map.h"

#include "server/src/json_util.h"

namespace farmsrv {

// Returns width * height tiles, the anchor first. Columns shift only on every second row because
// the map is staggered. For anchor (5, 4) and size 2 by 2 the first row is (5, 4), (4, 3); the
// next starts at (5, 3) and goes on to (5, 2).
std::vector<Tile> footprintTiles(const Tile& anchor, int width, int height) {
    std::vector<Tile> tiles;
    int rowX = anchor.first;
    int rowY = anchor.second;
    for (int h = 0; h < height; ++h) {
        int x = rowX;
        int y = rowY;
        for (int w = 0; w < width; ++w) {
            tiles.emplace_back(x, y);
            // Up-left: on an even row the neighbour is one column to the left.
            if (y % 2 == 0) {
                --x;
            }
            --y;
        }
        // Up-right: on an odd row the neighbour is one column to the right.
        if (rowY % 2 != 0) {
            ++rowX;
        }
        --rowY;
    }
    return tiles;
}

// Reading goes on after most faults, so that one run reports many of them. Faulty rows and places
// are stored all the same, so the contents count only when no error was added. Rows and places are
// appended, so an object is meant to be read once.
void FarmMap::read(const rapidjson::Value& doc, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) { errors.push_back("farm-map.json: " + what); };
    if (!doc.IsObject()) {
        fail("must be an object");
        return;
    }
    const int64_t columns = integerMember(doc, "columns").value_or(0);
    const int64_t rows = integerMember(doc, "rows").value_or(0);
    const rapidjson::Value* freeRows = findMember(doc, "free_tiles");
    if (columns <= 0 || rows <= 0 || freeRows == nullptr || !freeRows->IsArray() ||
        static_cast<int64_t>(freeRows->Size()) != rows) {
        fail("needs \"columns\", \"rows\" and one \"free_tiles\" row per row");
    } else {
        for (const rapidjson::Value& row : freeRows->GetArray()) {
            const std::string text = row.IsString() ? row.GetString() : "";
            if (static_cast<int64_t>(text.size()) != columns ||
                text.find_first_not_of("01") != std::string::npos) {
                fail("a row of \"free_tiles\" must be " + std::to_string(columns) +
                     " characters of 0 and 1");
            }
            free_.push_back(text);
        }
    }
    const rapidjson::Value* fixed = findMember(doc, "fixed");
    if (fixed == nullptr || !fixed->IsArray()) {
        fail("needs a \"fixed\" list");
    } else {
        for (const rapidjson::Value& f : fixed->GetArray()) {
            // The defaults are values the check below rejects. A missing coordinate becomes -1,
            // because 0 is a valid one.
            FixedPlace place{textMember(f, "name").value_or(""),
                             static_cast<int>(integerMember(f, "x").value_or(-1)),
                             static_cast<int>(integerMember(f, "y").value_or(-1)),
                             static_cast<int>(integerMember(f, "width").value_or(0)),
                             static_cast<int>(integerMember(f, "height").value_or(0))};
            if (place.name.empty() || place.x < 0 || place.y < 0 || place.width <= 0 ||
                place.height <= 0) {
                fail("a fixed place needs a name, a tile and a positive size");
            }
            fixed_.push_back(place);
        }
    }
    const rapidjson::Value* grids = findMember(doc, "grids");
    if (grids == nullptr || !grids->IsObject()) {
        fail("needs a \"grids\" object");
        return;
    }
    for (auto it = grids->MemberBegin(); it != grids->MemberEnd(); ++it) {
        const rapidjson::Value& g = it->value;
        // The order matters: the array and its size are checked before g[0] and g[1] are touched.
        if (!g.IsArray() || g.Size() != 2 || !g[0].IsInt() || !g[1].IsInt() || g[0].GetInt() < 1 ||
            g[1].GetInt() < 1) {
            fail(std::string("the grid of ") + it->name.GetString() + " must be [width, height]");
            continue;
        }
        grids_[it->name.GetString()] = {g[0].GetInt(), g[1].GetInt()};
    }
}

// Tiles off the map count as not free, so footprints that run over an edge need no check of their
// own.
bool FarmMap::isFree(const Tile& tile) const {
    const auto [x, y] = tile;
    if (x < 0 || y < 0 || y >= static_cast<int>(free_.size())) {
        return false;
    }
    const std::string& row = free_[static_cast<size_t>(y)];
    return x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)] == '1';
}

// An empty result passes standingProblem() without complaint, so a caller must use hasGrid() to
// notice a model without a grid.
std::vector<Tile> FarmMap::footprint(const std::string& modelId, const Tile& anchor) const {
    auto it = grids_.find(modelId);
    if (it == grids_.end()) {
        return {};
    }
    return footprintTiles(anchor, it->second.first, it->second.second);
}

TileOccupancy FarmMap::fixedFootprints() const {
    TileOccupancy used;
    for (const FixedPlace& f : fixed_) {
        used.add(footprintTiles({f.x, f.y}, f.width, f.height), f.name);
    }
    return used;
}

std::string FarmMap::standingProblem(const std::vector<Tile>& tiles,
                                     const TileOccupancy& used) const {
    // All tiles are checked for blocked ground before any overlap is looked for, so a footprint
    // with both problems is reported as blocked.
    for (const Tile& t : tiles) {
        if (!isFree(t)) {
            return "stands on a blocked tile";
        }
    }
    const std::string other = used.ownerOfAny(tiles);
    return other.empty() ? std::string() : "overlaps " + other;
}

void TileOccupancy::add(const std::vector<Tile>& tiles, const std::string& owner) {
    for (const Tile& t : tiles) {
        // emplace keeps an existing entry, so a tile covered twice stays with its first owner.
        owners_.emplace(t, owner);
    }
}

std::string TileOccupancy::ownerOfAny(const std::vector<Tile>& tiles) const {
    for (const Tile& t : tiles) {
        auto it = owners_.find(t);
        if (it != owners_.end()) {
            return it->second;
        }
    }
    return {};
}

}  // namespace farmsrv
