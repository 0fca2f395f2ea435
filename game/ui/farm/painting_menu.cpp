/*
 * Lets the player drag a brush over a building to paint it part by part. openFor clears the shared
 * "ProductionMenu" name in the running scene, creates the menu and places it in world space.
 * buildMenu makes the brush box, and its touches go to brushOnTouch, which calls paint on the
 * building while the finger is over it. _building and _painter point to the same object, one as
 * the retained owner and the other as its paintable side, so they must change together through
 * setOwner.
 */
#include "game/ui/farm/painting_menu.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/objects/paintable_building.h"
#include "game/services/sound_manager.h"
#include "game/services/utils.h"
#include "game/ui/farm/item_box_parts.h"
#include "game/world/game_object.h"

PaintingMenu* PaintingMenu::create(GameObject* owner) {
    return eng::createAutoreleased<PaintingMenu>(owner);
}

PaintingMenu* PaintingMenu::openFor(GameObject* building, const eng::Vec2& offset) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (eng::Node* shown = scene->getChildByName(kNodeName)) {
        shown->unscheduleUpdate();
        shown->removeFromParentAndCleanup(true);
    }
    // The first lookup removes one node only. If a second node bears the same name, nothing opens,
    // so two menus never share it through this method.
    if (scene->getChildByName(kNodeName)) return nullptr;
    PaintingMenu* menu = create(building);
    // A null or unpaintable building ends here, because init fails without a painter; the building
    // is dereferenced only after this check.
    if (!menu) return nullptr;
    const eng::Vec2 at = building->getPosition() + offset;
    eng::Node* parent = building->getParent();
    // The building's position is in its parent's space while the menu hangs on the scene, hence
    // the conversion. The offset is added before it, so it counts in the parent's units and scales
    // with the map.
    menu->setPosition(parent ? parent->convertToWorldSpace(at) : at);
    scene->addChild(menu, _onClickMenuZOrder, kNodeName);
    return menu;
}

bool PaintingMenu::init(GameObject* owner) {
    if (!initObjectMenu()) return false;
    setOwner(owner);
    // An owner that cannot be painted is still retained by setOwner; the destructor gives that
    // reference back when the failed menu goes.
    return _painter != nullptr;
}

PaintingMenu::~PaintingMenu() {
    if (_building) _building->release();
}

void PaintingMenu::setOwner(GameObject* owner) {
    // Retained before the old one is released, so that setting the same building again cannot drop
    // its last reference in between.
    if (owner) owner->retain();
    if (_building) _building->release();
    _building = owner;
    // Null for a null owner or another kind of object. The pointer needs no retain of its own, as
    // _building already keeps the object alive.
    _painter = dynamic_cast<PaintableBuilding*>(owner);
}

void PaintingMenu::buildMenu() {
    eng::Node* layout = item_boxes::loadLayout(1);
    _itemPanel = item_boxes::addPanel(this, layout);
    if (!_itemPanel) return;
    _brushBox = item_boxes::cloneBox(layout, 1, "brushRoot is null");
    if (!_brushBox) return;
    addChild(_brushBox);
    item_boxes::iconOf(_brushBox, "brushPtr is null");
    item_boxes::showItem(_brushBox, kBrushPicture, kBrushId);
    if (eng::ui::Widget* badge = item_boxes::badgeOf(_brushBox)) {
        badge->setTouchEnabled(false);
        badge->setVisible(false);
    }
}

void PaintingMenu::addTouchEvents() {
    addCatchAllListener();
    if (!_brushBox) return;
    _brushBox->setSwallowTouches(true);
    _brushBox->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { brushOnTouch(sender, type); });
}

void PaintingMenu::brushOnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!_brushBox || !_painter || isClosing()) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            SoundManager::getInstance()->playCropSickleTapOnEffect();
            item_boxes::liftBox(_brushBox, false);
            return;
        case eng::ui::TouchEventType::MOVED: {
            item_boxes::followFinger(_brushBox);
            const eng::Vec2 finger = _brushBox->getTouchMovePosition();
            // Every move over the building paints again: the part under the
            // finger, once the previous part's animation has ended.
            if (Utils::nodeContainsPoint(_building, finger)) _painter->paint(finger);
            return;
        }
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            // After the launch the menu closes with the brush where it was let go; before it, the
            // brush returns and can be picked up again.
            if (_painter->getIsLaunched()) {
                closeMenu();
                return;
            }
            item_boxes::putBack(_brushBox);
            return;
    }
}

void PaintingMenu::onExit() {
    _itemPanel = nullptr;
    _brushBox = nullptr;
    ObjectMenu::onExit();
}
