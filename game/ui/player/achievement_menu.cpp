#include "game/ui/player/achievement_menu.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"

AchievementMenu* AchievementMenu::create() { return eng::createAutoreleased<AchievementMenu>(); }

void AchievementMenu::tryOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (eng::Node* shown = scene->getChildByName(kNodeName)) {
        shown->setVisible(true);
        return;
    }
    AchievementMenu* menu = loadMenuLayout<AchievementMenu, AchievementMenuReader>();
    // Without its layout the popup still stands in under its name.
    if (!menu) menu = create();
    if (!menu) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    menu->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    scene->addChild(menu, _onClickMenuZOrder, kNodeName);
}
