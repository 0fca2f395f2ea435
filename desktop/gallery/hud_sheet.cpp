#include "desktop/gallery/hud_sheet.h"

#include "desktop/gallery/gallery_scene_parts.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/item_data.h"
#include "game/data/static/shop_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_manager.h"

namespace gallery {

namespace {

// Below the demo level's target, so the bar reads as a player sees it
// between two levels.
constexpr int kShownExp = 12;

}  // namespace

eng::Scene* createHudSheet(bool withLevelUp) {
    // Past the tutorials: no greeting dims the HUD.
    TutorialManager::getInstance()->markEveryTutorialDone();
    eng::Scene* scene = createDemoFarmScene([withLevelUp](eng::Scene*) {
        UserDataManager::getInstance()->setExp(UserDataManager::PLAYER, kShownExp);
        Utils::updateMainUI();
        // One egg in flight holds the barn's bar on the screen.
        StorageDataManager::getInstance()->pushItemCollecting("egg");
        UIAction::callGoToStorageMenu(ItemData::BARN);
        if (withLevelUp) {
            UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kShownLevel);
            Utils::updateMainUI();
            UIAction::callLevelUpMenu();
        }
    });
    // A badge on the shop button, as a level-up leaves it.
    if (scene) ShopManager::getInstance()->addLevelUpNewItem("productionbuilding-02", false);
    return scene;
}

}  // namespace gallery
