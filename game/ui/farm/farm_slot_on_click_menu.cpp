#include "game/ui/farm/farm_slot_on_click_menu.h"

#include <new>

#include "game/data/game_globals.h"
#include "game/data/server_time_manager.h"
#include "game/data/static_data_manager.h"
#include "game/data/storage_data_manager.h"
#include "game/data/world_object_data.h"
#include "game/net/server_action_manager.h"
#include "game/objects/farm_slot.h"
#include "game/services/utils.h"

FarmSlotOnClickMenu* FarmSlotOnClickMenu::create(FarmSlot* owner) {
    auto* menu = new (std::nothrow) FarmSlotOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool FarmSlotOnClickMenu::init(FarmSlot* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    _farmSlot = owner;
    setOwner(owner);
    setName(kNodeName);
    return true;
}

bool FarmSlotOnClickMenu::addNewJob(const std::string& itemId, eng::Node* target, const bool&) {
    auto* field = dynamic_cast<FarmSlot*>(target);
    ProductionBuildingData* record = field ? field->getProductionBuildingInfo() : nullptr;
    StorageDataManager* storage = StorageDataManager::getInstance();
    if (!record || !field->getIsBelongToPlayer() || field->getIsUsing() ||
        !record->getProductions().empty() || storage->getItemQtyByID(itemId) < 1)
        return false;
    if (!field->plantCrop(itemId)) return false;
    auto* job = new ProductionData();
    job->production_id = Utils::generateUUID();
    job->item_id = itemId;
    job->world_object_id = record->world_object_id;
    job->world_id = record->world_id;
    job->duration = StaticDataManager::getInstance()->getItemProduceDuration(itemId);
    job->finish_time = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()) +
                       static_cast<int64_t>(job->duration) * 1000;
    record->pushBackProduction(job);
    storage->addItemQtyByID(itemId, -1);
    if (!_debug) {
        ServerActionManager::getInstance()->insertProduceAction(
            job->production_id, record->sub_class, record->world_object_model_id,
            record->world_object_id, itemId, record->world_id, account_user_id);
    }
    return true;
}
