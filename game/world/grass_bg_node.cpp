/*
 * Lays out a grid of grass sprites once, when the node is created, and afterwards only switches
 * their visibility. createWithSize makes the node and initWithSize fills _rows with child sprites,
 * recording the tile size and the row and column counts. Each update divides the screen's corners,
 * taken into the map root's space, by that tile size and shows the block of tiles between them.
 * The indices are clamped to the recorded counts, so the counts and _rows must stay in step.
 */
#include "game/world/grass_bg_node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "game/world/world_object_manager.h"

GrassBGNode* GrassBGNode::createWithSize(int width, int height) {
    GrassBGNode* node = new (std::nothrow) GrassBGNode();
    if (node && node->initWithSize(width, height)) {
        node->autorelease();
        return node;
    }
    // Reached when the allocation or the init failed; deleting null does nothing, so both cases
    // can share this line.
    delete node;
    return nullptr;
}

bool GrassBGNode::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(kGrassTexture);
    if (texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        eng::log("GrassBGNode: no grass picture %s", kGrassTexture);
        return false;
    }
    // Seen from far out the grass would shimmer without mipmaps; nearest
    // filtering keeps the one-pixel overlap of neighbours from blurring.
    texture->generateMipmap();
    texture->setTexParameters(eng::gl::NEAREST_MIPMAP_NEAREST, eng::gl::NEAREST,
                              eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE);

    _tileWidth = static_cast<float>(texture->getPixelsWide());
    _tileHeight = static_cast<float>(texture->getPixelsHigh());
    // Only whole tiles count: a height of 1000 with tiles 300 high gives floor(3.33) = 3 rows,
    // which span 898 with the overlap. A size below one tile, or a negative one, gives 0; init
    // still succeeds, with no tiles.
    _rowCount = std::max(0, static_cast<int>(std::floor(height / _tileHeight)));
    _columns = std::max(0, static_cast<int>(std::floor(width / _tileWidth)));
    _rows.assign(static_cast<size_t>(_rowCount), {});
    for (int r = 0; r < _rowCount; ++r) {
        for (int c = 0; c < _columns; ++c) {
            eng::Sprite* tile = eng::Sprite::createWithTexture(texture);
            if (tile == nullptr) return false;
            // Neighbours overlap by a pixel so no seam shows between them.
            tile->setPosition(eng::Vec2(c * (_tileWidth - 1), r * (_tileHeight - 1)));
            addChild(tile);
            _rows[static_cast<size_t>(r)].push_back(tile);
        }
    }
    return true;
}

void GrassBGNode::update(float) {
    for (auto& row : _rows) {
        for (eng::Sprite* tile : row) tile->setVisible(false);
    }
    eng::Node* mapRoot = WorldObjectManager::getInstance()->getMapRoot();
    // The zero counts must be caught here, because clamp would turn a count of 0 into index -1.
    if (mapRoot == nullptr || _rowCount == 0 || _columns == 0) return;

    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 lowerLeft = mapRoot->convertToNodeSpace(eng::Vec2(0, 0));
    const eng::Vec2 upperRight =
        mapRoot->convertToNodeSpace(eng::Vec2(visible.width, visible.height));
    // Clamped as floats: a map root scaled to nothing gives no finite corner,
    // and converting such a value to int is undefined.
    auto clamp = [](float value, int count) {
        // NaN would pass through max and min unchanged, since comparisons with it are false.
        // Infinite values need no test: max and min bring them into range.
        if (std::isnan(value)) return 0;
        return static_cast<int>(std::floor(std::min(std::max(value, 0.0f), count - 1.0f)));
    };
    const int firstRow = clamp(lowerLeft.y / _tileHeight, _rowCount);
    // The upper ends reach past the corner's own tile, by one row here and two columns below. With
    // tiles 100 wide, a corner at x = 250 gives column floor(4.5) = 4, or the last column if there
    // are fewer.
    const int lastRow = clamp(upperRight.y / _tileHeight + 1, _rowCount);
    const int firstColumn = clamp(lowerLeft.x / _tileWidth, _columns);
    const int lastColumn = clamp(upperRight.x / _tileWidth + 2, _columns);
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            _rows[static_cast<size_t>(r)][static_cast<size_t>(c)]->setVisible(true);
        }
    }
}
