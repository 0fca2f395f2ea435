/*
 * Answers lookups on the player's farm and keeps its bookkeeping in step with the world records.
 * The record lists own the records, while the decoration store holds plain pointers into them, so
 * cleaning the player's list empties the store first. Object counts drive the lookup of objects by
 * numbered node name. Each frame the depth order runs first, and touch priorities are then derived
 * from the local z-orders it leaves behind.
 */
#include "game/world/world_object_manager.h"

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/world/virtual_3d_bounding.h"

// Created on the first call and never deleted, so the destructor does not run at exit and late
// callers still get a live object.
WorldObjectManager* WorldObjectManager::getInstance() {
    static WorldObjectManager* instance = new WorldObjectManager();
    return instance;
}

WorldObjectManager::WorldObjectManager() : _productYields(initProductMap()) {}

int WorldObjectManager::getNumOfReward(const std::string& itemId) const {
    auto found = _productYields.find(itemId);
    return found == _productYields.end() ? 0 : found->second;
}

void WorldObjectManager::addDecorationToStore(DecorationData* record) {
    if (!record) return;
    auto found = _decorationStore.find(record->world_object_model_id);
    if (found == _decorationStore.end()) {
        eng::trace("Add Dec %s", record->world_object_model_id.c_str());
        _decorationStore[record->world_object_model_id].push_back(record);
    } else {
        eng::trace("Add num %s", record->world_object_model_id.c_str());
        found->second.push_back(record);
    }
}

// Taking the last record leaves an empty queue under the model id, hence the test for both a
// missing and an empty entry. Only the pointer leaves the store; the record itself stays in the
// world's list.
DecorationData* WorldObjectManager::getDecorationFromStore(const std::string& modelId) {
    auto found = _decorationStore.find(modelId);
    if (found == _decorationStore.end() || found->second.empty()) return nullptr;
    DecorationData* record = found->second.front();
    found->second.pop_front();
    return record;
}

int WorldObjectManager::getNumOfDecorationInStore(const std::string& modelId) const {
    auto found = _decorationStore.find(modelId);
    return found == _decorationStore.end() ? 0 : static_cast<int>(found->second.size());
}

bool WorldObjectManager::isObjHelpActive(const std::string& type) const {
    eng::trace("type %s", type.c_str());
    const auto now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    for (GameObject* object : _own.objects) {
        const HelpRequestData* request = object->getGuildHelpRequest();
        if (!request) continue;
        eng::trace("Machine detected");
        eng::trace("Machine has been helped before");
        eng::trace("modleID: %s, complete time: %lld, server time: %lld",
                   object->getWorldObjectModelID().c_str(),
                   static_cast<long long>(request->completed), now);
        // The end time is exclusive: a request with completed 500 is active at server time 499 and
        // over at 500.
        if (request->type == type && now < request->completed) return true;
        eng::trace("other Machine is on help");
    }
    return false;
}

int WorldObjectManager::getNumOfObject(const std::string& modelId) const {
    auto found = _objectCounts.find(modelId);
    return found == _objectCounts.end() ? 0 : found->second;
}

// A model id not counted before starts from 0. The sum is not clamped, so callers must balance
// what they add and subtract.
void WorldObjectManager::addNumOfObject(const std::string& modelId, int n) {
    _objectCounts[modelId] += n;
}

std::vector<GameObject*> WorldObjectManager::getPlayerObjectsOfModel(
    const std::string& modelId) const {
    std::vector<GameObject*> objects;
    eng::Node* root = _own.mapRoot();
    if (!root) return objects;
    const std::string prefix = account_user_id + "-" + modelId + ".";
    const int count = getNumOfObject(modelId);
    // The count bounds the numbers tried: with a count of 2, only the names ending in ".1" and
    // ".2" are looked up, so an object numbered 3 is not found.
    for (int n = 1; n <= count; ++n) {
        auto* object = root->getChildByName<GameObject*>(prefix + std::to_string(n));
        if (object) objects.push_back(object);
    }
    return objects;
}

// Dropping null here lets the loops over the records dereference each entry unchecked.
void WorldObjectManager::addWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _own.records.push_back(std::move(record));
}

void WorldObjectManager::addOtherWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _visited.records.push_back(std::move(record));
}

void WorldObjectManager::cleanWorldObjectData() {
    // The storage keeps the barn's and the silo's records for their
    // capacities; it must not hold on to them once they are freed.
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const std::unique_ptr<WorldObjectData>& record : _own.records) {
        if (record.get() == storage->getBarnInfo()) storage->setBarnInfo(nullptr);
        if (record.get() == storage->getSiloInfo()) storage->setSiloInfo(nullptr);
    }
    // The store's entries are records of the list.
    _decorationStore.clear();
    // Frees the records, so it must follow the loop and the store's clearing, which deal with
    // pointers to them.
    _own.records.clear();
    _objectCounts.clear();
}

void WorldObjectManager::cleanOtherWorldObjectData() { _visited.records.clear(); }

void WorldObjectManager::update(float) {
    // A touch priority follows from the object's local z and their number.
    if (!_depthOrder.update(_own.objects)) return;
    // One object changing place can shift the z-order of others, and the list's size enters every
    // priority, so all are set again.
    for (GameObject* object : _own.objects) updateTouchPriority(object);
}

int WorldObjectManager::getTouchPriority(const GameObject* object) const {
    if (!object->getIsBelongToPlayer()) return kVisitedWorldTouchPriority;
    // With 10 objects the frontmost has z 11 and gets 3, the rearmost has z 2 and gets 12.
    return static_cast<int>(_own.objects.size()) + 4 - object->getLocalZOrder();
}

void WorldObjectManager::updateTouchPriority(GameObject* object) const {
    // The dispatcher ignores a listener that is no longer registered.
    eng::Director::getInstance()->getEventDispatcher()->setPriority(object->getTouchListener(),
                                                                    getTouchPriority(object));
}
