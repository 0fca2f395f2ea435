#include "game/ui/farm/painting_menu.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/objects/paintable_building.h"
#include "game/services/utils.h"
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
    if (scene->getChildByName(kNodeName)) return nullptr;
    PaintingMenu* menu = create(building);
    if (!menu) return nullptr;
    const eng::Vec2 at = building->getPosition() + offset;
    eng::Node* parent = building->getParent();
    menu->setPosition(parent ? parent->convertToWorldSpace(at) : at);
    scene->addChild(menu, _onClickMenuZOrder, kNodeName);
    return menu;
}

bool PaintingMenu::init(GameObject* owner) {
    if (!ProductionMenu::init()) return false;
    setOwner(owner);
    if (!_painter) return false;
    _brush = eng::Sprite::create(kBrushPicture);
    if (!_brush) _brush = eng::Sprite::create();
    addChild(_brush);
    addBrushTouches();
    return true;
}

void PaintingMenu::onEnter() {
    ProductionMenu::onEnter();
    setName(kNodeName);
}

PaintingMenu::~PaintingMenu() {
    if (_building) _building->release();
}

void PaintingMenu::setOwner(GameObject* owner) {
    if (owner) owner->retain();
    if (_building) _building->release();
    ProductionMenu::setOwner(owner);
    _building = owner;
    _painter = dynamic_cast<PaintableBuilding*>(owner);
}

void PaintingMenu::addBrushTouches() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        return Utils::nodeContainsPoint(_brush, touch->getLocation());
    };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
        moveBrush(touch->getLocation());
    };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { dropBrush(); };
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) { dropBrush(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void PaintingMenu::moveBrush(const eng::Vec2& worldPoint) {
    _brush->setPosition(convertToNodeSpace(worldPoint));
    if (Utils::nodeContainsPoint(_building, worldPoint)) _painter->paint(worldPoint);
}

void PaintingMenu::dropBrush() {
    _brush->setPosition(eng::Vec2::ZERO);
    if (!_painter->getIsLaunched()) return;
    // Called from this menu's own listener: kept alive until the frame ends.
    retain();
    removeFromParent();
    autorelease();
}
