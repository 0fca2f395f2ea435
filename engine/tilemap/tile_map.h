#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tilemap/ordered_properties.h"

namespace eng {

class TileMapLayer;

// A staggered isometric tile map read from the project's map file (see
// docs/formats/tile-map.md). Its layers are children named by their layer
// names, at the map's origin, in file order. Content size is the raw size in
// tiles x tile size.
class TileMap : public Node {
public:
    // Null, with a log line, when the file is missing or malformed.
    static TileMap* create(const std::string& file);

    // The first child layer of that name; null once it has been removed.
    TileMapLayer* getLayer(const std::string& name) const;
    // In tiles.
    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }

    // In file order: see getPropertyNames().
    const ValueMap& getProperties() const { return _properties.values(); }
    const std::vector<std::string>& getPropertyNames() const { return _properties.names(); }
    // Value::Null when absent.
    const Value& getProperty(const std::string& name) const { return _properties.get(name); }

protected:
    TileMap() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    bool init(const std::string& file);

private:
    Size _mapSize;
    Size _tileSize;
    OrderedProperties _properties;
};

}  // namespace eng
