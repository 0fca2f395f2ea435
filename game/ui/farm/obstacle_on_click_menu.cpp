/*
 * Lets the player drag one tool box onto an obstacle to clear it. init binds the obstacle, its
 * tool id and a sweep over its map layer; buildMenu makes the box, which must exist before
 * addTouchEvents can listen to it. Touches then run through toolOnTouch, which calls addNewJob
 * once the finger is over this very obstacle and closes the menu on success. While a node named
 * "NotEnoughResMenu" is in the running scene, a drag still moves the box but starts no job.
 */
#include "game/ui/farm/obstacle_on_click_menu.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/storage_data_manager.h"
#include "game/objects/actions/clearing_actions.h"
#include "game/objects/obstacle.h"
#include "game/services/resource_ids.h"
#include "game/ui/farm/item_box_parts.h"

namespace {

const char kNotEnoughResMenu[] = "NotEnoughResMenu";

bool notEnoughMenuShows() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByName(kNotEnoughResMenu);
}

}  // namespace

ObstacleOnClickMenu* ObstacleOnClickMenu::create(Obstacle* owner) {
    return eng::createAutoreleased<ObstacleOnClickMenu>(owner);
}

bool ObstacleOnClickMenu::init(Obstacle* owner) {
    // The owner is tested first because its tool id and map layer are read below without another
    // check.
    if (!owner || !initObjectMenu()) return false;
    // Kept only as an AttachedNode: a plain owner pointer could outlive it.
    _obstacle.reset(owner);
    _toolId = owner->getToolID();
    _sweep = FarmObjectSweep(owner->getMapLayer());
    setName(kNodeName);
    return true;
}

eng::Node* ObstacleOnClickMenu::getOwner() const { return _obstacle.get(); }

// Each early return leaves _toolBox null. addTouchEvents then registers just the catch-all
// listener, so a menu without its layout has nothing to drag.
void ObstacleOnClickMenu::buildMenu() {
    eng::Node* layout = item_boxes::loadLayout(1);
    _itemPanel = item_boxes::addPanel(this, layout);
    if (!_itemPanel) return;
    _toolBox = item_boxes::cloneBox(layout, 1, "itemRoot is null");
    if (!_toolBox) return;
    addChild(_toolBox);
    item_boxes::iconOf(_toolBox);
    item_boxes::showItem(_toolBox, picturePathForId(kIconFolder, _toolId), _toolId);
    if (eng::ui::Widget* badge = item_boxes::badgeOf(_toolBox)) badge->setTouchEnabled(false);
    item_boxes::showQuantity(_toolBox,
                             StorageDataManager::getInstance()->getBarnItemQtyByID(_toolId));
}

void ObstacleOnClickMenu::addTouchEvents() {
    addCatchAllListener();
    if (!_toolBox) return;
    _toolBox->setSwallowTouches(true);
    _toolBox->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { toolOnTouch(sender, type); });
}

void ObstacleOnClickMenu::toolOnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!_toolBox || isClosing()) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            item_boxes::liftBox(_toolBox, true);
            return;
        case eng::ui::TouchEventType::MOVED: {
            item_boxes::followFinger(_toolBox);
            Obstacle* obstacle = getObstacle();
            if (!obstacle || notEnoughMenuShows()) return;
            // Compared by pointer, so a neighbour of the same kind under the finger does not count
            // as a hit.
            if (_sweep.objectUnder(_toolBox->getTouchMovePosition()) != obstacle) return;
            // When the job fails the menu stays open and a later move tries again, unless the
            // not-enough-resources menu shows by then.
            if (addNewJob(_toolId, false)) closeMenu();
            return;
        }
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            item_boxes::putBack(_toolBox);
            return;
    }
}

void ObstacleOnClickMenu::onExit() {
    _itemPanel = nullptr;
    _toolBox = nullptr;
    ObjectMenu::onExit();
}

bool ObstacleOnClickMenu::addNewJob(const std::string& toolId, const bool&) {
    // This only logs; the clearing below still runs, so a repeat after a purchase is not held up
    // by a menu still in the scene.
    if (notEnoughMenuShows()) eng::log("NotEnoughResMenu is existing");
    Obstacle* obstacle = getObstacle();
    const ActionResult cleared = player_actions::clearObstacle(obstacle, toolId);
    // The tool is taken without a target, so the purchase repeats
    // addNewJob(tool, true) on this menu's obstacle.
    offerMissing(toolId, cleared, nullptr);
    return cleared.ok;
}
