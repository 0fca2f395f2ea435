/*
 * Carries out game-wide processes that span several managers: harvests, currency changes,
 * level-ups, freezing input, ending moving mode and passing messages to the tutorial. A harvest
 * goes through collectHarvest, which changes storage and experience, and then levelUpProcess,
 * which checks whether that experience is enough for a level. Screens are reached through
 * UIAction, the HUD port and the scene port. In debug mode the server and tracking calls are
 * skipped while the player's data still changes.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/seam.h"
#include "game/data/social/guild_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/hud_port.h"
#include "game/services/scene_port.h"
#include "game/services/track_event_manager.h"
#include "game/services/tutorial_port.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char kLongPressMenuName[] = "LongPressMenu";

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// The steps every harvest shares: the icon in flight, the storage bar, the
// items, and the item's experience once whatever the quantity.
void collectHarvest(const std::string& itemId, int quantity) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->pushItemCollecting(itemId);
    UIAction::callGoToStorageMenu(StaticDataManager::getItemStorageType(itemId));
    storage->addItemQtyByID(itemId, quantity);
    // Only adds the experience. Both harvestItemProcess overloads call levelUpProcess afterwards
    // to turn it into a level.
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER,
                                           StaticDataManager::getInstance()->getItemExp(itemId));
}

// The rewards the level's record lists for reaching it.
void grantLevelRewards(const LevelUpStaticData& level) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Amounts of zero or less are skipped, so a level that grants only items leaves both
    // currencies alone.
    if (level.coin > 0) storage->addCoin(level.coin);
    if (level.premium_coin > 0) storage->addPremiumCoin(level.premium_coin);
    for (const UnlockItem& item : level.items) storage->addItemQtyByID(item.item_id, item.quantity);
}

// The object in moving mode, when it stands on the map root.
GameObject* curMovingObject() {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const std::string& name = world->getCurMovingObj();
    if (name == WorldObjectManager::kNoMovingObject || !world->getMapRoot()) return nullptr;
    // The cast gives null both for a missing child and for a node of another type, so callers need
    // to test only the pointer.
    return dynamic_cast<GameObject*>(world->getMapRoot()->getChildByName(name));
}

void closeLongPressMenu() {
    eng::Scene* scene = runningScene();
    if (scene) scene->removeChildByName(kLongPressMenuName);
}

}  // namespace

void Utils::updateMainUI() { HudPort::get().refreshHud(); }

void Utils::changeCoinProcess(int delta) {
    StorageDataManager::getInstance()->addCoin(delta);
    // Refreshed after the storage changes, so the HUD is redrawn from the new amount.
    updateMainUI();
}

void Utils::changePremiumCoinProcess(int delta) {
    StorageDataManager::getInstance()->addPremiumCoin(delta);
    updateMainUI();
}

void Utils::collectGxpProcess(int amount) {
    UserDataManager::getInstance()->pushGxpCollecting();
    UIAction::callGuildExpMenu();
    // Added straight to the guild data held by the MQTT manager; no server action is inserted
    // here.
    MQTTManager::getInstance()->getGuildData()->exp += amount;
}

// Without a production and a world object id there is no harvest action to insert, so this
// overload only changes the player's data.
void Utils::harvestItemProcess(const std::string& itemId, int quantity) {
    collectHarvest(itemId, quantity);
    levelUpProcess();
}

void Utils::harvestItemProcess(const std::string& productionId, const std::string& worldObjectId,
                               const std::string& itemId, int quantity) {
    collectHarvest(itemId, quantity);
    if (!_debug) {
        // Inserted before the level check, so a level-up caused by this harvest comes after it in
        // the order of actions.
        ServerActionManager::getInstance()->insertHarvestAction(productionId, worldObjectId,
                                                                itemId);
    }
    levelUpProcess();
}

void Utils::levelUpProcess() {
    UserDataManager* users = UserDataManager::getInstance();
    // Stops at the top level, without the current level's record and while
    // the experience is short of its need.
    if (!users->tryLevelUp(UserDataManager::PLAYER)) return;
    // Read after tryLevelUp has succeeded, so the tracking event and the reward record both use
    // the level just reached.
    const int level = users->getUserLevel(UserDataManager::PLAYER);
    if (!_debug) {
        ServerActionManager::getInstance()->insertLevelUpAction(account_user_id);
        TrackEventManager::getInstance()->trackLevelUpEvent(level);
    }
    const LevelUpStaticData* reached =
        StaticDataManager::getInstance()->getLevelUpStaticData(level);
    if (reached) {
        grantLevelRewards(*reached);
    } else {
        // The level stays raised and _isLevelUp is still set; only the rewards are left out.
        eng::log("No level record for level %d: its rewards are not granted", level);
    }
    _isLevelUp = true;
}

void Utils::loadOtherWorld(const std::string& userId) { scenePort().loadOtherWorld(userId); }

// Freezes do not nest: the node is looked up by name, so a second freeze adds no second node, and
// one call with touchable true undoes any number of freezes. The flag is set even when no scene is
// running. When unfreezing, withLoadingIcon is not read and the loading icon is removed
// regardless.
void Utils::freezeGame(bool touchable, bool withLoadingIcon) {
    eng::Scene* scene = runningScene();
    if (!touchable) {
        _isTouchable = false;
        if (scene && !scene->getChildByName(kFreezeNodeName)) {
            eng::trace("Create Freeze NODE");
            if (eng::Node* freeze = scenePort().createFreezeNode()) {
                freeze->setGlobalZOrder(kFreezeZOrder);
                scene->addChild(freeze, kFreezeZOrder, kFreezeNodeName);
            }
        }
        if (withLoadingIcon) UIAction::createLoadingIcon();
        return;
    }
    eng::trace("unfreeze");
    _isTouchable = true;
    if (scene && scene->getChildByName(kFreezeNodeName)) {
        eng::trace("Remove Freeze NODE");
        scene->removeChildByName(kFreezeNodeName);
    }
    UIAction::removeLoadingIcon();
}

void Utils::setAllObjectHighlight(bool on) {
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        // The walk ends at the first object whose setHighlight returns true; objects after it in
        // the list are not called.
        if (object->setHighlight(on)) return;
    }
}

void Utils::quitCurMovingObject() {
    if (GameObject* moving = curMovingObject()) {
        moving->setIsMoved(false);
        moving->quitMovingMode();
        // Cleared last, because curMovingObject finds the object through this name.
        WorldObjectManager::getInstance()->setCurMovingObj(WorldObjectManager::kNoMovingObject);
    }
    // Closed even when nothing was moving.
    closeLongPressMenu();
}

// Leaves the object called keepName in moving mode. With "a" moving, keepName "a" only closes the
// menu, while keepName "b" also ends the move.
void Utils::quitCurMovingObject(const std::string& keepName) {
    GameObject* moving = curMovingObject();
    if (moving && moving->getName() != keepName) {
        quitCurMovingObject();
        // The other overload has already closed the menu.
        return;
    }
    closeLongPressMenu();
}

void Utils::sendMessageToTutorialListener(const std::string& tutorialKey,
                                          const std::string& message) {
    eng::trace("send %s %s", tutorialKey.c_str(), message.c_str());
    tutorialPort().sendMessageToListener(tutorialKey, message);
}
