/*
 * Turns touch events into press feedback on the owner node and manages the tooltip of an item
 * icon. Press, move and release each pass the durations and scales held here to UIAction, which
 * animates the owner. The component keeps no pointer to the tooltip: the box is found by name in
 * the running scene, so the buttons of one scene share a single box, and a text change or removal
 * reaches it whichever button opened it.
 */
#include "game/services/button_component.h"

#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/services/detail_box_menu.h"
#include "game/services/menu_loader.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

namespace {

// Looked up afresh on every call, so a box that has left the scene is not reached through a stale
// pointer. Null while no scene runs or no box shows.
DetailBoxMenu* shownDetailBox() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<DetailBoxMenu*>(DetailBoxMenu::kNodeName) : nullptr;
}

}  // namespace

ButtonComponent* ButtonComponent::create(float downDuration, float downScale, float upDuration,
                                         float upScale) {
    return eng::createAutoreleased<ButtonComponent>(downDuration, downScale, upDuration, upScale);
}

bool ButtonComponent::init(float downDuration, float downScale, float upDuration, float upScale) {
    if (!Component::init()) return false;
    setName(kName);
    _scaleDownDuration = downDuration;
    _scaleDown = downScale;
    _scaleUpDuration = upDuration;
    _scaleUp = upScale;
    return true;
}

void ButtonComponent::onTouchBegan() {
    UIAction::buttonOnClick(getOwner(), _scaleDownDuration, _scaleDown);
    _isTouched = true;
}

// The touched flag is left alone here, so a finger that slides off still counts as touching until
// the touch ends or is canceled.
void ButtonComponent::onTouchMoved(const eng::Vec2& point) {
    if (Utils::nodeContainsPoint(getOwner(), point)) {
        UIAction::buttonOnClick(getOwner(), _scaleDownDuration, _scaleDown);
    } else {
        UIAction::buttonRelease(getOwner(), _scaleUpDuration, _scaleUp);
    }
}

void ButtonComponent::onTouchEnded() {
    UIAction::buttonRelease(getOwner(), _scaleUpDuration, _scaleUp);
    _isTouched = false;
}

void ButtonComponent::onTouchCanceled() { onTouchEnded(); }

bool ButtonComponent::touchDetect(const eng::Touch* touch) const {
    return touch && Utils::nodeContainsPoint(getOwner(), touch->getLocation());
}

void ButtonComponent::onButtonRelease(eng::Node* widget) {
    eng::Node* owner = getOwner();
    if (!owner || !widget) return;
    owner->setVisible(false);
    widget->setVisible(true);
    widget->setScale(owner->getScale());
    auto* theirs = dynamic_cast<ButtonComponent*>(widget->getComponent(kName));
    if (!theirs || theirs->getScaleUp() == 0.0f) return;
    const float up = theirs->getScaleUp();
    // A widget that takes over at 0.8 and releases to 1.0 in 0.2 s plays 0.8 * 0.2 / 1.0 = 0.16 s.
    // The division is why a zero scale returns above.
    UIAction::buttonRelease(widget, widget->getScale() * theirs->getScaleUpDuration() / up, up);
}

void ButtonComponent::callDetailBoxMenu(const std::string& message) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || shownDetailBox()) return;
    DetailBoxMenu* box = loadMenuLayout<DetailBoxMenu, DetailBoxMenuReader>();
    if (!box) return;
    // Message and owner must be set before addChild: entering the scene runs
    // DetailBoxMenu::onEnter, which places the box by its owner and fills in the text.
    box->setDetailMessage(message);
    box->setOwner(getOwner());
    scene->addChild(box, _onClickMenuZOrder + 10, DetailBoxMenu::kNodeName);
}

void ButtonComponent::removeDetailBoxMenu() {
    if (DetailBoxMenu* box = shownDetailBox()) box->removeFromParent();
}

void ButtonComponent::setDetailBoxString(const std::string& message) {
    if (DetailBoxMenu* box = shownDetailBox()) box->updateMessage(message);
}
