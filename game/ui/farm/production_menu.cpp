/*
 * Checks and takes the items a step costs, and turns a shortage into an offer to buy what is
 * missing. A derived menu supplies the step as addNewJob and either pays through
 * consumeResourceItem or hands a refused action's result to offerMissing; both paths end in
 * callNotEnoughResMenu.
 */
#include "game/ui/farm/production_menu.h"

#include "game/data/static/game_globals.h"
#include "game/objects/actions/door_steps.h"
#include "game/ui/farm/not_enough_res_opener.h"

ProductionMenu::ProductionMenu(const char* className)
    : ObjectMenu(className, kNodeName),
      _sourceFileName("UI/" + _padPhone + "/not_enough_resource.csb") {}

// Goes past the object menu's own setup; a menu that is to be seen calls initObjectMenu from its
// own init instead.
bool ProductionMenu::init() { return eng::Node::init(); }

bool ProductionMenu::addNewJob(const std::string&, const bool&) { return false; }

bool ProductionMenu::addNewJob(const std::string&, eng::Node*, const bool&) { return false; }

bool ProductionMenu::instantFinish() { return false; }

bool ProductionMenu::consumeResourceItem(const std::string& itemId,
                                         const std::vector<ConsumeItem>& items) {
    // Forwards through the virtual form, so an override of that one covers both.
    return consumeResourceItem(itemId, items, nullptr);
}

bool ProductionMenu::consumeResourceItem(const std::string& itemId,
                                         const std::vector<ConsumeItem>& items, eng::Node* target) {
    std::vector<ActionResult::ItemCount> counts;
    counts.reserve(items.size());
    for (const ConsumeItem& item : items) counts.push_back({item.itemId, item.quantity});
    // The whole list is checked before anything is taken, so a shortage of the last item leaves
    // the first ones in storage.
    const ActionResult stock = player_actions::checkStock(counts);
    if (!stock) {
        offerMissing(itemId, stock, target);
        return false;
    }
    player_actions::takeItems(counts);
    return true;
}

void ProductionMenu::callNotEnoughResMenu(const std::string& itemId,
                                          const std::vector<ConsumeItem>& missing,
                                          eng::Node* target) {
    NotEnoughResOpener::open(this, itemId, missing, target);
}

void ProductionMenu::offerMissing(const std::string& itemId, const ActionResult& refusal,
                                  eng::Node* target) {
    // A refusal for another reason lists no items; returning here keeps the menu visible.
    if (refusal.missing.empty()) return;
    std::vector<ConsumeItem> missing;
    missing.reserve(refusal.missing.size());
    for (const ActionResult::ItemCount& item : refusal.missing)
        missing.emplace_back(item.itemId, item.quantity);
    // Nothing here shows the menu again; that falls to the repeated addNewJob.
    setVisible(false);
    callNotEnoughResMenu(itemId, missing, target);
}
