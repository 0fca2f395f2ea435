/*
 * Marks a tile as taken by an object, or free for null.
 */
#include "game/world/staggered_map.h"

void StaggeredCell::setGameObject(GameObject* object, bool canMoveOver) {
    _object = object;
    _blocked = object != nullptr;
    _canMoveOver = object != nullptr && canMoveOver;
}
