/*
 * Keeps the resting state of an item icon and plays its feedback on the owner node. onTouchBegan
 * and onTouchEnded form a pair around one press, and the action tags let each animation be stopped
 * without touching the other. The detail popup is shared through its name in the running scene, so
 * at most one is opened at a time, whichever icon asks.
 */
#include "game/ui/farm/prod_item_component.h"

#include "engine/actions/ease_actions.h"
#include "engine/actions/jump_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/actions/spawn.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"
#include "game/ui/farm/product_detail_menu.h"

namespace {

constexpr float kPressScale = 1.3f;
constexpr float kPressDuration = 0.2f;
constexpr float kQtyJumpScale = 1.5f;
constexpr float kQtyJumpEaseRate = 0.2f;
// Above the menus that open it (_onClickMenuZOrder).
constexpr int kDetailMenuZOrder = _onClickMenuZOrder + 10;

}  // namespace

ProdItemComponent* ProdItemComponent::create(const std::string& itemId,
                                             const eng::Vec2& itemInitPos) {
    return eng::createAutoreleased<ProdItemComponent>(itemId, itemInitPos);
}

bool ProdItemComponent::init(const std::string& itemId, const eng::Vec2& itemInitPos) {
    if (!Component::init()) return false;
    setName(kName);
    _itemId = itemId;
    _itemInitPos = itemInitPos;
    _detailLayoutPath = menuLayoutPath(ProductDetailMenu::kLayoutFile);
    return true;
}

void ProdItemComponent::onTouchBegan() {
    eng::Node* icon = getOwner();
    if (!icon) return;
    // Stops every action on the icon, not just an earlier press. With the scale reset below, a
    // quick second press grows from the resting scale instead of from a half-grown one.
    icon->stopAllActions();
    icon->setScale(_itemInitScale);
    eng::Action* press = eng::ScaleTo::create(kPressDuration, kPressScale);
    press->setTag(kPressActionTag);
    icon->runAction(press);
}

void ProdItemComponent::onTouchEnded() {
    eng::Node* icon = getOwner();
    if (!icon) return;
    icon->stopActionByTag(kPressActionTag);
    // The scale is set at once, without a shrinking animation. It is needed even after the growth
    // has finished, since stopping an action does not undo it.
    icon->setScale(_itemInitScale);
}

void ProdItemComponent::itemQtyMoveUpAnimation(eng::Node* label, float duration,
                                               const eng::Vec2& target) {
    if (!label) return;
    label->stopActionByTag(kQtyMoveUpActionTag);
    // The hop is measured from the label's resting height, not from where it is now. With rest at
    // 137.54 and a target y of 237.54 the climb is 100 and the hop 50; a target below the rest
    // gives a negative height.
    const float height = (target.y - _qtyInitPos.y) * 0.5f;
    // Spawn runs both together for the same duration; only the jump is eased, the growth is not.
    eng::Action* jump = eng::Spawn::create(
        eng::EaseOut::create(eng::JumpTo::create(duration, target, height, 1), kQtyJumpEaseRate),
        eng::ScaleTo::create(duration, kQtyJumpScale));
    jump->setTag(kQtyMoveUpActionTag);
    label->runAction(jump);
}

void ProdItemComponent::callProductDetailMenu() {
    eng::Node* icon = getOwner();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!icon || !scene || scene->getChildByName(ProductDetailMenu::kNodeName)) return;
    auto* menu = loadLayoutAs<ProductDetailMenu, ProductDetailMenuReader>(
        ProductDetailMenu::kClassName, _detailLayoutPath, _detailLayoutPath);
    if (!menu) return;
    // Product, owner and position are set before addChild, because the popup places itself by the
    // owner and by the position it finds.
    menu->setProductID(_itemId);
    menu->setOwner(icon);
    // The anchor is the popup's bottom centre, so it stands on the middle of the icon's top edge
    // and grows upwards.
    menu->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    menu->setPosition(iconTopCentreInWorld(icon));
    scene->addChild(menu, kDetailMenuZOrder, ProductDetailMenu::kNodeName);
}

void ProdItemComponent::removeProductDetailMenu() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (eng::Node* menu = scene->getChildByName(ProductDetailMenu::kNodeName)) {
        menu->removeFromParentAndCleanup(true);
    }
}
