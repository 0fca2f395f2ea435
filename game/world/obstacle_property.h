#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/value.h"

// One obstacle listed in a tile map's properties: the property name is the
// tile as "x,y", its value the obstacle kind as decimal text.
struct ObstacleProperty {
    int x = 0;
    int y = 0;
    int kind = 0;
};

// Reads one property into out. False, leaving out alone, unless the name is
// two decimal integers around a "," (blanks around them allowed), the value
// is decimal text of a kind from 1 to maxKind, and the tile lies inside the
// map off its first row and column: 1 <= x < width, 1 <= y < height.
bool parseObstacleProperty(const std::string& name, const eng::Value& value,
                           const eng::Size& mapSizeInTiles, int maxKind, ObstacleProperty* out);
