#include "engine/tilemap/tile_map_layer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_coords.h"

namespace eng {

namespace {

// A position of a tile far beyond any map saturates rather than leaving the
// float range.
float toFloat(double value) {
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace

TileMapLayer* TileMapLayer::create(const TileMapLayerInfo& info, const Size& tileSize,
                                   Texture2D* texture, uint32_t firstGid) {
    return createAutoreleased<TileMapLayer>(info, tileSize, texture, firstGid);
}

TileMapLayer::~TileMapLayer() {
    if (_texture) _texture->release();
}

bool TileMapLayer::init(const TileMapLayerInfo& info, const Size& tileSize, Texture2D* texture,
                        uint32_t firstGid) {
    if (!Node::init()) return false;
    _firstGid = firstGid;
    setName(info.name);
    _columns = info.width;
    _rows = info.height;
    _layerSize = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    _tileSize = tileSize;
    _gids = info.gids;
    for (uint32_t gid : _gids) {
        if ((gid & ~FLIP_MASK) != 0) ++_usedTiles;
    }
    _properties = info.properties;
    _texture = texture;
    if (_texture) _texture->retain();
    setContentSize(Size(_layerSize.width * tileSize.width, _layerSize.height * tileSize.height));
    return true;
}

uint32_t TileMapLayer::getTileGIDAt(const Vec2& tile) const {
    // Compare before truncating, so that -0.5 is outside rather than column 0.
    if (!(tile.x >= 0.0f && tile.y >= 0.0f && tile.x < static_cast<float>(_columns) &&
          tile.y < static_cast<float>(_rows))) {
        return 0;
    }
    size_t index = static_cast<size_t>(static_cast<int>(tile.y)) * static_cast<size_t>(_columns) +
                   static_cast<size_t>(static_cast<int>(tile.x));
    return _gids[index] & ~FLIP_MASK;
}

Vec2 TileMapLayer::getPositionAt(const Vec2& tile) const {
    // Whole tiles in double rather than int: a tile far off the layer (a
    // coordinate near either end of the int range, or beyond it) would
    // overflow an int on the way, while a double holds every float tile and
    // the row arithmetic exactly.
    const double column = std::trunc(static_cast<double>(tile.x));
    const double row = std::trunc(static_cast<double>(tile.y));
    // fmod keeps the sign, so a negative odd row is not shifted.
    const double shift = std::fmod(row, 2.0) == 1.0 ? _tileSize.width / 2.0 : 0.0;
    return Vec2(toFloat(column * _tileSize.width + shift),
                toFloat((_rows - row - 1.0) * _tileSize.height / 2.0));
}

void TileMapLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // One command for the whole layer: two triangles per used tile.
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::TRIANGLES, transform, "TileMapLayer");
    if (_texture) command.texture = _texture->getPath();
    command.program = GLProgram::POSITION_TEXTURE_COLOR;
    command.vertexCount = _usedTiles * 6;
    if (renderer->drawsGeometry() && _texture) {
        if (!_verticesBuilt) buildVertices();
        command.textureObject = _texture;
        command.vertices = _vertices.data();
    }
    renderer->addCommand(std::move(command));
}

void TileMapLayer::buildVertices() {
    _verticesBuilt = true;
    _vertices.clear();
    _vertices.reserve(_usedTiles * 6);
    float textureWidth = static_cast<float>(_texture->getPixelsWide());
    float textureHeight = static_cast<float>(_texture->getPixelsHigh());
    int cellColumns = _tileSize.width > 0 ? static_cast<int>(textureWidth / _tileSize.width) : 0;
    int cellRows = _tileSize.height > 0 ? static_cast<int>(textureHeight / _tileSize.height) : 0;
    uint32_t cells = static_cast<uint32_t>(cellColumns) * static_cast<uint32_t>(cellRows);
    bool warned = false;
    const Color4B white(255, 255, 255, 255);
    for (size_t i = 0; i < _gids.size(); ++i) {
        uint32_t gid = _gids[i] & ~FLIP_MASK;
        if (gid == 0) continue;
        int column = static_cast<int>(i % static_cast<size_t>(_columns));
        int row = static_cast<int>(i / static_cast<size_t>(_columns));
        Vec2 origin = getPositionAt(Vec2(static_cast<float>(column), static_cast<float>(row)));
        Vec2 corners[4] = {origin, Vec2(origin.x + _tileSize.width, origin.y),
                           Vec2(origin.x + _tileSize.width, origin.y + _tileSize.height),
                           Vec2(origin.x, origin.y + _tileSize.height)};
        Vec2 uv[4];
        if (gid < _firstGid || gid - _firstGid >= cells) {
            if (!warned) {
                log("TileMapLayer: %s: tile %u is not in %s; not drawn", getName().c_str(), gid,
                    _texture->getPath().c_str());
                warned = true;
            }
            for (Vec2& corner : corners) corner = origin;
        } else {
            uint32_t cell = gid - _firstGid;
            Rect rect(
                static_cast<float>(cell % static_cast<uint32_t>(cellColumns)) * _tileSize.width,
                static_cast<float>(cell / static_cast<uint32_t>(cellColumns)) * _tileSize.height,
                _tileSize.width, _tileSize.height);
            quadTexCoords(rect, false, textureWidth, textureHeight, uv);
        }
        // Corners bottom-left, bottom-right, top-right, top-left: a diagonal
        // flip (applied first) swaps the picture's axes, then the others mirror.
        uint32_t flags = _gids[i];
        if (flags & FLIPPED_DIAGONALLY) std::swap(uv[1], uv[3]);
        if (flags & FLIPPED_HORIZONTALLY) {
            std::swap(uv[0], uv[1]);
            std::swap(uv[2], uv[3]);
        }
        if (flags & FLIPPED_VERTICALLY) {
            std::swap(uv[0], uv[3]);
            std::swap(uv[1], uv[2]);
        }
        for (int corner : {0, 1, 2, 0, 2, 3})
            _vertices.push_back({corners[corner], white, uv[corner]});
    }
}

}  // namespace eng
