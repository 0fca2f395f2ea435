#include "game/objects/ranch.h"

void RanchAnimal::createNewInstanceByDataClass(WorldObjectData* record) {
    if (auto* info = adoptWorldRecord<ProducerData>(this, record)) _info = info;
}
