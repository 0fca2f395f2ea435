// The machine's life: its record, the construction box, the launch, the
// per-frame step, the touches and the menus that follow it.
#include "game/objects/machine.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/world_record.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/social/helper_list_file_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/building_effect.h"
#include "game/objects/farm_menus.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char kProductionMenuName[] = "ProductionMenu";

// Server time in milliseconds, the unit of finish_time and of a help request's completed time, so
// they compare directly.
int64_t now() { return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()); }

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// The skeleton data of that name, or null; an entry without data is logged.
eng::SkeletonData* cachedSkeleton(const std::string& name) {
    const auto& cache = AssetManager::getInstance()->getSkeletonDataCache();
    auto it = cache.find(name);
    if (it == cache.end()) return nullptr;
    if (!it->second) eng::log("cacheData is null");
    // An entry without data also gives null here, so callers need a single check for both a
    // missing and an empty entry.
    return it->second.get();
}

}  // namespace

Machine* Machine::create() { return eng::createAutoreleased<Machine>(); }

Machine::Machine() = default;

Machine::~Machine() {
    // The follower menus stand on the parent and point back at this machine.
    FarmMenus& menus = FarmMenus::get();
    // The node is null once the menu has been removed elsewhere, and then there is nothing to
    // detach. Otherwise the owner is forgotten first, while the menu still exists, and only then
    // is the node taken off the parent.
    if (eng::Node* node = _completedMenu.node()) {
        menus.forgetOwner(_completedMenu.get());
        node->removeFromParentAndCleanup(true);
    }
    if (eng::Node* node = _helperMenu.node()) {
        menus.forgetOwner(_helperMenu.get());
        node->removeFromParentAndCleanup(true);
    }
}

bool Machine::init() {
    if (!GameObject::init()) return false;
    setSubMenu(nullptr);
    _pickUpOffset = 20.0f;
    // An empty record of its own lets onEnter, update and the touch handlers read _info without a
    // null check before a real record arrives.
    takeRecord(std::make_unique<ProductionBuildingData>());
    _isAskingForHelp = false;
    return true;
}

// _info is the pointer the rest of the code works with; _ownedInfo only decides who frees the
// record. The move frees the record owned before, so _info must be set again right after it.
void Machine::takeRecord(std::unique_ptr<ProductionBuildingData> record) {
    _ownedInfo = std::move(record);
    _info = _ownedInfo.get();
}

MachineOnClickMenu* Machine::getSubMenu() { return _subMenu.get(); }
void Machine::setSubMenu(MachineOnClickMenu* menu) {
    _subMenu.reset(menu, FarmMenus::get().nodeOf(menu));
}
MachineCompletedMenu* Machine::getCompletedMenu() { return _completedMenu.get(); }
void Machine::setCompletedMenu(MachineCompletedMenu* menu) {
    _completedMenu.reset(menu, FarmMenus::get().nodeOf(menu));
}
MachineHelperMenu* Machine::getHelperMenu() { return _helperMenu.get(); }
void Machine::setHelperMenu(MachineHelperMenu* menu) {
    _helperMenu.reset(menu, FarmMenus::get().nodeOf(menu));
}

// ---- record ----

void Machine::createNewProductionBuildingInfo() {
    takeRecord(std::make_unique<ProductionBuildingData>());
    const std::string& model = getWorldObjectModelID();
    _info->capacity = StaticDataManager::getInstance()->getProductinBuildingInitQueueNum(model);
    // The duration comes in seconds and is widened to 64 bits before the multiplication: 30 days
    // is 2,592,000 s, and times 1000 that no longer fits in 32 bits. With the clock at 1,000,000
    // and a duration of 60, the finish time is 1,060,000.
    _info->finish_time =
        now() + static_cast<int64_t>(
                    StaticDataManager::getInstance()->getWorldObjectConstructDuration(model)) *
                    1000;
    _info->is_launched = 0;
    _info->rotated = 0;
}

void Machine::createNewInstance() {
    // The record is filled in first, then moved into the world's list, which leaves _ownedInfo
    // empty and _info pointing at the listed record. The server action and the box come last
    // because they rely on that record.
    createNewProductionBuildingInfo();
    // The world's record list owns the records of placed objects.
    _info = static_cast<ProductionBuildingData*>(
        addNewWorldRecord(this, std::move(_ownedInfo), _productionBuildingSubClassName));
    if (!_debug)
        ServerActionManager::getInstance()->insertConstructAction(_info, _info->finish_time);
    initConstructionBox();
}

void Machine::createNewInstanceByDataClass(WorldObjectData* record) {
    auto* info = dynamic_cast<ProductionBuildingData*>(record);
    // The cast gives null for a null record as well as for one of another kind. The machine then
    // keeps the empty record from init, so _info stays usable.
    if (!info) {
        eng::log("machine %s: the record is not a production building; kept empty",
                 getName().c_str());
        return;
    }
    // Frees the machine's own record, which _info may still point at, so nothing may read _info
    // until the next line.
    _ownedInfo.reset();
    _info = info;
    countWorldRecord(this, *info);
    if (getName().empty()) setName(info->world_object_id);
    if (getIsFlipable()) flipX(info->rotated == 1);
    if (!info->is_launched) initConstructionBox();
    // Jobs found in a stored queue mark the machine as working at once. Without this, a queue that
    // empties before the first frame step would not count as a change from working to idle, and
    // onIdle would not end the help request.
    if (info->is_launched && !info->getProductions().empty()) setIsWorking(true);
    eng::trace("machine %s init help cooldown %lld", info->world_object_id.c_str(),
               static_cast<long long>(info->help_cooldown_completed));
    if (const HelpRequestData* help = info->getHelpRequestData()) {
        eng::trace("machine %s init help %s completed %lld", info->world_object_id.c_str(),
                   help->help_request_id.c_str(), static_cast<long long>(help->completed));
        // The request is open only while its end lies ahead: with the clock at 5000, an end of
        // 8000 shows the mark, while an end of 5000 or 0 does not.
        if (now() < help->completed) {
            _isAskingForHelp = true;
            createHelpMark();
        }
    }
}

void Machine::setDataRotated() { player_actions::turnObject(_info, getIsFlipped()); }

bool Machine::isOnPlayersWorld() const { return _info->world_id == _worldID; }

// ---- scene ----

void Machine::onEnter() {
    GameObject::onEnter();
    // Entering again (a new parent) must not count helpers twice.
    _helperIds.clear();
    // The waiting helpers are those in the record minus those already collected, which the helper
    // file lists. A record with a, b and c and a file with b leave a and c.
    if (const HelpRequestData* help = _info->getHelpRequestData()) {
        for (const std::string& id : help->helper_user_ids) {
            eng::trace("helperFromData %s", id.c_str());
            _helperIds.push_back(id);
        }
        // Keyed by the record's id, as the pick-up stores them: a node
        // renamed since would otherwise bring collected helpers back.
        for (const std::string& id :
             HelperListFileManager::getInstance()->getHelperList(_info->world_object_id)) {
            eng::trace("helperFromFile %s", id.c_str());
            auto it = std::find(_helperIds.begin(), _helperIds.end(), id);
            if (it != _helperIds.end()) _helperIds.erase(it);
        }
    }
    // The menus are made here and not in init because the completed menu is added to the machine's
    // parent, which does not exist before the machine is placed.
    createItemCompletedMenu();
    createHelperMenu();
}

void Machine::placeFollowerMenus() {
    // The menus are siblings of the machine, not children, so they do not move with it and must be
    // placed again after each change of position. A menu removed elsewhere is skipped.
    if (eng::Node* menu = _completedMenu.node())
        menu->setPosition(getPosition() + _completedMenuOffset);
    if (eng::Node* menu = _helperMenu.node()) menu->setPosition(getPosition() + _helperMenuOffset);
}

void Machine::createItemCompletedMenu() {
    // A bubble that is still there is kept, so a repeated call cannot add a second one.
    if (!getParent() || getCompletedMenu()) return;
    FarmMenus& menus = FarmMenus::get();
    MachineCompletedMenu* menu = menus.createCompletedMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    node->setPosition(getPosition() + _completedMenuOffset);
    getParent()->addChild(node, _onClickMenuZOrder);
    setCompletedMenu(menu);
    menus.rebuild(menu);
}

void Machine::refreshItemCompletedMenu() {
    if (MachineCompletedMenu* menu = getCompletedMenu()) FarmMenus::get().rebuild(menu);
}

void Machine::callOnClickMenu() {
    UIAction::closeShopMenu();
    eng::Scene* scene = runningScene();
    // This menu and the construction progress bar share one name on the scene, so while either is
    // open neither can be opened again.
    if (!scene || scene->getChildByName(kProductionMenuName)) return;
    FarmMenus& menus = FarmMenus::get();
    MachineOnClickMenu* menu = menus.createMachineMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    // The menu stands half the grid's height above the machine's position: 4 tiles of height 100
    // put it 200 higher. It hangs on the scene, not on the map, so the point is converted from the
    // parent's space to world space.
    const eng::Vec2 above(getPositionX(),
                          getPositionY() + _tileSize.height * getGridSize().height * 0.5f);
    node->setPosition(getParent() ? getParent()->convertToWorldSpace(above) : above);
    scene->addChild(node, _onClickMenuZOrder, kProductionMenuName);
    setSubMenu(menu);
}

void Machine::callConstructionProgressBarMenu() {
    UIAction::closeShopMenu();
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(kProductionMenuName)) return;
    eng::Node* menu = FarmMenus::get().createConstructionProgressBar(this, kProgressBarLayout);
    if (!menu) return;
    eng::trace("Model ID: %s", getWorldObjectModelID().c_str());
    menu->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    menu->setPosition(getParent() ? getParent()->convertToWorldSpace(getPosition())
                                  : getPosition());
    scene->addChild(menu, _onClickMenuZOrder, kProductionMenuName);
}

bool Machine::setHighlight(bool on) {
    _isHighlight = on;
    // Either child may be missing, as the box and the skin replace each other; the one present
    // takes the highlight.
    for (const char* name : {"Skin", kBoxName}) {
        if (auto* skin = dynamic_cast<CustomSpineAnimation*>(getChildByName(name))) {
            skin->setIsHighlight(on);
        }
    }
    return true;
}

WorldObjectData* Machine::getWorldRecord() const { return getProductionBuildingInfo(); }

void Machine::addTouchEvents() { registerTouchListener(); }

// ---- construction ----

std::string Machine::getBoxAnimationPrefix() const {
    // Box animations exist for square sizes, so the longer side decides: 3 x 5 gives "5x5". The
    // absolute values let a negative size give the same prefix as a positive one.
    const int n =
        static_cast<int>(std::max(std::fabs(getGridSize().width), std::fabs(getGridSize().height)));
    return std::to_string(n) + "x" + std::to_string(n);
}

eng::TrackEntry* Machine::playBoxAnimation(const std::string& suffix, int track, bool loop) {
    if (!_box) return nullptr;
    // Clearing leaves just the new animation's track filled. Other methods rely on this, as they
    // ask whether the ready or open track is occupied to learn what stage the box is in.
    _box->clearTracks();
    return _box->setAnimation(track, getBoxAnimationPrefix() + suffix, loop);
}

void Machine::initConstructionBox() {
    removeChildByName("Skin");
    removeChildByName(kBoxName);
    // Cleared before the skeleton is looked up, so that an early return leaves null and not a
    // pointer to the removed box. Code that uses the box tests for null.
    _box = nullptr;
    eng::SkeletonData* data = cachedSkeleton("construction");
    if (!data) return;
    CustomSpineAnimation* box = CustomSpineAnimation::createWithData(
        data, eng::Vec3(1.085f, 1.085f, 0), eng::Vec3(0, -10, 0), 0.0f, false);
    if (!box) return;
    box->setName(kBoxName);
    box->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    box->setPosition(eng::Vec2(getContentSize().width / 2, 0));
    box->setScale(_boxScale);
    box->setSlotsToSetupPose();
    box->setAnimation(kBoxWorkingTrack, getBoxAnimationPrefix() + "_working", true);
    addChild(box);
    _box = box;
    _boxBounds.update(*box->getSkeleton());
    setCanPause(false);
}

void Machine::completeConstructionBox() { playBoxAnimation("_ready", kBoxReadyTrack, true); }

void Machine::instantFinish() {
    // The finish time is reached at once, so the next frame step finds the construction due.
    // Setting the help's end to 0 closes the request for later loads, while its id stays in the
    // record and is still sent to the server.
    _info->finish_time = now();
    HelpRequestData* help = _info->getHelpRequestData();
    if (help) help->completed = 0;
    if (!_debug) {
        ServerActionManager::getInstance()->insertInstantConstructionAction(
            Utils::generateUUID(), _info->world_object_id, help ? help->help_request_id : "");
    }
}

void Machine::removeConstructionBox() {
    // From here on the record counts as launched, but the box is still shown. Until
    // finishBoxOpening clears _box, the frame step neither works nor idles, and a touch on the
    // machine opens and collects nothing.
    _info->is_launched = 1;
    if (!_debug) {
        ServerActionManager::getInstance()->insertLaunchAction(
            _info->world_object_id, account_user_id, getWorldObjectModelID(),
            _productionBuildingSubClassName);
    }
    const int exp = StaticDataManager::getInstance()->getWorldObjectExp(getWorldObjectModelID());
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, exp);
    Utils::levelUpProcess();
    // An occupied open track means the opening is already playing, so the effects and the delayed
    // removal are not started a second time.
    if (_box && getChildByName(kBoxName) && !_box->getCurrent(kBoxOpenTrack)) {
        eng::TrackEntry* open = playBoxAnimation("_open", kBoxOpenTrack, false);
        startLaunchEffects(open ? open->getAnimationEnd() : 0.0f, exp);
    }
    if (_isAskingForHelp) removeHelp();
}

void Machine::startLaunchEffects(float openDuration, int exp) {
    // The skin appears only when the opening animation has ended. An opening of 2 s removes the
    // box after 2 s, while the butterflies rise 250 over 2.5 s and then remove themselves.
    runAction(eng::Sequence::create(eng::DelayTime::create(openDuration),
                                    eng::CallFunc::create([this] { finishBoxOpening(); })));
    addBuildingEffect(this);
    struct Butterfly {
        const char* name;
        int z;
        float y;
        const char* animation;
    };
    for (const Butterfly& b :
         {Butterfly{"butterflya", 100, 0.0f, "fly_A"}, Butterfly{"butterflyb", 101, 0.0f, "fly_B"},
          Butterfly{"butterflyc", 102, -200.0f, "fly_B"}}) {
        auto* butterfly = dynamic_cast<eng::SkeletonAnimation*>(createButterfly(b.name));
        if (!butterfly) continue;
        // createButterfly places each one at height 0, so only the third, which starts 200 lower,
        // needs moving.
        if (b.y != 0.0f) butterfly->setPositionY(b.y);
        butterfly->setAnimation(0, b.animation, true);
        addChild(butterfly, b.z);
        butterfly->runAction(
            eng::Sequence::create(eng::MoveBy::create(openDuration + 0.5f, eng::Vec2(0, 250)),
                                  eng::RemoveSelf::create()));
    }
    const eng::Vec2 world =
        getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    UIAction::getExp("+" + std::to_string(exp), 0.5f, 0.0f, world);
    ItemRewardManager::getInstance()->tryGetItemReward(exp, this);
}

void Machine::finishBoxOpening() {
    if (_box) {
        _box->clearTracks();
        _box->stopAllActions();
        _box->setVisible(false);
        removeChildByName(kBoxName, true);
        // The removed child must not be reached through this pointer again. Null also tells update
        // and onTouchEnded that the opening is over, which starts the normal working and idle
        // life.
        _box = nullptr;
    }
    createSkinNode();
}

eng::Node* Machine::createButterfly(const std::string& name) {
    // Drops a butterfly of the same name left from before. The new one is returned without a
    // parent, so the caller has to add it.
    removeChildByName(name);
    eng::SkeletonData* data = cachedSkeleton(name);
    if (!data) return nullptr;
    eng::SkeletonAnimation* butterfly = eng::SkeletonAnimation::createWithData(data, false);
    if (!butterfly) return nullptr;
    butterfly->setName(name);
    butterfly->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    butterfly->setPosition(eng::Vec2(getContentSize().width / 2, 0));
    butterfly->setScale(_boxScale);
    butterfly->setToSetupPose();
    return butterfly;
}

// ---- per frame ----

void Machine::update(float dt) {
    GameObject::update(dt);
    // Machines that are not the player's get only the base step: no box change, no job progress
    // and no helper effect.
    if (!getIsBelongToPlayer()) return;
    if (getIsLongPressed()) placeFollowerMenus();
    if (!_info->is_launched) {
        // The ready track is empty only until the ready animation starts, so this branch runs once
        // and does not restart the animation on each frame.
        if (_box && !_box->getCurrent(kBoxReadyTrack) && now() >= _info->finish_time) {
            completeConstructionBox();
            if (_isAskingForHelp) removeHelp();
        }
    } else if (!_box) {
        if (!_info->getProductions().empty()) {
            onWorking();
        } else {
            onIdle();
        }
    }
    // Runs after the choice between working and idle, so when the last queued job is finished
    // here, the machine turns idle on the next frame.
    checkCurProduction();
    if (!_helperIds.empty()) createGetHelpParticleEffect();
}

void Machine::onWorking() { _isWorking = true; }

void Machine::onIdle() {
    // _isWorking still holds the previous frame's state, so the help ends once, on the change to
    // idle, and not on each idle frame.
    if (_isWorking) removeHelp();
    _isWorking = false;
}

// ---- touches ----

bool Machine::skeletonContains(eng::SkeletonAnimation* skeleton, eng::SkeletonBounds& bounds,
                               const eng::Vec2& worldPoint) {
    if (!skeleton) return false;
    // The boxes are refreshed from the current pose before the test, and the point is brought into
    // the skeleton's own space, since the boxes are given there.
    bounds.update(*skeleton->getSkeleton());
    return bounds.containsPoint(skeleton->convertToNodeSpace(worldPoint)) != nullptr;
}

bool Machine::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (_info->is_launched) {
        if (!GameObject::onTouchBegan(touch, event)) return false;
        placeFollowerMenus();
        SoundManager::getInstance()->playMachineTapOnEffect();
        return true;
    }
    // A machine under construction takes the touch only on the box's drawn shape, and this is
    // tested before the base class may claim the touch. Without a box the touch is refused.
    if (!skeletonContains(_box, _boxBounds, touch->getLocation())) return false;
    if (!GameObject::onTouchBegan(touch, event)) return false;
    placeFollowerMenus();
    SoundManager::getInstance()->playConstructionTapOnEffect();
    return true;
}

void Machine::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    eng::trace("Machine onTouchEnded");
    const bool tap = !getIsLongPressed() && getLastFrameGameObjectState() != MOVED;
    if (!_info->is_launched) {
        if (tap) {
            // The clock decides, not the animation: a tap at or after the finish time launches
            // even if the box has not switched to its ready look yet.
            if (now() >= _info->finish_time) {
                removeConstructionBox();
            } else if (_box && !_box->getCurrent(kBoxPushTrack)) {
                if (!_helperIds.empty()) pickUpHelperIcon();
                // On its own track, over the working loop, which goes on.
                _box->setAnimation(kBoxPushTrack, getBoxAnimationPrefix() + "_working_push", false);
                callConstructionProgressBarMenu();
            }
        }
    } else if (!_box && getChildByName("Skin")) {
        if (tap) {
            // Tested before the two calls below because they can empty these lists; otherwise one
            // tap could collect the last item and open the menu too. With both helpers and
            // products waiting, a single tap handles both.
            if (_helperIds.empty() && _completedView.empty()) callOnClickMenu();
            if (!_helperIds.empty()) pickUpHelperIcon();
            if (!_completedView.empty()) collectNewestItem();
        } else if (getIsLongPressed()) {
            for (eng::Node* menu : {_completedMenu.node(), _helperMenu.node()}) {
                if (!menu) continue;
                // Lets each menu settle after the machine was held: 25 down, then 5 back up, which
                // makes 20 down over one second.
                eng::Action* drop = eng::Sequence::create(
                    eng::EaseBackInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(0, -25))),
                    eng::EaseBackInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 5))));
                drop->setTag(kDropActionTag);
                menu->runAction(drop);
            }
        }
    }
    GameObject::onTouchEnded(touch, event);
    placeFollowerMenus();
    // Comes after the base handler, so the record gets the tile the machine has once that handler
    // is done.
    if (getIsMovable()) {
        _info->x = static_cast<int>(getMapTileCoord().x);
        _info->y = static_cast<int>(getMapTileCoord().y);
    }
    eng::trace("Machine touch end");
}
