#include "desktop/gallery/farm_menu_sheet.h"

#include <string>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/shop_manager.h"
#include "game/objects/storage_building.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/farm/storage_menu.h"
#include "game/world/world_object_manager.h"

namespace gallery {

namespace {

// Far enough for the first machines, short of the later ones.
constexpr int kShopLevel = 8;

// The farm's first building of that kind; null (logged) when it has none.
template <class Building>
Building* firstOnFarm() {
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        if (auto* building = dynamic_cast<Building*>(object)) return building;
    }
    eng::log("gallery: the demo farm has no such building");
    return nullptr;
}

void openShop() {
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kShopLevel);
    // Two machines new since the last level-up, one already looked at.
    ShopManager* shop = ShopManager::getInstance();
    shop->addLevelUpNewItem("productionbuilding-03", false);
    shop->addLevelUpNewItem("productionbuilding-04", false);
    shop->addLevelUpNewItem("productionbuilding-05", true);
    Utils::updateMainUI();
    tapMenu("MainUI/shop_button");
    tapMenu(std::string(ShopMenu::kNodeName) + "/shop_button_e");
}

void openBarnStock() {
    if (Barn* barn = firstOnFarm<Barn>()) barn->callOnClickMenu();
}

void openSiloUpgrade() {
    // Two parts short of the step, at a level where the missing ones are
    // offered for diamonds.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER,
                                                 StorageMenu::kInstantBuyLevel);
    Utils::updateMainUI();
    StorageDataManager* storage = StorageDataManager::getInstance();
    storage->setItemQtyByID("parts-b-01", 3);
    storage->setItemQtyByID("parts-b-02", 1);
    storage->setItemQtyByID("parts-b-03", 0);
    if (Silo* silo = firstOnFarm<Silo>()) silo->callOnClickMenu();
    tapMenu(std::string(StorageMenu::kNodeName) + "/button_change_page");
}

void pressBack() {
    eng::EventDispatcher* keys = eng::Director::getInstance()->getEventDispatcher();
    keys->keyPressed(eng::EventKeyboard::KeyCode::KEY_BACK);
    keys->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
}

}  // namespace

eng::Scene* createFarmMenuSheet(FarmPopup popup) {
    // A farm past its tutorials: no dialogue takes the taps, and the barn
    // and the silo stand painted, so a tap opens their stock.
    TutorialManager::getInstance()->markEveryTutorialDone();
    return createDemoFarmScene([popup](eng::Scene*) {
        switch (popup) {
            case FarmPopup::Shop:
                openShop();
                break;
            case FarmPopup::BarnStock:
                openBarnStock();
                break;
            case FarmPopup::SiloUpgrade:
                openSiloUpgrade();
                break;
            case FarmPopup::Exit:
                pressBack();
                break;
        }
    });
}

}  // namespace gallery
