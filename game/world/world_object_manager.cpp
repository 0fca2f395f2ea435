#include "game/world/world_object_manager.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "game/data/game_globals.h"
#include "game/data/storage_data_manager.h"
#include "game/world/virtual_3d_bounding.h"

WorldObjectManager* WorldObjectManager::getInstance() {
    static WorldObjectManager* instance = new WorldObjectManager();
    return instance;
}

void WorldObjectManager::setMapRoot(eng::Node* root) {
    if (root) root->retain();
    if (_mapRoot) _mapRoot->release();
    _mapRoot = root;
}

int WorldObjectManager::getNumOfObject(const std::string& modelId) const {
    auto found = _objectCounts.find(modelId);
    return found == _objectCounts.end() ? 0 : found->second;
}

void WorldObjectManager::addNumOfObject(const std::string& modelId, int n) {
    _objectCounts[modelId] += n;
}

std::vector<GameObject*> WorldObjectManager::getPlayerObjectsOfModel(
    const std::string& modelId) const {
    std::vector<GameObject*> objects;
    if (!_mapRoot) return objects;
    const std::string prefix = account_user_id + "-" + modelId + ".";
    const int count = getNumOfObject(modelId);
    for (int n = 1; n <= count; ++n) {
        auto* object = _mapRoot->getChildByName<GameObject*>(prefix + std::to_string(n));
        if (object) objects.push_back(object);
    }
    return objects;
}

void WorldObjectManager::addWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _worldRecords.push_back(std::move(record));
}

void WorldObjectManager::addOtherWorldObjectData(std::unique_ptr<WorldObjectData> record) {
    if (record) _otherWorldRecords.push_back(std::move(record));
}

void WorldObjectManager::cleanWorldObjectData() {
    // The storage keeps the barn's and the silo's records for their
    // capacities; it must not hold on to them once they are freed.
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (const std::unique_ptr<WorldObjectData>& record : _worldRecords) {
        if (record.get() == storage->getBarnInfo()) storage->setBarnInfo(nullptr);
        if (record.get() == storage->getSiloInfo()) storage->setSiloInfo(nullptr);
    }
    _worldRecords.clear();
    _objectCounts.clear();
}

void WorldObjectManager::cleanOtherWorldObjectData() { _otherWorldRecords.clear(); }

void WorldObjectManager::update(float) {
    Virtual3DBounding::sortByBounding(_worldObjects);
    for (GameObject* object : _worldObjects) updateTouchPriority(object);
}

int WorldObjectManager::getTouchPriority(const GameObject* object) const {
    return static_cast<int>(_worldObjects.size()) + 4 - object->getLocalZOrder();
}

void WorldObjectManager::updateTouchPriority(GameObject* object) const {
    // The dispatcher ignores a listener that is no longer registered.
    eng::Director::getInstance()->getEventDispatcher()->setPriority(object->getTouchListener(),
                                                                    getTouchPriority(object));
}
