#include "game/objects/decoration.h"

void Decoration::createNewInstanceFromStore(DecorationData* record) {
    if (!record) return;
    record->x = static_cast<int32_t>(getMapTileCoord().x);
    record->y = static_cast<int32_t>(getMapTileCoord().y);
    setName(record->world_object_id);
    createNewInstanceByDataClass(record);
}
