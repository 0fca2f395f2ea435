#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/game_globals.h"
#include "game/services/menu_loader.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/hud/go_to_storage_menu.h"
#include "game/ui/hud/guild_exp_menu.h"
#include "game/ui/hud/level_up_menu.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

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

void UIAction::callGoToStorageMenu(int storageType) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    auto* shown = scene->getChildByName<GoToStorageMenu*>(GoToStorageMenu::kNodeName);
    if (shown && shown->getType() == storageType && !shown->getIsDestory()) return;
    if (shown) shown->removeFromParent();
    GoToStorageMenu* bar = loadMenuLayout<GoToStorageMenu, GoToStorageMenuReader>();
    if (!bar) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float belowTop = _padPhone == "pad" ? 100.0f : 150.0f;
    bar->setPosition(visible.width / 2, visible.height - belowTop);
    bar->setType(storageType);
    scene->addChild(bar, _itemIconZOrder, GoToStorageMenu::kNodeName);
}

void UIAction::callLevelUpMenu() {
    Utils::freezeGame(true, false);
    eng::Scene* scene = runningScene();
    if (!scene) return;
    removeShown(scene, LevelUpMenu::kNodeName);
    Utils::removeAllMenu(LevelUpMenu::kNodeName);
    LevelUpMenu* menu = loadMenuLayout<LevelUpMenu, LevelUpMenuReader>();
    if (!menu) return;
    menu->setPosition(windowCentre());
    scene->addChild(menu, _onClickMenuZOrder + 500, LevelUpMenu::kNodeName);
    SoundManager::getInstance()->playLevelUpEffect();
}

void UIAction::callGuildExpMenu() {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    removeShown(scene, GuildExpMenu::kNodeName);
    GuildExpMenu* bar = loadMenuLayout<GuildExpMenu, GuildExpMenuReader>();
    if (!bar) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    bar->setPosition(window.width / 2, window.height - 200);
    scene->addChild(bar, _itemIconZOrder, GuildExpMenu::kNodeName);
}

void UIAction::callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                                    const std::vector<ConsumeItem>& missingItems,
                                    eng::Node* actionTarget) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    removeShown(scene, NotEnoughResMenu::kNodeName);
    NotEnoughResMenu* menu = loadMenuLayout<NotEnoughResMenu, NotEnoughResMenuReader>();
    if (!menu) return;
    menu->setPosition(windowCentre());
    menu->setOwner(owner);
    menu->setProductID(productId);
    menu->setMissingItemList(missingItems);
    menu->setActionTarget(actionTarget);
    scene->addChild(menu, _onClickMenuZOrder + 10, NotEnoughResMenu::kNodeName);
}
