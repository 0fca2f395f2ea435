/*
 * Shows a live countdown for one running job of a field or an animal and lets the player pay
 * diamonds to end it. The menu keeps only the job's id and finds the job again on its owner for
 * each use, so owner and id must both be set before the bar opens. Opening fits the layout, fills
 * in the name and the first countdown, then checks the tutorial; after that the frame update
 * redraws the time or closes the bar once the lookup fails.
 */
#include "game/ui/farm/product_progress_bar_menu.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/farm_slot.h"
#include "game/objects/ranch_animal.h"
#include "game/objects/ranch_animal_kinds.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/double_tap_component.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"

namespace {

using eng::ui::TouchEventType;

constexpr int kFeedTutorialSpeedUpStep = 2;

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// The full duration comes from the item's static data and the end from the job itself; measuring
// both against server time keeps the bar independent of the device clock.
player_actions::JobCountdown countdownNow(const ProductionData& job) {
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(job.item_id);
    return player_actions::countdownOf(duration, job.finish_time, serverNow());
}

}  // namespace

ProductProgressBarMenu* ProductProgressBarMenu::create() {
    return eng::createAutoreleased<ProductProgressBarMenu>();
}

ProductProgressBarMenu::ProductProgressBarMenu() : ObjectMenu(kClassName, kNodeName) {}

bool ProductProgressBarMenu::init() {
    if (!initObjectMenu()) return false;
    // Without this the engine never calls update, so the time would freeze and a vanished job
    // would not close the bar.
    scheduleUpdate();
    return true;
}

void ProductProgressBarMenu::setProdData(ProductionData* job) {
    _productionId = job ? job->production_id : "";
}

ProductionData* ProductProgressBarMenu::getProdData() const {
    if (_productionId.empty()) return nullptr;
    // A field holds a list of jobs, so the id picks one out; an animal holds a single job, so the
    // id only confirms that it is still the same one. Any other owner has no job to show.
    if (auto* field = dynamic_cast<FarmSlot*>(_owner)) {
        ProductionBuildingData* record = field->getProductionBuildingInfo();
        if (!record) return nullptr;
        for (ProductionData* job : record->getProductions()) {
            if (job && job->production_id == _productionId) return job;
        }
        return nullptr;
    }
    if (auto* animal = dynamic_cast<RanchAnimal*>(_owner)) {
        ProducerData* record = animal->getProducerInfo();
        ProductionData* job = record ? record->getProductionData() : nullptr;
        return job && job->production_id == _productionId ? job : nullptr;
    }
    return nullptr;
}

// ---- entering ----

void ProductProgressBarMenu::buildMenu() {
    initFromRootNode();
    loadDataToNode();
    setupForTutorial();
}

void ProductProgressBarMenu::initFromRootNode() {
    // The bar keeps its size on screen whatever the menus' scale.
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size window = director->getWinSize();
    const eng::Size visible = director->getVisibleSize();
    // The smaller ratio wins so that the bar fits both ways: a 1000 by 500 window with 800 by 500
    // visible gives min(0.8, 1.0) = 0.8. A zero side would divide by zero, so the scale then stays
    // as it was.
    if (window.width > 0 && window.height > 0)
        setScale(std::min(visible.width / window.width, visible.height / window.height));
    _parts.find(this);
    if (_parts.panel) setContentSize(_parts.panel->getContentSize());
    if (_parts.speedUpPanel)
        _parts.speedUpPanel->addComponent(
            DoubleTapComponent::create(_parts.speedUpPanel->getScale()));
}

void ProductProgressBarMenu::loadDataToNode() {
    const ProductionData* job = getProdData();
    if (!job) return;
    if (_parts.nameText)
        _parts.nameText->setString(
            LanguageManager::getInstance()->getStringForKey("uiObject." + job->item_id + ".name"));
    showCountdown(*job);
}

void ProductProgressBarMenu::setupForTutorial() {
    if (!_parts.speedUpButton || !dynamic_cast<Chicken*>(_owner)) return;
    // With no tutorial running the step is empty and compares unequal, so nothing lights up.
    if (TutorialProgress::get().runningStep("ranch_feed_tutorial") == kFeedTutorialSpeedUpStep)
        UIAction::itemHighlightAnimation(_parts.speedUpButton);
}

void ProductProgressBarMenu::addTouchEvents() {
    if (_parts.speedUpButton) {
        _parts.speedUpButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { speedUpOnTouch(sender, type); });
    }
    addCatchAllListener();
}

// ---- each frame ----

void ProductProgressBarMenu::update(float) {
    // An empty id means no job was set or the bar has left the scene; it must not be taken for a
    // finished job, which is what closes the menu below.
    if (_productionId.empty() || isClosing()) return;
    const ProductionData* job = getProdData();
    if (!job) {
        closeMenu();
        return;
    }
    showCountdown(*job);
}

void ProductProgressBarMenu::showCountdown(const ProductionData& job) {
    _parts.show(countdownNow(job));
}

// ---- the speed-up ----

void ProductProgressBarMenu::speedUpOnTouch(eng::Ref* sender, TouchEventType type) {
    diamondSpendTap(
        sender, type, [this] { instantFinish(); }, _parts.speedUpPanel);
}

bool ProductProgressBarMenu::instantFinish() {
    ProductionData* job = getProdData();
    int price = 0;
    // This call both decides and pays: it fills in the price used by the coin effect, and on a
    // refusal nothing below it runs.
    if (!job || !player_actions::finishJobNow(job, job->world_object_id, &price)) return false;
    UIAction::usePremiumCoin(price, 0.0f, _owner);
    if (_parts.speedUpPanel) _parts.speedUpPanel->setVisible(false);
    // Both owners may remove this bar.
    retain();
    if (auto* field = dynamic_cast<FarmSlot*>(_owner)) {
        field->instantFinish();
    } else if (auto* animal = dynamic_cast<RanchAnimal*>(_owner)) {
        animal->instantFinish();
    }
    // The reference taken above is given back when the pool drains, not here, so the touch
    // callback that led here can still return through a live object.
    autorelease();
    return true;
}

// ---- leaving ----

void ProductProgressBarMenu::onExit() {
    // With the id gone, a late call to instantFinish finds no job and does nothing.
    _productionId.clear();
    _parts.clear();
    ObjectMenu::onExit();
}
