// The guild help mark of the machine menu: dragged onto the machine it asks
// the guild for help with the queued jobs; grey, a press explains why not.
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/machine.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/button_component.h"
#include "game/services/detail_box_menu.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/utils.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/world/world_object_manager.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

constexpr const char kMarkHelpTutorial[] = "markhelp_production_tutorial";
// Only at this step of the tutorial does a successful drop also publish the fake help and send
// "markedhelp".
constexpr int kMarkHelpTutorialStep = 2;
// The lowest level that gets past the unlock text: 5 is refused, 6 is not.
constexpr int kHelpLevel = 6;

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

// Compared with help_cooldown_completed; the callers divide the difference by 1000 to get seconds.
int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// The seconds are cast to an unsigned type, where a negative value would become a huge one; both
// callers pass only values above zero.
std::string cooldownText(int64_t remainingSeconds) {
    return text("normalPhase.helpcooldown.head") + "\n\n" +
           Utils::getTimeStringFromSecond(static_cast<unsigned long long>(remainingSeconds));
}

bool productionHelpRuns() {
    return WorldObjectManager::getInstance()->isObjHelpActive(MHCommandPayload::PRODUCTION);
}

}  // namespace

// Sets the grey state that helpBtnOnTouch() later reads to choose between explaining and dragging,
// so it has to be run again when the machine's availability changes.
void MachineOnClickMenu::refreshHelpMark() {
    if (!_helpIcon || !_machine) return;
    const bool available = _machine->isHelpAvaliable();
    _helpIcon->setGrey(!available);
    if (eng::Node* drop = _helpBox ? _helpBox->getChildByName("drop") : nullptr)
        drop->setVisible(available);
}

// The first reason that holds wins, in the order level, guild, cooldown, help already running,
// empty queue. An empty result means none of them holds, and the caller then opens no box.
std::string MachineOnClickMenu::helpRefusalText() {
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < kHelpLevel)
        return text("normalPhase.unlockAt.head") + " " + std::to_string(kHelpLevel) + " " +
               text("normalPhase.unlockAt.tail");
    if (!MQTTManager::getInstance()->hasJoinedGuild()) return text("normalPhase.joinguild");
    const ProductionBuildingData* record = _machine->getProductionBuildingInfo();
    if (record->help_cooldown_completed != 0) {
        // Whole seconds, rounded towards zero: 90500 left gives 90, while 900 left gives 0 and
        // counts as over, so the later reasons are tried.
        const int64_t remaining = (record->help_cooldown_completed - serverNow()) / 1000;
        eng::trace("cooldown %lld", static_cast<long long>(remaining));
        if (remaining > 0) {
            // Marks the text on show as a countdown. The flag is cleared when the finger lifts
            // from the grey mark or when updateHelpCooldown() finds the time has run out.
            _cooldownTooltip = true;
            return cooldownText(remaining);
        }
    }
    if (productionHelpRuns()) return text("normalPhase.helpisusing.head");
    if (record->getProductions().empty()) return text("normalPhase.noproductions.head");
    return "";
}

void MachineOnClickMenu::helpBtnOnTouch(eng::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<Widget*>(sender);
    if (!box || box != _helpBox || !_helpIcon || isClosing()) return;
    // Read once, before markHelp() can turn the icon grey, so the whole event is handled by the
    // state it started with.
    const bool grey = _helpIcon->isGrey();
    auto* tooltip = dynamic_cast<ButtonComponent*>(_helpIcon->getComponent(ButtonComponent::kName));
    auto* item =
        dynamic_cast<ProdItemComponent*>(_helpIcon->getComponent(ProdItemComponent::kName));
    switch (type) {
        case TouchEventType::BEGAN: {
            if (grey && tooltip) {
                const std::string why = helpRefusalText();
                if (!why.empty()) tooltip->callDetailBoxMenu(why);
            }
            if (item) item->onTouchBegan();
            SoundManager::getInstance()->playMachineProductIconTapOnEffect();
            return;
        }
        case TouchEventType::MOVED: {
            if (eng::Node* drop = box->getChildByName("drop")) drop->setVisible(false);
            // A grey mark stays in its place and lights nothing; it only explains itself.
            if (grey) return;
            // The same test as on release, so the highlight tells the player whether letting go
            // here would count.
            const bool inside = overMachine(box->getTouchMovePosition());
            _machine->setHighlight(inside);
            setSlotHighLight(inside);
            followFinger(box);
            return;
        }
        case TouchEventType::ENDED:
        // Both ways a touch can end share one path, so the highlight, the icon's growth and the
        // box's place are reset after either.
        case TouchEventType::CANCELED: {
            bool marked = false;
            if (grey) {
                if (tooltip) tooltip->removeDetailBoxMenu();
                _cooldownTooltip = false;
            } else if (overMachine(box->getTouchEndPosition())) {
                marked = markHelp();
            } else {
                // Only a drop outside the machine puts the slot marks out here; after a drop on it
                // this method leaves them as the drag set them.
                setSlotHighLight(false);
                if (eng::Node* drop = box->getChildByName("drop")) drop->setVisible(true);
            }
            _machine->setHighlight(false);
            if (item) item->onTouchEnded();
            putBack(box);
            // Runs after the box is back at rest. The record is fetched again because the request
            // data is wanted as it stands after onHelp(). "markedhelp" is sent even when there is
            // no request data, so the tutorial is told of the drop in either case.
            if (marked &&
                TutorialProgress::get().runningStep(kMarkHelpTutorial) == kMarkHelpTutorialStep) {
                const ProductionBuildingData* record = _machine->getProductionBuildingInfo();
                if (const HelpRequestData* help = record->getHelpRequestData()) {
                    MQTTManager::getInstance()->publishFakeHelp(
                        help->help_request_id, help->guild_id, help->world_object_id,
                        help->world_object_model_id);
                }
                Utils::sendMessageToTutorialListener(kMarkHelpTutorial, "markedhelp");
            }
            return;
        }
    }
}

// Greys the mark at once instead of going through refreshHelpMark(), so it cannot be dragged a
// second time until a refresh finds help available. The result is always true and tells the caller
// that a request was made.
bool MachineOnClickMenu::markHelp() {
    _machine->onHelp();
    if (_helpIcon) _helpIcon->setGrey(true);
    if (eng::Node* drop = _helpBox ? _helpBox->getChildByName("drop") : nullptr)
        drop->setVisible(false);
    return true;
}

// Lights the slots that hold a job, or puts all of them out when on is false. From each icon it
// climbs to the box, which holds "help_slot", and on to the row, which holds "highlight_effect".
void MachineOnClickMenu::setSlotHighLight(bool on) {
    for (Widget* icon : _slotIcons) {
        eng::Node* box = icon->getParent();
        auto* row = box ? box->getParent() : nullptr;
        if (!row) continue;
        const eng::Node* empty = box->getChildByName("empty");
        // A slot counts as occupied when its "empty" child is hidden or absent: with three slots
        // and one showing "empty", two light up.
        const bool occupied = on && !(empty && empty->isVisible());
        if (eng::Node* flash = row->getChildByName("highlight_effect")) flash->setVisible(occupied);
        if (eng::Node* mark = box->getChildByName("help_slot")) mark->setVisible(occupied);
    }
}

// Rewrites the text of an open detail box as the cooldown runs. The box is looked up in the
// running scene on each call, so nothing happens once it has closed.
void MachineOnClickMenu::updateHelpCooldown() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* detail =
        scene ? dynamic_cast<DetailBoxMenu*>(scene->getChildByName(DetailBoxMenu::kNodeName))
              : nullptr;
    const ProductionBuildingData* record = _machine->getProductionBuildingInfo();
    // Zero means that no cooldown is recorded, so the box keeps its text.
    if (!detail || record->help_cooldown_completed == 0) return;
    const int64_t remaining = (record->help_cooldown_completed - serverNow()) / 1000;
    if (remaining > 0) {
        detail->updateMessage(cooldownText(remaining));
        return;
    }
    // The countdown is over, so the text moves on to the reasons that follow it in
    // helpRefusalText(), in the same order. If neither holds, the last text stays.
    _cooldownTooltip = false;
    if (productionHelpRuns()) {
        detail->updateMessage(text("normalPhase.helpisusing.head"));
    } else if (record->getProductions().empty()) {
        detail->updateMessage(text("normalPhase.noproductions.head"));
    }
}
