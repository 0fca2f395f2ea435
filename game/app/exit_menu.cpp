#include "game/app/exit_menu.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/services/utils.h"

void ExitMenu::tryOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByName(Utils::kFreezeNodeName)) return;
    if (scene->getChildByName(kNodeName)) return;
    scene->addChild(eng::createAutoreleased<ExitMenu>(), kZOrder, kNodeName);
}
