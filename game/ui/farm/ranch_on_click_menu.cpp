#include "game/ui/farm/ranch_on_click_menu.h"

#include <new>

#include "engine/core/ref_vector.h"
#include "game/data/game_globals.h"
#include "game/data/server_time_manager.h"
#include "game/data/static_data_manager.h"
#include "game/data/storage_data_manager.h"
#include "game/data/world_object_data.h"
#include "game/net/server_action_manager.h"
#include "game/objects/ranch.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/not_enough_res_opener.h"

RanchOnClickMenu* RanchOnClickMenu::create(Ranch* owner) {
    auto* menu = new (std::nothrow) RanchOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool RanchOnClickMenu::init(Ranch* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    _ranch = owner;
    setOwner(owner);
    setName(kNodeName);
    setSourceFileName("UI/" + _padPhone + "/not_enough_resource.csb");
    loadDataToNode();
    return true;
}

void RanchOnClickMenu::onRanchGone() {
    _ranch = nullptr;
    setOwner(nullptr);
    removeFromParent();
}

void RanchOnClickMenu::loadDataToNode() {
    _isFeedActive = false;
    _isCollectorActive = false;
    if (!_ranch) return;
    for (RanchAnimal* animal : _ranch->getAnimalList()) {
        _isFeedActive = _isFeedActive || animal->getIsStarve();
        _isCollectorActive = _isCollectorActive || animal->getIsFinish();
    }
}

bool RanchOnClickMenu::consumeResourceItem(const std::string& itemId, eng::Node* target) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    if (storage->getItemQtyByID(itemId) >= 1) return storage->addItemQtyByID(itemId, -1);
    NotEnoughResOpener::open(this, {ConsumeItem(itemId, 1)}, target);
    return false;
}

bool RanchOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target,
                                 const bool& dragged) {
    auto* animal = dynamic_cast<RanchAnimal*>(target);
    if (!_ranch || !animal || !animal->getIsStarve() ||
        &animal->getAI()->getCurrentState() == &RanchAnimalState::Eat) {
        return false;
    }
    if (!consumeResourceItem(itemId, target)) return false;
    UIAction::dropItem(itemId, 1, 0.5f, 0.0f, animal);
    const std::string product = animal->getProdID();
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(product);
    auto* job = new ProductionData();
    job->production_id = Utils::generateUUID();
    job->world_object_id = animal->getName();
    job->item_id = product;
    job->world_id = _worldID;
    job->finish_time = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) +
                       static_cast<int64_t>(duration) * 1000;
    job->duration = duration;
    animal->getProducerInfo()->setProduction(job);
    if (!_debug) {
        ServerActionManager::getInstance()->insertProduceAction(
            job->production_id, _producerClassName, _ranch->getWorldObjectModelID(),
            job->world_object_id, product, job->world_id, account_user_id);
    }
    const bool fed = _ranch->feedAnimal(animal);
    if (dragged) {
        setVisible(true);
        loadDataToNode();
        animal->callProgressBar();
    }
    return fed;
}

std::vector<RanchAnimal*> RanchOnClickMenu::animalsAt(const eng::Vec2& worldPoint) const {
    std::vector<RanchAnimal*> found;
    if (!_ranch) return found;
    for (RanchAnimal* animal : _ranch->getAnimalList()) {
        if (Utils::nodeContainsPoint(animal, worldPoint)) found.push_back(animal);
    }
    return found;
}

bool RanchOnClickMenu::feedAt(const eng::Vec2& worldPoint) {
    if (!_ranch) return false;
    const std::string feed = _ranch->getItemIDList().front();
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        if (animal->getIsStarve()) return addNewJob(feed, animal, true);
    }
    return false;
}

int RanchOnClickMenu::collectAt(const eng::Vec2& worldPoint) {
    int collected = 0;
    for (RanchAnimal* animal : animalsAt(worldPoint)) {
        if (!_ranch) break;
        if (_ranch->harvestAnimal(animal)) ++collected;
        loadDataToNode();
    }
    return collected;
}
