#include "game/objects/obstacle.h"

#include "game/objects/world_record.h"

Obstacle::Obstacle(const char* modelId, const char* toolId, const eng::Size& grid)
    : _toolId(toolId), _grid(grid) {
    setWorldObjectModelID(modelId);
    setIsMovable(false);
}

bool Obstacle::init() {
    if (!GameObject::init()) return false;
    setUpTileFootprint(this, _grid);
    registerTouchListener();
    return true;
}
