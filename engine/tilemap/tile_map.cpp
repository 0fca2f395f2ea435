/*
 * Builds a map node from a map file: init finds and parses the file, takes over its sizes and
 * properties, then makes one child layer for each layer entry. Tileset pictures are loaded here
 * and handed to the layers together with the GID they start at. getLayer searches the children by
 * name, so the map keeps no layer pointers of its own.
 */
#include "engine/tilemap/tile_map.h"

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/tilemap/tile_map_file.h"
#include "engine/tilemap/tile_map_layer.h"

namespace eng {

namespace {

// Keeps the slash so that an image name can be appended: "maps/a.json" gives "maps/", a bare file
// name gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The tileset holding a GID is the one with the largest first GID not above
// it; a layer draws from the tileset of its first used tile.
const TilesetInfo* tilesetForLayer(const TileMapFileInfo& map, const TileMapLayerInfo& layer) {
    for (uint32_t raw : layer.gids) {
        // Left in, the flip bits would raise the number and could pick a later tileset.
        uint32_t gid = raw & ~TileMapLayer::FLIP_MASK;
        if (gid == 0) continue;
        const TilesetInfo* best = nullptr;
        for (const TilesetInfo& tileset : map.tilesets) {
            // With first GIDs 1 and 101, tile 100 picks the first and 150 the second, in whatever
            // order the tilesets are listed.
            if (tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid)) {
                best = &tileset;
            }
        }
        // Null when every tileset starts above this tile; later tiles are not tried.
        return best;
    }
    return nullptr;
}

}  // namespace

TileMap* TileMap::create(const std::string& file) { return createAutoreleased<TileMap>(file); }

bool TileMap::init(const std::string& file) {
    if (!Node::init()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("TileMap: %s: file not found", file.c_str());
        return false;
    }
    TileMapFileInfo info;
    if (!readTileMapFile(files->getStringFromFile(fullPath), file, &info)) return false;

    _mapSize = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    _tileSize = info.tileSize;
    _properties = info.properties;
    setContentSize(Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height));

    std::string folder = folderOf(fullPath);
    int localZ = 0;
    for (const TileMapLayerInfo& layerInfo : info.layers) {
        // A missing picture is logged by the cache; the layer still serves
        // its tiles and properties.
        Texture2D* texture = nullptr;
        uint32_t firstGid = 1;
        if (const TilesetInfo* tileset = tilesetForLayer(info, layerInfo)) {
            texture = TextureCache::getInstance()->addImage(folder + tileset->image);
            firstGid = tileset->firstGid;
        }
        TileMapLayer* layer = TileMapLayer::create(layerInfo, _tileSize, texture, firstGid);
        // One layer that cannot be made fails the whole map.
        if (!layer) return false;
        addChild(layer, localZ++, layerInfo.name);
    }
    return true;
}

TileMapLayer* TileMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->getName() != name) continue;
        // A child of the same name that is not a layer is passed over.
        if (auto* layer = dynamic_cast<TileMapLayer*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace eng
