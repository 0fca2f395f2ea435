/*
 * Moves two icons across the screen and checks touches against the outline of one of them. init
 * builds the icons, the label and the listener. onTouchBegan asks nodeUnderTouch, which searches
 * the running scene from its root, and writes the verdict into the label; onTouchEnded puts the
 * starting text back.
 */
#include "game/app/touch_test_scene.h"

#include <functional>

#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/create.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/physics/physics_body.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "game/app/scene_with_layer.h"

namespace {

constexpr float kIconScale = 0.1f;
constexpr float kEaseRate = 9.0f;
const eng::Color4B kGreen{0, 255, 0, 255};
const eng::Color4B kRed{255, 0, 0, 255};
const eng::Color4B kWhite{255, 255, 255, 255};

// The first node under root, depth first, whose physics body holds the
// world point.
eng::Node* bodyNodeAt(eng::Node* root, const eng::Vec2& worldPoint) {
    // A node is tested before its children, and siblings in the order getChildren gives them. The
    // world point is converted into each node's own space, so the test follows an icon that is
    // moving or scaled.
    if (const eng::PhysicsBody* body = eng::getPhysicsBody(root)) {
        if (body->containsPoint(root->convertToNodeSpace(worldPoint))) return root;
    }
    for (eng::Node* child : root->getChildren()) {
        if (eng::Node* hit = bodyNodeAt(child, worldPoint)) return hit;
    }
    return nullptr;
}

}  // namespace

eng::Scene* TouchTestScene::createScene() { return createSceneWithLayer<TouchTestScene>(); }

TouchTestScene* TouchTestScene::create() { return eng::createAutoreleased<TouchTestScene>(); }

bool TouchTestScene::init() {
    if (!eng::Layer::init()) return false;
    // Both icons travel 1280 units to the right in 4 seconds. The decoy runs a clone, because a
    // running action keeps the state of one node and cannot be shared.
    eng::MoveBy* move = eng::MoveBy::create(4.0f, eng::Vec2(1280, 0));

    eng::Sprite* decoy = eng::Sprite::create("product/gxp.png");
    if (decoy) {
        decoy->setPosition(eng::Vec2(0, 200));
        decoy->setScale(kIconScale);
        addChild(decoy, 0);
        // EaseIn starts slowly and gathers speed, while the target's EaseOut starts fast and slows
        // down, so the icons separate although distance and time are equal.
        decoy->runAction(eng::EaseIn::create(move->clone(), kEaseRate));
    }

    _target = eng::Sprite::create("product/exp.png");
    // A missing decoy picture is tolerated above, but without the target there is nothing to
    // catch, so init fails.
    if (!_target) return false;
    _target->setPosition(eng::Vec2(0, 400));
    _target->setScale(kIconScale);
    addChild(_target, 0);
    _target->runAction(eng::EaseOut::create(move, kEaseRate));
    // The outline the touch is tested against: the icon's whole picture.
    const eng::Size size = _target->getContentSize();
    // The corners are in the sprite's unscaled coordinates, since the touch is converted into that
    // space before the test. A picture 100 wide is drawn 10 wide at scale 0.1, yet is still tested
    // from 0 to 100.
    eng::setPhysicsBody(
        _target, eng::PhysicsBody::createPolygon(
                     {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}}));

    _status = eng::Label::createWithSystemFont("Touch anywhere!", "Arial", 32);
    _status->setPosition(eng::Vec2(640, 680));
    addChild(_status, 1);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

eng::Node* TouchTestScene::nodeUnderTouch(eng::Touch* touch) const {
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !_target) return nullptr;
    eng::Node* hit = bodyNodeAt(scene, touch->getLocation());
    // A body on some other node counts as a miss, just like no body at all.
    return hit == _target ? _target : nullptr;
}

void TouchTestScene::menuCloseCallback(eng::Ref*) { eng::Director::getInstance()->end(); }

bool TouchTestScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (nodeUnderTouch(touch)) {
        _status->setTextColor(kGreen);
        _status->setString("Ohoo, U catch me!");
    } else {
        _status->setTextColor(kRed);
        _status->setString("Haha, touch outside!");
    }
    // The touch is claimed on a miss too: an unclaimed touch gets no ended event, and the label
    // would keep its verdict.
    return true;
}

void TouchTestScene::onTouchEnded(eng::Touch*, eng::Event*) {
    _status->setTextColor(kWhite);
    _status->setString("Touch anywhere!");
}
