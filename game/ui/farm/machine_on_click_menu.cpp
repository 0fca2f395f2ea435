#include "game/ui/farm/machine_on_click_menu.h"

#include "game/data/game_globals.h"
#include "game/data/server_time_manager.h"
#include "game/data/static_data_manager.h"
#include "game/data/storage_data_manager.h"
#include "game/data/world_object_data.h"
#include "game/net/server_action_manager.h"
#include "game/objects/machine.h"
#include "game/services/utils.h"

MachineOnClickMenu* MachineOnClickMenu::create(Machine* owner) {
    auto* menu = new (std::nothrow) MachineOnClickMenu();
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool MachineOnClickMenu::init(Machine* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    _machine = owner;
    setOwner(owner);
    return true;
}

void MachineOnClickMenu::onEnter() {
    ProductionMenu::onEnter();
    setName(kNodeName);
}

bool MachineOnClickMenu::addNewJob(const std::string& itemId, const bool&) {
    ProductionBuildingData* record = _machine->getProductionBuildingInfo();
    const auto& queue = record->getProductions();
    if (static_cast<int>(queue.size()) >= record->capacity) return false;
    // The server takes the ingredients with the job, so the stock shown
    // must lose them too, and a job the stock cannot feed is not started.
    StaticDataManager* staticData = StaticDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    const std::vector<Ingredient>& ingredients = staticData->getItemIngredients(itemId);
    for (const Ingredient& ingredient : ingredients) {
        if (storage->getItemQtyByID(ingredient.item_id) < ingredient.quantity) return false;
    }
    for (const Ingredient& ingredient : ingredients) {
        storage->addItemQtyByID(ingredient.item_id, -ingredient.quantity);
    }
    const int64_t start =
        queue.empty() ? static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime())
                      : queue.back()->finish_time;
    const int duration = staticData->getItemProduceDuration(itemId);
    auto* job = new ProductionData();
    job->production_id = Utils::generateUUID();
    job->finish_time = start + static_cast<int64_t>(duration) * 1000;
    job->duration = duration;
    job->world_object_id = record->world_object_id;
    job->item_id = itemId;
    job->world_id = record->world_id;
    record->pushBackProduction(job);
    if (!_debug) {
        ServerActionManager::getInstance()->insertProduceAction(
            job->production_id, record->sub_class, record->world_object_model_id,
            record->world_object_id, itemId, record->world_id, account_user_id);
    }
    return true;
}
