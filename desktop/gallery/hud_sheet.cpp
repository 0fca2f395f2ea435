#include "desktop/gallery/hud_sheet.h"

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "game/app/game_scene.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/data/static/shop_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

namespace gallery {

eng::Scene* createHudSheet(bool withLevelUp) {
    if (!buildDemoFarm()) return nullptr;
    GameScene* scene = GameScene::create();
    if (!scene) return nullptr;
    // A badge on the shop button, as a level-up leaves it.
    ShopManager::getInstance()->addLevelUpNewItem("productionbuilding-02", false);
    // After the scene has entered: the bar and the popup open in the
    // running scene.
    scene->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFunc::create([withLevelUp] {
            // Out of the demo mode while they lay out: it keeps the design
            // frames' editing colour, which a player never sees.
            _debug = false;
            // One egg in flight holds the barn's bar on the screen.
            StorageDataManager::getInstance()->pushItemCollecting("egg");
            UIAction::callGoToStorageMenu(ItemData::BARN);
            if (withLevelUp) {
                UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kShownLevel);
                Utils::updateMainUI();
                UIAction::callLevelUpMenu();
            }
            _debug = true;
        })));
    return scene;
}

}  // namespace gallery
