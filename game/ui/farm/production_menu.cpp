#include "game/ui/farm/production_menu.h"

#include "game/data/storage_data_manager.h"
#include "game/services/ui_action.h"

bool ProductionMenu::init() { return eng::Node::init(); }

bool ProductionMenu::addNewJob(const std::string&, const bool&) { return false; }

bool ProductionMenu::addNewJob(const std::string&, eng::Node*, const bool&) { return false; }

bool ProductionMenu::consumeResourceItem(const std::string& itemId,
                                         const std::vector<ConsumeItem>& items, eng::Node* target) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    std::vector<ConsumeItem> missing;
    for (const ConsumeItem& item : items) {
        const int stock = storage->getItemQtyByID(item.itemId);
        if (stock < item.quantity) missing.emplace_back(item.itemId, item.quantity - stock);
    }
    if (!missing.empty()) {
        UIAction::callNotEnoughResMenu(this, itemId, missing, target);
        return false;
    }
    for (const ConsumeItem& item : items) storage->addItemQtyByID(item.itemId, -item.quantity);
    return true;
}
