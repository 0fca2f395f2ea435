#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/renderer.h"
#include "engine/tilemap/ordered_properties.h"
#include "engine/tilemap/tile_map_file.h"

namespace eng {

class Texture2D;

// One layer of a staggered isometric map: rows of tiles from the top, odd rows
// shifted right by half a tile. Named by its layer name and placed by its map
// at the map's origin. Its content size is the raw size in tiles x tile size;
// the drawn extent of a staggered map (rows overlap by half a tile) is left
// to callers.
class TileMapLayer : public Node {
public:
    // The three high bits of a stored GID say how the tile is flipped.
    static constexpr uint32_t FLIPPED_HORIZONTALLY = 0x80000000u;
    static constexpr uint32_t FLIPPED_VERTICALLY = 0x40000000u;
    static constexpr uint32_t FLIPPED_DIAGONALLY = 0x20000000u;
    static constexpr uint32_t FLIP_MASK =
        FLIPPED_HORIZONTALLY | FLIPPED_VERTICALLY | FLIPPED_DIAGONALLY;

    // `texture` is the picture its tiles come from, null when it has none;
    // `firstGid` is the GID of that picture's top-left tile.
    static TileMapLayer* create(const TileMapLayerInfo& info, const Size& tileSize,
                                Texture2D* texture, uint32_t firstGid = 1);
    ~TileMapLayer() override;

    // The tile's GID without its flip bits; 0 for an empty tile and for any
    // tile outside the layer. Coordinates are truncated to whole tiles.
    uint32_t getTileGIDAt(const Vec2& tile) const;
    // The lower-left corner of the tile's box: x = column x tile width, plus
    // half a tile width when the row is odd (a negative odd row counts as
    // even); y = (rows - row - 1) x tile height / 2. Works outside the layer,
    // for any tile: one beyond the float range saturates.
    Vec2 getPositionAt(const Vec2& tile) const;

    const std::string& getLayerName() const { return getName(); }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _tileSize; }

    // In file order: see getPropertyNames().
    const ValueMap& getProperties() const { return _properties.values(); }
    const std::vector<std::string>& getPropertyNames() const { return _properties.names(); }
    // Value::Null when absent.
    const Value& getProperty(const std::string& name) const { return _properties.get(name); }

    // The layer's tile picture, null when it has none or it could not load.
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TileMapLayer() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    bool init(const TileMapLayerInfo& info, const Size& tileSize, Texture2D* texture,
              uint32_t firstGid);

private:
    // Six vertices per used tile, in GID order: each tile's box covered by
    // its cell of the picture (cells of tile size from the top-left, row by
    // row). Built on the first frame a backend draws and kept, since the
    // tiles never change; a tile the picture has no cell for gets a quad of
    // no area, so the count stays six per used tile.
    void buildVertices();

    uint32_t _firstGid = 1;
    std::vector<TriangleVertex> _vertices;
    bool _verticesBuilt = false;
    Size _layerSize;
    Size _tileSize;
    int _columns = 0;
    int _rows = 0;
    std::vector<uint32_t> _gids;
    size_t _usedTiles = 0;
    OrderedProperties _properties;
    Texture2D* _texture = nullptr;  // retained
};

}  // namespace eng
