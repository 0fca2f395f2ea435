#include "game/ui/farm/product_progress_bar_menu.h"

#include <algorithm>
#include <new>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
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
#include "game/ui/base/named_child.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

constexpr int kFeedTutorialSpeedUpStep = 2;

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

player_actions::JobCountdown countdownNow(const ProductionData& job) {
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration(job.item_id);
    return player_actions::countdownOf(duration, job.finish_time, serverNow());
}

}  // namespace

ProductProgressBarMenu* ProductProgressBarMenu::create() {
    return eng::createAutoreleased<ProductProgressBarMenu>();
}

ProductProgressBarMenu::~ProductProgressBarMenu() {
    if (_touchListener) _touchListener->release();
}

bool ProductProgressBarMenu::init() {
    if (!eng::Node::init()) return false;
    _closing = false;
    scheduleUpdate();
    return true;
}

void ProductProgressBarMenu::setProdData(ProductionData* job) {
    _productionId = job ? job->production_id : "";
}

ProductionData* ProductProgressBarMenu::getProdData() const {
    if (_productionId.empty()) return nullptr;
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

void ProductProgressBarMenu::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
    loadDataToNode();
    setupForTutorial();
    addTouchEvents();
    setName(kNodeName);
}

void ProductProgressBarMenu::initFromRootNode() {
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size window = director->getWinSize();
    const eng::Size visible = director->getVisibleSize();
    if (window.width > 0 && window.height > 0)
        setScale(std::min(visible.width / window.width, visible.height / window.height));

    auto* panel = findNamedChild<Widget>(this, "progress_panel", "progress_panel is null");
    if (panel) {
        panel->setTouchEnabled(false);
        if (auto* layout = dynamic_cast<eng::ui::Layout*>(panel); layout && !_debug)
            layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
        setContentSize(panel->getContentSize());
    }
    eng::Node* xpBar = findNamedChild<eng::Node>(panel, "xp_bar", "xp_bar is null");
    _bar = findNamedChild<eng::Node>(xpBar, "xp_progress", "xp_progress is null");
    if (_bar) {
        _bar->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        _barFullSize = _bar->getContentSize();
    }
    _nameText = findNamedChild<eng::ui::Text>(xpBar, "name_text", "name_text is null");
    _timeText = findNamedChild<eng::ui::Text>(xpBar, "time_text", "time_text is null");
    if (_nameText) Utils::setFontStyle(_nameText);
    if (_timeText) Utils::setFontStyle(_timeText);
    _speedUpRoot = findNamedChild<eng::Node>(xpBar, "speed_up_button", "speed_up_button is null");
    _speedUpPanel = findNamedChild<Widget>(_speedUpRoot, "speedup_panel", "speedup_panel is null");
    _speedUpButton =
        findNamedChild<Widget>(_speedUpPanel, "button_speedup", "button_speedup is null");
    eng::Node* priceRoot =
        findNamedChild<eng::Node>(_speedUpPanel, "diamond_bg", "diamond_bg is null");
    _priceText = findNamedChild<eng::ui::Text>(priceRoot, "diamond", "diamond is null");
    if (_speedUpPanel)
        _speedUpPanel->addComponent(DoubleTapComponent::create(_speedUpPanel->getScale()));
    addMenuPressFeedback(_speedUpButton);
}

void ProductProgressBarMenu::loadDataToNode() {
    const ProductionData* job = getProdData();
    if (!job) return;
    if (_nameText)
        _nameText->setString(
            LanguageManager::getInstance()->getStringForKey("uiObject." + job->item_id + ".name"));
    showCountdown(*job);
}

void ProductProgressBarMenu::setupForTutorial() {
    if (!_speedUpButton || !dynamic_cast<Chicken*>(_owner)) return;
    if (TutorialProgress::get().runningStep("ranch_feed_tutorial") == kFeedTutorialSpeedUpStep)
        UIAction::itemHighlightAnimation(_speedUpButton);
}

void ProductProgressBarMenu::addTouchEvents() {
    if (_speedUpButton) {
        _speedUpButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { speedUpOnTouch(sender, type); });
    }
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The touch goes on to the farm whatever it lands on.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        close();
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

// ---- each frame ----

void ProductProgressBarMenu::update(float) {
    if (_productionId.empty() || _closing) return;
    const ProductionData* job = getProdData();
    if (!job) {
        close();
        return;
    }
    showCountdown(*job);
}

void ProductProgressBarMenu::showCountdown(const ProductionData& job) {
    const player_actions::JobCountdown countdown = countdownNow(job);
    if (countdown.over && _speedUpRoot) _speedUpRoot->setVisible(false);
    if (_timeText)
        _timeText->setString(Utils::getTimeStringFromSecond(
            static_cast<unsigned long long>(countdown.remainingSeconds)));
    if (_bar) {
        _bar->setContentSize(
            eng::Size(static_cast<float>(static_cast<int>(_barFullSize.width * countdown.progress)),
                      _barFullSize.height));
    }
    if (_priceText) _priceText->setString(std::to_string(countdown.price));
}

// ---- the speed-up ----

void ProductProgressBarMenu::speedUpOnTouch(eng::Ref* sender, TouchEventType type) {
    diamondSpendTap(
        sender, type, [this] { instantFinish(); }, _speedUpPanel);
}

bool ProductProgressBarMenu::instantFinish() {
    ProductionData* job = getProdData();
    int price = 0;
    if (!job || !player_actions::finishJobNow(job, job->world_object_id, &price)) return false;
    UIAction::usePremiumCoin(price, 0.0f, _owner);
    if (_speedUpPanel) _speedUpPanel->setVisible(false);
    // Both owners may remove this bar.
    retain();
    if (auto* field = dynamic_cast<FarmSlot*>(_owner)) {
        field->instantFinish();
    } else if (auto* animal = dynamic_cast<RanchAnimal*>(_owner)) {
        animal->instantFinish();
    }
    autorelease();
    return true;
}

// ---- leaving ----

void ProductProgressBarMenu::close() {
    if (_closing) return;
    _closing = true;
    unscheduleUpdate();
    // Usually called from this bar's own listener or step: it outlives its
    // removal until the frame ends.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void ProductProgressBarMenu::onExit() {
    unscheduleUpdate();
    if (_touchListener) _touchListener->setEnabled(false);
    _productionId.clear();
    _speedUpRoot = nullptr;
    _bar = nullptr;
    _nameText = nullptr;
    _timeText = nullptr;
    _speedUpPanel = nullptr;
    _speedUpButton = nullptr;
    _priceText = nullptr;
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}
