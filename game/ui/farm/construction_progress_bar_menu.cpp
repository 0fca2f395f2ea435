/*
 * Shows the countdown of a machine's construction and offers two actions on it: paying to finish
 * now, or dragging a help mark onto the machine. Each update works the countdown out again from
 * the owner's record and the server time, and the price charged comes from the same calculation.
 * The help icon's grey state decides whether a press starts a drag or explains a refusal. The
 * owner has to be set before the menu enters the scene, because the name, the help mark and the
 * tutorial hints are filled in then.
 */
#include "game/ui/farm/construction_progress_bar_menu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/machine.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/button_component.h"
#include "game/services/detail_box_menu.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/farm_object_sweep.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/world/world_object_manager.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

constexpr const char kConstructTutorial[] = "machine_construct_tutorial";
constexpr const char kMarkHelpTutorial[] = "markhelp_construction_tutorial";
constexpr int kMarkHelpTutorialStep = 2;
constexpr int kHelpLevel = 6;

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

// The construction's countdown: the same rule as every job's.
player_actions::JobCountdown countdownOf(const ProductionBuildingData& record) {
    // The full duration comes from the static data of the model and the end from the player's
    // record; nothing is counted down locally, so skipped frames cannot make the bar drift.
    const int duration = StaticDataManager::getInstance()->getWorldObjectConstructDuration(
        record.world_object_model_id);
    return player_actions::countdownOf(
        duration, record.finish_time,
        static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()));
}

}  // namespace

ConstructionProgressBarMenu* ConstructionProgressBarMenu::create() {
    return eng::createAutoreleased<ConstructionProgressBarMenu>();
}

ConstructionProgressBarMenu::ConstructionProgressBarMenu() : ObjectMenu(kClassName, kNodeName) {}

bool ConstructionProgressBarMenu::init() {
    if (!initObjectMenu()) return false;
    scheduleUpdate();
    return true;
}

// ---- entering ----

void ConstructionProgressBarMenu::buildMenu() {
    initFromRootNode();
    loadDataToNode();
    setupForTutorial();
}

void ConstructionProgressBarMenu::initFromRootNode() {
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size window = director->getWinSize();
    const eng::Size visible = director->getVisibleSize();
    // Replaces the scale set by initObjectMenu, which looks at the width alone. With a window of
    // 1000 by 500 and a visible area of 1000 by 400 the ratios are 1.0 and 0.8, and 0.8 is used,
    // so the height fits too.
    if (window.width > 0 && window.height > 0)
        setScale(std::min(visible.width / window.width, visible.height / window.height) *
                 _productionUIScaleFactor);

    _parts.find(this);
    Widget* panel = _parts.panel;
    if (panel) setContentSize(panel->getContentSize());

    // The path is item_panel, pd1, item_box, product_icon. Each step passes a null on, so the
    // single check of the icon at the end covers a break anywhere along it.
    auto* helpPanel = panel ? panel->getChildByName<Widget*>("item_panel") : nullptr;
    if (!helpPanel) eng::log("helpPanel is null");
    eng::Node* place = helpPanel ? helpPanel->getChildByName("pd1") : nullptr;
    _helpBox = place ? place->getChildByName<Widget*>("item_box") : nullptr;
    _helpIcon = _helpBox ? _helpBox->getChildByName<Widget*>("product_icon") : nullptr;
    if (!_helpIcon) {
        eng::log("helpBtnPtr is null");
        return;
    }
    _helpBox->setTouchEnabled(true);
    // Taken before any drag can move the box; helpOnTouch returns the box here when the icon has
    // no item component.
    _helpBoxRest = _helpBox->getPosition();
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(_helpIcon)) {
        image->loadTexture("product/help.png");
        image->setScale9Enabled(true);
    }
    // The listener sits on the box, so the icon must not take the touch in its place.
    _helpIcon->setTouchEnabled(false);
    // The component is given the resting position as well, and helpOnTouch finds it again by name
    // to put the box back after a drag.
    if (ProdItemComponent* item = ProdItemComponent::create("help", _helpBox->getPosition()))
        _helpIcon->addComponent(item);
    _helpIcon->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
    if (auto* drop = _helpBox->getChildByName<Widget*>("drop")) drop->setTouchEnabled(false);
    if (auto* badge = _helpBox->getChildByName<Widget*>("qty_background")) {
        badge->setTouchEnabled(false);
        badge->setVisible(false);
    }
}

// The grey state set here is more than a look: helpOnTouch reads it to tell whether the mark may
// be dragged.
void ConstructionProgressBarMenu::showHelpMark(bool available) {
    if (_helpIcon) _helpIcon->setGrey(!available);
    if (eng::Node* drop = _helpBox ? _helpBox->getChildByName("drop") : nullptr)
        drop->setVisible(available);
}

void ConstructionProgressBarMenu::loadDataToNode() {
    if (!_owner || !_owner->getProductionBuildingInfo()) return;
    showHelpMark(_owner->isHelpAvaliable());
    if (_parts.nameText)
        _parts.nameText->setString(text(
            "worldObject." + _owner->getProductionBuildingInfo()->world_object_model_id + ".name"));
    // Fills the time and price at once instead of a frame later. It has to follow showHelpMark
    // above, so that a construction already over ends with a grey mark.
    update(0.0f);
}

void ConstructionProgressBarMenu::setupForTutorial() {
    TutorialProgress& tutorials = TutorialProgress::get();
    // A dynamic_cast of a null owner gives null, so both tests also hold for a menu without an
    // owner. The speed-up hint belongs to a Bakery at step 0, the help hint to a Dairy at step 2.
    if (dynamic_cast<Bakery*>(_owner) && tutorials.runningStep(kConstructTutorial) == 0 &&
        _parts.speedUpButton)
        UIAction::itemHighlightAnimation(_parts.speedUpButton);
    if (dynamic_cast<Dairy*>(_owner) &&
        tutorials.runningStep(kMarkHelpTutorial) == kMarkHelpTutorialStep && _helpIcon)
        UIAction::itemHighlightAnimation(_helpIcon);
}

void ConstructionProgressBarMenu::addTouchEvents() {
    if (_parts.speedUpButton) {
        _parts.speedUpButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { speedUpOnTouch(sender, type); });
    }
    if (_helpBox) {
        // Keeps a press on the help box from going on to the catch-all listener, which would close
        // the menu before the drag began.
        _helpBox->setSwallowTouches(true);
        _helpBox->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { helpOnTouch(sender, type); });
    }
    // A touch outside the controls closes the bar and stops there.
    addCatchAllListener();
}

// ---- each frame ----

void ConstructionProgressBarMenu::update(float) {
    const ProductionBuildingData* record = _owner ? _owner->getProductionBuildingInfo() : nullptr;
    if (!record || isClosing()) return;
    const player_actions::JobCountdown countdown = countdownOf(*record);
    // Only ever turns the mark off: a finished construction has no use for help, and while time is
    // left the state set earlier stands.
    if (countdown.over) showHelpMark(false);
    _parts.show(countdown);
}

// Worked out at the moment of the call, not read back from the label; without a record it is 0.
int ConstructionProgressBarMenu::currentPrice() const {
    const ProductionBuildingData* record = _owner ? _owner->getProductionBuildingInfo() : nullptr;
    return record ? countdownOf(*record).price : 0;
}

// ---- the speed-up ----

void ConstructionProgressBarMenu::speedUpOnTouch(eng::Ref* sender, TouchEventType type) {
    if (pressFeedback(sender, type)) instantFinish();
}

bool ConstructionProgressBarMenu::instantFinish() {
    if (!_owner || !_owner->getProductionBuildingInfo()) return false;
    // Read once, so the amount taken, reported and animated is the same even if the price drops in
    // between.
    const int price = currentPrice();
    // The step that can refuse comes first: at a price of 12 it tries to add -12, and on failure
    // nothing has been shown or finished yet.
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-price)) return false;
    Utils::changePremiumCoinProcess(-price);
    UIAction::usePremiumCoin(price, 0.0f, _owner);
    _owner->instantFinish();
    // The menu stays open after the purchase, so the offer is taken away here to keep it from
    // being bought twice.
    if (_parts.speedUpPanel) _parts.speedUpPanel->setVisible(false);
    showHelpMark(false);
    return true;
}

// ---- the help mark ----

std::string ConstructionProgressBarMenu::helpRefusalText() const {
    // The first reason that applies wins: a player at level 4 without a guild reads only about the
    // level. Level 6 itself passes.
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < kHelpLevel)
        return text("normalPhase.unlockAt.head") + " " + std::to_string(kHelpLevel) + " " +
               text("normalPhase.unlockAt.tail");
    if (!MQTTManager::getInstance()->hasJoinedGuild()) return text("normalPhase.joinguild");
    if (_owner->getIsAskingForHelp()) return text("normalPhase.isrequestinghelp.head");
    if (_owner->getProductionBuildingInfo()->getHelpRequestData())
        return text("normalPhase.usedtorequesthelp.head");
    if (WorldObjectManager::getInstance()->isObjHelpActive(MHCommandPayload::CONSTUCTION))
        return text("normalPhase.helpisusing.head");
    // No listed reason applies, as can happen when the mark is grey because the time is over; the
    // press then opens no box.
    return "";
}

void ConstructionProgressBarMenu::helpOnTouch(eng::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<Widget*>(sender);
    if (!box || !_helpIcon || !_owner || isClosing()) return;
    // Read afresh on every event, so a mark that turns grey in the middle of a drag stops
    // following the finger and cannot be dropped on the machine.
    const bool grey = _helpIcon->isGrey();
    auto* tooltip = dynamic_cast<ButtonComponent*>(_helpIcon->getComponent(ButtonComponent::kName));
    auto* item =
        dynamic_cast<ProdItemComponent*>(_helpIcon->getComponent(ProdItemComponent::kName));
    switch (type) {
        case TouchEventType::BEGAN: {
            // A grey mark answers a press with the reason for its refusal; the box stays up until
            // the finger lifts.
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
            if (grey) return;
            // Checked on every move, so the highlight goes on over the machine and off again once
            // the finger leaves it.
            _owner->setHighlight(overOwner(box->getTouchMovePosition()));
            // The finger is given in world space, while a node's position counts in its parent's
            // space, hence the conversion.
            if (eng::Node* parent = box->getParent())
                box->setPosition(parent->convertToNodeSpace(box->getTouchMovePosition()));
            return;
        }
        case TouchEventType::ENDED:
        // A cancelled touch takes the same path as a lifted finger, so the highlight and the box's
        // place are restored either way.
        case TouchEventType::CANCELED: {
            bool marked = false;
            if (grey) {
                if (tooltip) tooltip->removeDetailBoxMenu();
            } else if (overOwner(box->getTouchEndPosition())) {
                marked = markHelp();
            } else if (eng::Node* drop = box->getChildByName("drop")) {
                // Dropped away from the machine: the mark is still available, so the sign hidden
                // by the move comes back.
                drop->setVisible(true);
            }
            _owner->setHighlight(false);
            if (item) item->onTouchEnded();
            box->setPosition(item ? item->getItemInitPos() : _helpBoxRest);
            if (marked &&
                TutorialProgress::get().runningStep(kMarkHelpTutorial) == kMarkHelpTutorialStep) {
                // The request is read after markHelp has run. Without one nothing is published,
                // but the tutorial is still told that the mark was used.
                if (const HelpRequestData* help =
                        _owner->getProductionBuildingInfo()->getHelpRequestData()) {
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

bool ConstructionProgressBarMenu::overOwner(const eng::Vec2& finger) const {
    // Either test is enough: the second still accepts the finger inside the machine's node when
    // the sweep answers with a different object.
    return FarmObjectSweep(_owner->getMapLayer()).objectUnder(finger) == _owner ||
           Utils::nodeContainsPoint(_owner, finger);
}

bool ConstructionProgressBarMenu::markHelp() {
    _owner->onHelp();
    // Greys the mark at once, so the next press explains a refusal instead of starting a second
    // request.
    showHelpMark(false);
    return true;
}

// ---- leaving ----

void ConstructionProgressBarMenu::onExit() {
    // The detail box is looked up in the scene by name, so it is removed here by itself; it may
    // still be up when the menu closes under a held finger.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        scene->removeChildByName(DetailBoxMenu::kNodeName, true);
    // The base call below destroys the children these pointers lead to. They are cleared first, so
    // later code finds null, which the help handlers and showHelpMark test for.
    _parts.clear();
    _helpBox = nullptr;
    _helpIcon = nullptr;
    ObjectMenu::onExit();
}
