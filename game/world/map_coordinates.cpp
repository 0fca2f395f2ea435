// The coordinate statics of Utils for the staggered isometric farm map.
#include <cmath>

#include "engine/core/log.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"

namespace {

// Moves `from` half a tile dimension toward `to`.
float toward(float from, float to, float half) { return from > to ? from - half : from + half; }

// A point falls in the box between the centres of two candidate tiles, one
// on an even row (A) and one on an odd row (B); the diamond edge the two
// tiles share cuts that box into two triangles. `d` is the point's distance
// down from the map's top edge; `positionOf` places a tile's box.
template <class PositionOf>
eng::Vec2 pickTile(const eng::Vec2& p, float d, const eng::Size& tileSize, PositionOf positionOf) {
    const float tw = tileSize.width;
    const float th = tileSize.height;
    // A: an even row begins once per tile height. With 100 x 50 tiles, p.x = 130 and d = 80 give
    // column 1 and row 2 * floor(1.6) = 2.
    const eng::Vec2 a(std::floor(p.x / tw), 2.0f * std::floor(d / th));
    // B: odd rows are set off by half a tile both ways, hence the halves added and taken away. The
    // same point gives column floor(0.8) = 0 and row 2 * floor(2.1) - 1 = 3.
    const eng::Vec2 b(std::floor((p.x - tw / 2) / tw), 2.0f * std::floor((d + th / 2) / th) - 1.0f);
    const eng::Vec2 centre(tw / 2, th / 2);
    const eng::Vec2 pa = positionOf(a) + centre;
    const eng::Vec2 pb = positionOf(b) + centre;
    // The other two corners of A's triangle, half a tile from A's centre toward B, first sideways
    // and then vertically. On a map of 10 rows the example has A's centre at (150, 200) and B's at
    // (100, 175), which gives (100, 200) and (150, 175).
    const eng::Vec2 alongX(toward(pa.x, pb.x, tw / 2), pa.y);
    const eng::Vec2 alongY(pa.x, toward(pa.y, pb.y, th / 2));
    // The line between those two corners is the shared edge. The example point (130, 195) lies 20
    // of 50 across and 5 of 25 down from A's centre; 0.4 + 0.2 is below 1, so A is chosen. A point
    // right on the edge goes to A too. The tile is not checked against the map's size: a negative
    // p.x gives a negative column.
    return Utils::isPointInTriangle(p, pa, alongX, alongY) ? a : b;
}

}  // namespace

eng::Vec2 Utils::convertToTileCoord(eng::TileMapLayer* layer, const eng::Vec2& point) {
    if (!layer) {
        eng::log("convertToTileCoord: no layer");
        return eng::Vec2(-1, -1);
    }
    // Takes off the map's offset, so that the point and the layer's tile positions are measured
    // from the same origin.
    const eng::Vec2 p(point.x - _mapXOffset, point.y - _mapYOffset);
    // Rows count down from the top while y grows upward, so the row has to be found from the
    // distance below the top edge.
    const float d = getIsometricStaggeredMapLayerHeight(layer) - p.y;
    return pickTile(p, d, layer->getMapTileSize(),
                    [layer](const eng::Vec2& tile) { return layer->getPositionAt(tile); });
}

eng::Vec2 Utils::convertToTileCoordWithoutMapObject(const eng::Size& mapSizeInTiles,
                                                    const eng::Size& tileSize,
                                                    const eng::Vec2& point) {
    // Both dimensions are divisors in pickTile.
    if (tileSize.width <= 0 || tileSize.height <= 0) {
        eng::log("convertToTileCoordWithoutMapObject: tile size %f x %f", tileSize.width,
                 tileSize.height);
        return eng::Vec2(-1, -1);
    }
    // Each row lies half a tile below the one before, so the height is half a tile per row plus
    // one more half. Ten rows of 50 give 25 + 250 = 275, and a point at y = 195 has d = 80.
    const float d = tileSize.height / 2 + mapSizeInTiles.height * tileSize.height / 2 - point.y;
    return pickTile(point, d, tileSize, [&](const eng::Vec2& tile) {
        return getPositionAtWithoutMapObject(mapSizeInTiles, tileSize, tile);
    });
}

eng::Vec2 Utils::getPositionAtWithoutMapObject(const eng::Size& mapSizeInTiles,
                                               const eng::Size& tileSize, const eng::Vec2& tile) {
    const int column = static_cast<int>(tile.x);
    const int row = static_cast<int>(tile.y);
    float x = column * tileSize.width;
    if (row % 2 == 1) x += tileSize.width / 2;
    // The last row sits at y = 0 and row 0 highest: with 10 rows of 50, row 2 gives 7 * 25 = 175.
    const float y = (mapSizeInTiles.height - row - 1) * tileSize.height / 2;
    return eng::Vec2(x, y);
}

eng::Vec2 Utils::convertToMapDrawingPosition(eng::TileMapLayer* layer, const eng::Vec2& tile) {
    if (!layer) return eng::Vec2();
    // Only the x is moved to the middle of the tile; the y stays at the box's lower edge, unlike
    // the centre used in pickTile.
    return layer->getPositionAt(tile) + eng::Vec2(layer->getMapTileSize().width / 2, 0);
}

float Utils::getIsometricStaggeredMapWidth(eng::TileMap* map) {
    return map ? map->getContentSize().width + map->getTileSize().width / 2 : 0.0f;
}

float Utils::getIsometricStaggeredMapHeight(eng::TileMap* map) {
    // The content height counts a full tile per row, but rows overlap by half: 500 with tiles 50
    // high gives 250 + 25 = 275.
    return map ? map->getContentSize().height / 2 + map->getTileSize().height / 2 : 0.0f;
}

float Utils::getIsometricStaggeredMapLayerWidth(eng::TileMapLayer* layer) {
    return layer ? layer->getContentSize().width + layer->getMapTileSize().width / 2 : 0.0f;
}

float Utils::getIsometricStaggeredMapLayerHeight(eng::TileMapLayer* layer) {
    return layer ? layer->getContentSize().height / 2 + layer->getMapTileSize().height / 2 : 0.0f;
}

bool Utils::isPointInTriangle(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b,
                              const eng::Vec2& c) {
    // d is twice the signed area of the triangle; s and t are the weights of a and b multiplied by
    // d, and c has the rest, d - s - t.
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float s = (b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y);
    const float t = (c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y);
    // The weights are compared with d instead of being divided by it, so a flat triangle causes no
    // division by zero. A negative d only means the corners run the other way round, and the tests
    // flip with it. Edges count as inside.
    if (d < 0) return s <= 0 && t <= 0 && s + t >= d;
    return s >= 0 && t >= 0 && s + t <= d;
}
