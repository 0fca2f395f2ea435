#include "engine/tilemap/tile_map_layer.h"

#include "engine/render/gl_program.h"
#include "engine/render/texture2d.h"
#include "engine/scene/renderer.h"

namespace eng {

TileMapLayer* TileMapLayer::create(const TileMapLayerInfo& info, const Size& tileSize,
                                   Texture2D* texture) {
    return createAutoreleased<TileMapLayer>(info, tileSize, texture);
}

TileMapLayer::~TileMapLayer() {
    if (_texture) _texture->release();
}

bool TileMapLayer::init(const TileMapLayerInfo& info, const Size& tileSize, Texture2D* texture) {
    if (!Node::init()) return false;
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
    int column = static_cast<int>(tile.x);
    int row = static_cast<int>(tile.y);
    // C++ remainder keeps the sign, so a negative odd row is not shifted.
    float shift = row % 2 == 1 ? _tileSize.width / 2.0f : 0.0f;
    return Vec2(static_cast<float>(column) * _tileSize.width + shift,
                static_cast<float>(_rows - row - 1) * _tileSize.height / 2.0f);
}

void TileMapLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // One command for the whole layer: two triangles per used tile.
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::TRIANGLES, transform, "TileMapLayer");
    if (_texture) command.texture = _texture->getPath();
    command.program = GLProgram::POSITION_TEXTURE_COLOR;
    command.vertexCount = _usedTiles * 6;
    renderer->addCommand(std::move(command));
}

}  // namespace eng
