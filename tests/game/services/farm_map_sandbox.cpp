/*
 * Builds a small farm for tests behind the WorldObjectManager singleton: nodes hang on a map root
 * and records go into the manager's list, and a test joins the two through the node's own setters.
 */
#include "tests/game/services/farm_map_sandbox.h"

#include <memory>

#include "engine/core/autorelease_pool.h"
#include "game/data/static/game_globals.h"
#include "game/objects/world_record.h"
#include "game/world/world_object_manager.h"

namespace farmtest {

FarmMapSandbox::FarmMapSandbox() : _root(eng::Node::create()) {
    account_user_id = "u1";
    WorldObjectManager::getInstance()->setMapRoot(_root);
}

FarmMapSandbox::~FarmMapSandbox() {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // The manager lets go of the root and the records first. The pool is drained last, since _root
    // is a plain pointer that this class never retains.
    world->setMapRoot(nullptr);
    world->cleanWorldObjectData();
    account_user_id.clear();
    eng::AutoreleasePool::getInstance()->drain();
}

void FarmMapSandbox::placeNode(eng::Node* object, const std::string& model) {
    object->setName(claimNewObjectId(model));
    _root->addChild(object);
}

ProductionBuildingData* FarmMapSandbox::jobsRecord(const std::vector<int64_t>& finishTimes) {
    auto record = std::make_unique<ProductionBuildingData>();
    for (int64_t finish : finishTimes) {
        auto* job = new ProductionData();
        job->finish_time = finish;
        record->pushBackProduction(job);
    }
    // The pointer is taken before the move, which leaves record empty. It stays usable until
    // cleanWorldObjectData runs.
    ProductionBuildingData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

ProductionBuildingData* FarmMapSandbox::constructionRecord(int64_t finishTime) {
    // With no jobs in the list, the record's own finish_time is the only time it carries.
    ProductionBuildingData* record = jobsRecord({});
    record->finish_time = finishTime;
    return record;
}

RanchData* FarmMapSandbox::ranchRecord(
    const std::vector<std::optional<int64_t>>& animalFinishTimes) {
    auto record = std::make_unique<RanchData>();
    for (const std::optional<int64_t>& finish : animalFinishTimes) {
        auto* animal = new ProducerData();
        // An idle animal gets no production at all, rather than one with a finish time of zero.
        if (finish) {
            auto* job = new ProductionData();
            job->finish_time = *finish;
            animal->setProduction(job);
        }
        record->addAnimal(animal);
    }
    RanchData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

}  // namespace farmtest
