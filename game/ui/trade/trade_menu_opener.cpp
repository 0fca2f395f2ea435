/*
 * Hangs a menu node on the running scene, with the node's name as the key that keeps a second menu
 * of that name from opening.
 */
#include "game/ui/trade/trade_menu_opener.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"

eng::Node* openTradeMenu(eng::Node* menu, const char* name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!menu || !scene || scene->getChildByName(name)) return nullptr;
    scene->addChild(menu, _onClickMenuZOrder, name);
    return menu;
}

eng::Node* openTradeMenuPlaceholder(const char* name) {
    return openTradeMenu(eng::Node::create(), name);
}
