#include "game/ui/trade/trade_menu_opener.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/game_globals.h"

eng::Node* openTradeMenuPlaceholder(const char* name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByName(name)) return nullptr;
    eng::Node* menu = eng::Node::create();
    scene->addChild(menu, _onClickMenuZOrder, name);
    return menu;
}
