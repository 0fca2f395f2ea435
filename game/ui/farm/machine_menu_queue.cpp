/*
 * Keeps the rows of the queue in step with the machine's job list. _curSlot is the index of the
 * first free row and so also the number of jobs shown: addNewJob raises it once a job has really
 * started, and productionSlotOnComplete lowers it and moves the later jobs up one row. A drag
 * previews its product in that same free row through addTempJob and setEmpty, without changing the
 * count. The per-frame update calls productionSlotOnComplete when the record holds fewer jobs than
 * _curSlot, while instantFinish calls it directly.
 */
#include "game/ui/farm/machine_on_click_menu.h"

#include <algorithm>

// The machine menu's queue: jobs added, finished for diamonds, slots bought
// and the slots moving up as jobs end.
#include "engine/core/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/machine_actions.h"
#include "game/objects/machine.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/prod_item_component.h"

namespace {

using eng::ui::Widget;

constexpr const char kAddProductionTutorial[] = "machine_addproduction_tutorial";
constexpr const char kMarkHelpTutorial[] = "markhelp_production_tutorial";
constexpr float kIngredientDropDelay = 0.3f;

// A row's help highlight and the help mark of its box.
eng::Node* helpMarkOfRow(const Widget* row, bool highlight) {
    if (!row) return nullptr;
    // The highlight is a child of the row itself; the mark sits one level deeper, inside the slot
    // box.
    if (highlight) return row->getChildByName("highlight_effect");
    const eng::Node* box = row->getChildByName("slot_box");
    return box ? box->getChildByName("help_slot") : nullptr;
}

}  // namespace

bool MachineOnClickMenu::addNewJob(const std::string& itemId, const bool&) {
    if (!_machine) return false;
    // The job is started before anything is drawn, so a refusal leaves the rows and _curSlot as
    // they were.
    const ActionResult started = player_actions::startMachineJob(_machine, itemId);
    if (!started) {
        offerMissing(itemId, started, nullptr);
        return false;
    }
    // The spent ingredients float up from the machine one after another.
    int order = 1;
    for (const Ingredient& ingredient :
         StaticDataManager::getInstance()->getItemIngredients(itemId)) {
        // The delays grow with the order: 0.3 s for the first ingredient, 0.6 s for the second,
        // 0.9 s for the third.
        UIAction::dropItem(ingredient.item_id, ingredient.quantity, 0.5f,
                           static_cast<float>(order++) * kIngredientDropDelay, _machine);
    }
    showJobInSlot(_curSlot, itemId);
    showRunningJob(true);
    // Only a job in row 0 is the running one, so only then is the full price of the item put on
    // the speed-up; update() later replaces it with the countdown's price.
    if (_curSlot == 0 && _speedUpPriceText)
        _speedUpPriceText->setString(
            std::to_string(StaticDataManager::getInstance()->getInstantBuyItemPremium(itemId)));
    // Raised last, because the row and the price check above use the old value as the new job's
    // index.
    ++_curSlot;
    if (_tutorial) {
        Utils::sendMessageToTutorialListener(kAddProductionTutorial, "added");
        Utils::sendMessageToTutorialListener(kMarkHelpTutorial, "added");
    }
    return true;
}

bool MachineOnClickMenu::instantFinish() {
    if (!_machine) return false;
    ProductionData finished;
    int price = 0;
    if (!player_actions::finishMachineJobNow(_machine, &finished, &price)) return false;
    UIAction::usePremiumCoin(price, 0.0f, _machine);
    // The rows move at once, so that update() finds _curSlot equal to the shortened job list and
    // does not shift them a second time for the same job.
    productionSlotOnComplete();
    if (_tutorial) Utils::sendMessageToTutorialListener(kAddProductionTutorial, "finished");
    return true;
}

void MachineOnClickMenu::addTempJob(const std::string& itemId) {
    Widget* icon = getSlotIcon(_curSlot);
    if (!icon) return;
    eng::Node* empty = icon->getParent()->getChildByName("empty");
    // Only a row that still shows "empty" takes a preview, so repeated move events do nothing
    // after the first one. With a full queue getSlotIcon has already returned null.
    if (!empty || !empty->isVisible()) return;
    showJobInSlot(_curSlot, itemId);
}

void MachineOnClickMenu::setEmpty() {
    Widget* icon = getSlotIcon(_curSlot);
    if (!icon) return;
    icon->setVisible(false);
    if (eng::Node* empty = icon->getParent()->getChildByName("empty")) empty->setVisible(true);
}

void MachineOnClickMenu::productionSlotOnComplete() {
    // Example: with jobs A, B, C and _curSlot 3, the count falls to 2, row 0 is cleared, B goes to
    // row 0 and C to row 1, and row 2 ends up empty.
    _curSlot = std::max(0, _curSlot - 1);
    clearSlot(0);
    showRunningJob(false);
    // A visible icon means an occupied row, and occupied rows have no gaps, so the first hidden
    // icon ends the loop.
    for (int i = 1; i < getSlotCount() && getSlotIcon(i)->isVisible(); ++i) {
        const auto* item = dynamic_cast<ProdItemComponent*>(
            getSlotIcon(i)->getComponent(ProdItemComponent::kName));
        showJobInSlot(i - 1, item ? item->getItemID() : "");
        Widget* from = rowOfSlot(i);
        Widget* to = rowOfSlot(i - 1);
        for (const bool highlight : {true, false}) {
            eng::Node* source = helpMarkOfRow(from, highlight);
            eng::Node* target = helpMarkOfRow(to, highlight);
            // The help marks must be copied before clearSlot(i) hides them, as showJobInSlot does
            // not touch them.
            if (source && target) target->setVisible(source->isVisible());
        }
        clearSlot(i);
    }
    // The progress bar and speed-up come back only if another job has moved into row 0.
    if (getSlotIcon(0) && getSlotIcon(0)->isVisible()) showRunningJob(true);
}

bool MachineOnClickMenu::addNewSlot() {
    ProductionBuildingData* record = _machine ? _machine->getProductionBuildingInfo() : nullptr;
    if (!record || !_addSlotPanel) return false;
    const int capacity = record->capacity;
    // Nothing is charged once the queue has all its slots.
    if (capacity >= kSlotLimit) return false;
    const int price = nextSlotPrice();
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-price)) return false;
    auto* oldBox = _addSlotPanel->getParent();
    auto* bought = oldBox ? dynamic_cast<Widget*>(oldBox->getParent()) : nullptr;
    if (!bought) return false;
    if (eng::Node* empty = oldBox->getChildByName("empty")) empty->setVisible(true);

    // The same button panel moves from row to row; the extra reference keeps it alive while it has
    // no parent.
    _addSlotPanel->retain();
    _addSlotPanel->removeFromParentAndCleanup(false);
    // Rows are named from 1: with capacity 3 the bought row is slot_4 and the panel moves on to
    // slot_5. Buying the last row leaves no next one to build.
    if (capacity + 1 < kSlotLimit) {
        eng::Node* layout = eng::ui::LayoutLoader::createNode(kQueueLayout);
        Widget* next = layout ? buildRow(layout, capacity + 2) : nullptr;
        eng::Node* nextBox = next ? next->getChildByName("slot_box") : nullptr;
        if (nextBox) {
            for (const char* hidden : {"empty", "product_icon"}) {
                if (eng::Node* child = nextBox->getChildByName(hidden)) child->setVisible(false);
            }
            nextBox->addChild(_addSlotPanel);
        } else {
            eng::log("newSlot is null");
        }
    }
    eng::ui::Widget* panel = _addSlotPanel;
    // Without a new parent the release below may free the panel, so the member is cleared first;
    // priceNextSlot accepts null.
    if (!panel->getParent()) _addSlotPanel = nullptr;
    panel->release();

    // Appends the row's icon to _slotIcons, which makes it the last slot of the queue.
    makeQueueSlot(bought);
    Utils::changePremiumCoinProcess(-price);
    record->capacity = capacity + 1;
    if (!_debug) {
        ServerActionManager::getInstance()->insertUpgradeProQueueAction(Utils::generateUUID(),
                                                                        record->world_object_id);
    }
    // Has to follow the raised capacity, from which nextSlotPrice is computed.
    priceNextSlot();
    UIAction::usePremiumCoin(price, 0.0f, _machine);
    return true;
}
