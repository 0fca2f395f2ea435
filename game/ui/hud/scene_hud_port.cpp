/*
 * Answers the calls of the HUD port by looking up the HUD, the storage bar, the guild bar and the
 * shop by node name in the running scene. Nothing found is kept between calls, so a scene change
 * needs no reset here, and a refresh whose node is absent does nothing. The openers for the bars
 * and the level-up popup take an older copy out of the scene, load a new one, place it and add it
 * under the name that the lookups use. Only the shortage popup goes through a helper of its own.
 */
#include "game/ui/hud/scene_hud_port.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"
#include "game/services/sound_manager.h"
#include "game/services/utils.h"
#include "game/ui/farm/not_enough_res_opener.h"
#include "game/ui/farm/shop_menu.h"
#include "game/ui/hud/go_to_storage_menu.h"
#include "game/ui/hud/guild_exp_menu.h"
#include "game/ui/hud/level_up_menu.h"
#include "game/ui/hud/main_ui.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Null stands both for no running scene and for no child of that name, so callers need a single
// check.
template <class Menu>
Menu* findInScene() {
    eng::Scene* scene = runningScene();
    return scene ? scene->getChildByName<Menu*>(Menu::kNodeName) : nullptr;
}

eng::Vec2 windowCentre() {
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(window.width / 2, window.height / 2);
}

// Removes the scene's child of that name, its per-frame step stopped first
// so that it cannot run once more while it goes.
void removeShown(eng::Scene* scene, const char* name) {
    if (eng::Node* shown = scene->getChildByName(name)) {
        shown->unscheduleUpdate();
        shown->removeFromParent();
    }
}

}  // namespace

// Writes the position only when it returns true; on false the caller's value is left as it was.
// The two bars are separate nodes and are answered first, so their targets work in a scene without
// the HUD.
bool SceneHudPort::findTarget(Target target, eng::Vec2* position) const {
    switch (target) {
        case Target::STORAGE_BAR: {
            auto* bar = findInScene<GoToStorageMenu>();
            if (bar) *position = bar->getStorageIconPositionOnScreen();
            return bar != nullptr;
        }
        case Target::GUILD_BAR: {
            auto* bar = findInScene<GuildExpMenu>();
            if (bar) *position = bar->getGxpDestination();
            return bar != nullptr;
        }
        default:
            break;
    }
    MainUI* hud = findInScene<MainUI>();
    if (!hud) return false;
    switch (target) {
        case Target::EXP:
            *position = hud->getExpPositionOnScreen();
            break;
        case Target::COIN:
            *position = hud->getCoinPositionOnScreen();
            break;
        case Target::PREMIUM_COIN:
            *position = hud->getPremiumCoinPositionOnScreen();
            break;
        // Any target not named in either switch ends at the shop button.
        default:
            *position = hud->getShopIconPositionOnScreen();
            break;
    }
    return true;
}

void SceneHudPort::refreshHud() {
    if (MainUI* hud = findInScene<MainUI>()) hud->loadDataToNode();
}

void SceneHudPort::refreshStorageBar() {
    if (auto* bar = findInScene<GoToStorageMenu>()) bar->loadDataToNode();
}

void SceneHudPort::refreshGuildBar() {
    if (auto* bar = findInScene<GuildExpMenu>()) bar->loadDataToNode();
}

// A bar that already shows this storage type and is not on its way out stays as it is. One of
// another type, or one being destroyed, is replaced.
void SceneHudPort::callGoToStorageMenu(int storageType) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    auto* shown = scene->getChildByName<GoToStorageMenu*>(GoToStorageMenu::kNodeName);
    if (shown && shown->getType() == storageType && !shown->getIsDestory()) return;
    if (shown) shown->removeFromParent();
    GoToStorageMenu* bar = loadMenuLayout<GoToStorageMenu, GoToStorageMenuReader>();
    if (!bar) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // The drop is measured down from the top of the visible height: with a height of 640 the bar
    // sits at y 540 on a pad and at y 490 otherwise.
    const float belowTop = _padPhone == "pad" ? 100.0f : 150.0f;
    bar->setPosition(visible.width / 2, visible.height - belowTop);
    bar->setType(storageType);
    scene->addChild(bar, _itemIconZOrder, GoToStorageMenu::kNodeName);
}

void SceneHudPort::callLevelUpMenu() {
    Utils::freezeGame(true, false);
    eng::Scene* scene = runningScene();
    if (!scene) return;
    removeShown(scene, LevelUpMenu::kNodeName);
    Utils::removeAllMenu(LevelUpMenu::kNodeName);
    LevelUpMenu* menu = loadMenuLayout<LevelUpMenu, LevelUpMenuReader>();
    if (!menu) return;
    menu->setPosition(windowCentre());
    // The added 500 puts the popup above siblings placed at the plain menu order.
    scene->addChild(menu, _onClickMenuZOrder + 500, LevelUpMenu::kNodeName);
    // Reached only once the popup is in the scene, so a failed load plays no sound.
    SoundManager::getInstance()->playLevelUpEffect();
}

// Replaces a bar that already shows, without comparing it as the storage bar's opener does.
void SceneHudPort::callGuildExpMenu() {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    removeShown(scene, GuildExpMenu::kNodeName);
    GuildExpMenu* bar = loadMenuLayout<GuildExpMenu, GuildExpMenuReader>();
    if (!bar) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    bar->setPosition(window.width / 2, window.height - 200);
    scene->addChild(bar, _itemIconZOrder, GuildExpMenu::kNodeName);
}

void SceneHudPort::callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                                        const std::vector<ConsumeItem>& missingItems,
                                        eng::Node* actionTarget) {
    NotEnoughResOpener::replace(owner, productId, missingItems, actionTarget);
}

void SceneHudPort::closeShopMenu() {
    auto* shop = findInScene<ShopMenu>();
    if (!shop) return;
    eng::trace("closeShopMenu");
    // The shop is closed through its own method, not by taking the node out of the scene here.
    shop->onDestory();
}
