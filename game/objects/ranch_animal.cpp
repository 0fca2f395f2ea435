/*
 * Drives one ranch animal: its frame step, taps, progress bar and the dragging of a bought one.
 * Each frame the current state acts first, then the base class moves the animal, and a job whose
 * time has come on the server clock sends it to Finish. The pen is looked up through the parent
 * chain at each use, so the pen's menu and touch priority come into play once the animal hangs
 * under a pen's skin. Code reads the record through _info, while _madeInfo is set only as long as
 * the animal itself owns that record.
 */
#include "game/objects/ranch_animal.h"

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_menus.h"
#include "game/objects/ranch.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

void closeProgressBar() {
    eng::Scene* scene = runningScene();
    eng::Node* bar = scene ? scene->getChildByName(FarmMenus::kProgressBarName) : nullptr;
    if (!bar) return;
    bar->unscheduleUpdate();
    bar->removeFromParentAndCleanup(true);
}

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// A node's position is in its parent's space, so the parent does the conversion; a node without a
// parent is taken to be in world space already.
eng::Vec2 worldPositionOf(const eng::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition())
                            : node.getPosition();
}

}  // namespace

RanchAnimal::~RanchAnimal() = default;

bool RanchAnimal::init() {
    if (!FreeRunObject::init()) return false;
    _progressBarLayout = "UI/" + _padPhone + "/production_progress_bar.csb";
    _ai = std::make_unique<RanchAnimalAI>(this, RanchAnimalState::Idle);
    _actionLifeTime = 0.0f;
    _walkActionTimer = 3.0f;
    _isStarve = true;
    _isFinish = false;
    // An empty record gives _info something to point at until createNewProducerInfo or
    // setProducerInfo supplies a real one.
    _madeInfo = std::make_unique<ProducerData>();
    _info = _madeInfo.get();
    addTouchEvents();
    return true;
}

// Passing back the record the animal made keeps it alive, since only a different pointer frees it.
// After takeProducerInfo there is nothing left to free, and _info goes on pointing at the record
// its new owner holds.
void RanchAnimal::setProducerInfo(ProducerData* info) {
    _info = info;
    if (_madeInfo && _madeInfo.get() != info) _madeInfo.reset();
}

Ranch* RanchAnimal::getRanch() const {
    eng::Node* skin = getParent();
    return skin ? dynamic_cast<Ranch*>(skin->getParent()) : nullptr;
}

void RanchAnimal::update(float dt) {
    _ai->update();
    FreeRunObject::update(dt);
    // In a parent 400 high, an animal at y 150 gets order 350 and one at y 50 gets 450, so the
    // lower one covers the other.
    if (eng::Node* parent = getParent()) {
        // Lower animals draw in front.
        setLocalZOrder(static_cast<int>(parent->getContentSize().height - getPositionY() + 100));
    }
    updateTouchPriority();
    const ProductionData* job = _info ? _info->getProductionData() : nullptr;
    // A hungry animal is skipped even if an old job is still in its record. Setting the finish
    // flag makes this test fail from the next frame on, so Finish is entered once per job.
    if (!_isStarve && !_isFinish && job && serverNow() >= job->finish_time) {
        setIsFinish(true);
        _ai->changeState(RanchAnimalState::Finish);
    }
}

// An animal is tapped before the pen it stands in: its listener is served
// just ahead of the pen's, which the depth sort moves every frame.
void RanchAnimal::updateTouchPriority() {
    Ranch* ranch = getRanch();
    if (!ranch || !getTouchListener() || !ranch->getTouchListener()) return;
    const int priority = ranch->getTouchListener()->getFixedPriority() - 1;
    if (priority == _touchPriority) return;
    // The last value is remembered so that the dispatcher is called only when the pen's priority
    // has changed, not every frame.
    _touchPriority = priority;
    eng::Director::getInstance()->getEventDispatcher()->setPriority(getTouchListener(), priority);
}

// During init the animal has no parent yet, so updateTouchPriority returns early and the priority
// is set by a later update, once the animal is in its pen.
void RanchAnimal::addTouchEvents() {
    registerTouchListener();
    _touchPriority = 0;
    updateTouchPriority();
}

bool RanchAnimal::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (WorldObjectManager::getInstance()->getCurWorldUserType() != WorldObjectManager::SELF ||
        touch->getID() != 0 || !Utils::nodeContainsPoint(this, touch->getLocation())) {
        return false;
    }
    SoundManager::getInstance()->playAnimalTabOnEffect(getWorldObjectModelID());
    if (Ranch* ranch = getRanch()) ranch->callOnClickMenu();
    // The sound and the pen's menu come before this test, so a hungry animal gives both although
    // it does not claim the touch.
    if (_isStarve) return false;
    callProgressBar();
    return true;
}

void RanchAnimal::onTouchMoved(eng::Touch*, eng::Event*) {}
void RanchAnimal::onTouchEnded(eng::Touch*, eng::Event*) {}
void RanchAnimal::onTouchCancelled(eng::Touch*, eng::Event*) {}

// One bar name serves all animals, so the old bar is removed before a new one is made. The bar is
// a child of the scene, not of the animal, hence the world position, which is set once here. A
// missing job is logged, but the bar is still shown if one was created.
void RanchAnimal::callProgressBar() {
    UIAction::closeShopMenu();
    closeProgressBar();
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(FarmMenus::kProgressBarName)) return;
    ProductionData* job = _info ? _info->getProductionData() : nullptr;
    eng::Node* bar = FarmMenus::get().createProductProgressBar(this, job, _progressBarLayout);
    if (!bar) return;
    if (!job) eng::log("producerInfo->getProductionData() = nullptr");
    bar->setAnchorPoint(eng::Vec2(0.4f, _productionUIScaleFactor));
    bar->setPosition(worldPositionOf(*this));
    scene->addChild(bar, _onClickMenuZOrder, FarmMenus::kProgressBarName);
}

bool RanchAnimal::instantFinish() {
    Ranch* ranch = getRanch();
    if (RanchOnClickMenu* menu = ranch ? ranch->getSubMenu() : nullptr) {
        FarmMenus::get().refresh(menu);
        const int64_t now = serverNow();
        for (RanchAnimal* other : ranch->getAnimalList()) {
            const ProductionData* job =
                other->getProducerInfo() ? other->getProducerInfo()->getProductionData() : nullptr;
            // Takes the first other animal in list order whose job is still running: with now at
            // 1000, a finish time of 1000 is passed over and 1060 is chosen.
            if (other == this || !job || job->finish_time <= now) continue;
            closeProgressBar();
            other->callProgressBar();
            break;
        }
    }
    Utils::sendMessageToTutorialListener("ranch_feed_tutorial", "intfin");
    return true;
}

void RanchAnimal::getItemAction() {
    const eng::Vec2 at = worldPositionOf(*this);
    UIAction::getItem(_prodId, "+1", 0.5f, 0.0f, at);
    const int exp = StaticDataManager::getInstance()->getItemExp(_prodId);
    UIAction::getExp("+" + std::to_string(exp), 0.7f, 0.0f, at);
    ItemRewardManager::getInstance()->tryGetItemReward(exp, this);
}

// Moving the new record in frees the one made before, so _info is repointed at once; pointers to
// that earlier record must not be kept across this call.
void RanchAnimal::createNewProducerInfo(const std::string& homeId) {
    auto record = std::make_unique<ProducerData>();
    record->home_id = homeId;
    record->sub_class = _producerClassName;
    record->world_id = _worldID;
    record->world_object_model_id = getWorldObjectModelID();
    _madeInfo = std::move(record);
    _info = _madeInfo.get();
}

// The tile under the finger may be empty or hold some other object; the cast turns both into null.
Ranch* RanchAnimal::homeRanchUnderFinger() const {
    if (!getMapLayer()) return nullptr;
    const eng::Vec2 tile = Utils::convertToTileCoord(getMapLayer(), touchPointOnLayer());
    auto* ranch = dynamic_cast<Ranch*>(getGridIsUsedBy(tile));
    const std::string home =
        StaticDataManager::getInstance()->getProducerHomeModelId(getWorldObjectModelID());
    if (!ranch || ranch->getWorldObjectModelID() != home || !ranch->getChildByName("Skin"))
        return nullptr;
    return ranch;
}

void RanchAnimal::onMovingAction() {
    if (!getMapLayer()) return;
    Ranch* ranch = homeRanchUnderFinger();
    if (ranch && ranch->hasRoomForAnimal()) {
        tintSkin(125, 250, 250);
    } else {
        tintSkin(255, 0, 0);
    }
    setPosition(touchPointOnLayer());
}

void RanchAnimal::exitMovingAction() {
    // While an action with the drop tag runs, a further call must not reach addAnimals, or one
    // purchase could add two animals.
    if (getNumberOfRunningActionsByTag(kDropActionTag) > 0) return;
    if (Ranch* ranch = homeRanchUnderFinger()) {
        // The pen makes its own animal; this one only shows the purchase.
        setIsReady(ranch->addAnimals(true));
        tintSkin(255, 255, 255);
    }
    // Runs wherever the animal is dropped; away from a fitting pen the tint and IsReady stay as
    // they were.
    runDropAnimation();
}
