/*
 * Puts the shortage popup into the running scene, and returns false when there is no scene or the
 * layout does not load. Both entry points share build and differ in how they treat a popup already
 * there: open refuses, replace removes it first. The popup is recognised by its node name among
 * the scene's children.
 */
#include "game/ui/farm/not_enough_res_opener.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"
#include "game/ui/farm/not_enough_res_menu.h"

namespace {

eng::Scene* runningScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) eng::log("No running scene for the not-enough-resources menu");
    return scene;
}

}  // namespace

bool NotEnoughResOpener::open(ProductionMenu* owner, const std::string& productId,
                              const std::vector<ConsumeItem>& missing, eng::Node* actionTarget) {
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(NotEnoughResMenu::kNodeName)) return false;
    return build(scene, owner, productId, missing, actionTarget) != nullptr;
}

bool NotEnoughResOpener::replace(ProductionMenu* owner, const std::string& productId,
                                 const std::vector<ConsumeItem>& missing, eng::Node* actionTarget) {
    eng::Scene* scene = runningScene();
    if (!scene) return false;
    if (eng::Node* shown = scene->getChildByName(NotEnoughResMenu::kNodeName)) {
        // The old popup leaves before the new one is added under the same name, so a lookup by
        // name cannot find the outgoing one.
        shown->unscheduleUpdate();
        shown->removeFromParent();
    }
    return build(scene, owner, productId, missing, actionTarget) != nullptr;
}

NotEnoughResMenu* NotEnoughResOpener::build(eng::Scene* scene, ProductionMenu* owner,
                                            const std::string& productId,
                                            const std::vector<ConsumeItem>& missing,
                                            eng::Node* actionTarget) {
    // With an owner the popup is read from the owner's own source file; the default layout serves
    // only when owner is null.
    const std::string path =
        owner ? owner->getSourceFileName() : menuLayoutPath(NotEnoughResMenu::kLayoutFile);
    auto* menu = loadLayoutAs<NotEnoughResMenu, NotEnoughResMenuReader>(
        NotEnoughResMenu::kClassName, path, path);
    if (!menu) return nullptr;
    // setOwner and setActionTarget retain their node and note whether it is running at this
    // moment. A node outside the scene now will never count as having left later, and null is
    // accepted for both.
    menu->setOwner(owner);
    menu->setSourceFileName(path);
    menu->setProductID(productId);
    // Must be set before the menu's loadDataToNode runs, which makes the rows and the price from
    // this list.
    menu->setMissingItemList(missing);
    menu->setActionTarget(actionTarget);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    menu->setPosition(window.width / 2, window.height / 2);
    scene->addChild(menu, _onClickMenuZOrder + 10, NotEnoughResMenu::kNodeName);
    return menu;
}
