#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/size.h"
#include "engine/tilemap/ordered_properties.h"

namespace eng {

// The contents of a map file, as read and checked (see
// docs/formats/tile-map.md). Only staggered isometric maps staggered on the
// y axis with odd rows shifted exist in this format.
struct TilesetInfo {
    uint32_t firstGid = 1;
    std::string image;  // as written: relative to the map file's folder
};

struct TileMapLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids;  // row by row from the top, flip bits kept
    OrderedProperties properties;
};

struct TileMapFileInfo {
    int width = 0;   // in tiles
    int height = 0;  // in tiles
    Size tileSize;
    std::vector<TilesetInfo> tilesets;
    std::vector<TileMapLayerInfo> layers;
    OrderedProperties properties;
};

// Parses and validates a map file's text. On any fault logs one line naming
// `source` and the fault, and returns false.
bool readTileMapFile(const std::string& text, const std::string& source, TileMapFileInfo* out);

}  // namespace eng
