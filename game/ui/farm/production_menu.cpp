#include "game/ui/farm/production_menu.h"

#include "game/objects/actions/door_steps.h"
#include "game/services/ui_action.h"

bool ProductionMenu::init() { return eng::Node::init(); }

bool ProductionMenu::addNewJob(const std::string&, const bool&) { return false; }

bool ProductionMenu::addNewJob(const std::string&, eng::Node*, const bool&) { return false; }

bool ProductionMenu::consumeResourceItem(const std::string& itemId,
                                         const std::vector<ConsumeItem>& items, eng::Node* target) {
    std::vector<ActionResult::ItemCount> counts;
    for (const ConsumeItem& item : items) counts.push_back({item.itemId, item.quantity});
    const ActionResult stock = player_actions::checkStock(counts);
    if (!stock) {
        offerMissing(itemId, stock, target);
        return false;
    }
    player_actions::takeItems(counts);
    return true;
}

void ProductionMenu::offerMissing(const std::string& itemId, const ActionResult& refusal,
                                  eng::Node* target) {
    if (refusal.missing.empty()) return;
    std::vector<ConsumeItem> missing;
    for (const ActionResult::ItemCount& item : refusal.missing)
        missing.emplace_back(item.itemId, item.quantity);
    UIAction::callNotEnoughResMenu(this, itemId, missing, target);
}
