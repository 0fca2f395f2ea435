#include "desktop/gallery/hud_language_sheet.h"

#include <string>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "game/app/game_scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/player/language_menu.h"
#include "game/world/world_object_manager.h"

namespace gallery {

namespace {

constexpr const char kVisitedFarmName[] =
    "\xe9\x99\xbd\xe5\x85\x89\xe8\xbe\xb2\xe5\xa0\xb4";  // 陽光農場

}  // namespace

eng::Scene* createHudLanguageSheet() {
    if (!buildDemoFarm()) return nullptr;
    GameScene* scene = GameScene::create();
    if (!scene) return nullptr;
    UserDataManager* users = UserDataManager::getInstance();
    users->setFarmName(UserDataManager::FRIEND, kVisitedFarmName);
    users->setUserLevel(UserDataManager::FRIEND, 12);
    scene->runAction(eng::Sequence::create(
        // After the scene has entered: the HUD is laid out in English.
        eng::DelayTime::create(0.1f), eng::CallFunc::create([] {
            // Out of the demo mode while the menu lays out: it keeps the
            // design frames' editing colour, which a player never sees.
            _debug = false;
            LanguageMenu::tryOpen();
            _debug = true;
        }),
        eng::DelayTime::create(0.1f), eng::CallFunc::create([scene] {
            tapMenu("LanguageMenu/language_tw");
            // The HUD redrawn as a friend's farm is shown, the follow
            // button tapped (the demo mode sends nothing).
            WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
            if (auto* hud = scene->getChildByName<MainUI*>(MainUI::kNodeName))
                hud->loadDataToNode();
        }),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([] { tapMenu("MainUI/follow_button"); })));
    return scene;
}

}  // namespace gallery
