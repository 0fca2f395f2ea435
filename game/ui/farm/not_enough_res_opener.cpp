#include "game/ui/farm/not_enough_res_opener.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/ui/farm/not_enough_res_menu.h"

bool NotEnoughResOpener::open(ProductionMenu* owner, const std::string& productId,
                              const std::vector<ConsumeItem>& missing, eng::Node* actionTarget) {
    if (!owner) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) {
        eng::log("No running scene for the not-enough-resources menu");
        return false;
    }
    if (scene->getChildByName(NotEnoughResMenu::kNodeName)) return false;
    NotEnoughResMenu* menu = NotEnoughResMenu::create();
    if (!menu) return false;
    menu->setOwner(owner);
    menu->setSourceFileName(owner->getSourceFileName());
    menu->setProductID(productId);
    menu->setMissingItemList(missing);
    menu->setActionTarget(actionTarget);
    const eng::Size window = director->getWinSize();
    menu->setPosition(window.width / 2, window.height / 2);
    scene->addChild(menu, _onClickMenuZOrder + 10, NotEnoughResMenu::kNodeName);
    return true;
}
