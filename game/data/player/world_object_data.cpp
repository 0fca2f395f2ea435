/*
 * Frees what the world records own through raw pointers: a destructor deletes whatever is still
 * held, and setters delete what they replace.
 */
#include "game/data/player/world_object_data.h"

#include "engine/core/log.h"

ProductionBuildingData::~ProductionBuildingData() {
    for (ProductionData* production : _productions) delete production;
    delete _helpRequest;
}

void ProductionBuildingData::pushBackProduction(ProductionData* production) {
    if (production) _productions.push_back(production);
}

void ProductionBuildingData::popFrontProuction() {
    if (_productions.empty()) {
        eng::log("popFrontProuction: the queue of %s is empty", world_object_id.c_str());
        return;
    }
    // Erasing only drops the pointer, so the job has to be deleted first, while the queue still
    // leads to it.
    delete _productions.front();
    _productions.erase(_productions.begin());
}

void ProductionBuildingData::setHelpRequestData(HelpRequestData* request) {
    // Without this check, setting the request already held would delete it and keep a dangling
    // pointer.
    if (request == _helpRequest) return;
    delete _helpRequest;
    _helpRequest = request;
}

ProducerData::~ProducerData() { delete _production; }

void ProducerData::setProduction(ProductionData* production) {
    if (production == _production) return;
    delete _production;
    _production = production;
}

RanchData::~RanchData() {
    for (ProducerData* animal : _animals) delete animal;
}

void RanchData::addAnimal(ProducerData* animal) {
    if (animal) _animals.push_back(animal);
}
