/*
 * Splits the arrow's motion in two: the node itself copies its owner's position each frame, while
 * the picture, its child, bobs in local space, so neither movement overwrites the other.
 */
#include "game/services/click_here_arrow.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

ClickHereArrow* ClickHereArrow::create(const eng::Vec2& offset) {
    return eng::createAutoreleased<ClickHereArrow>(offset);
}

bool ClickHereArrow::init(const eng::Vec2& offset) {
    if (!Node::init()) return false;
    _offset = offset;
    // A missing picture leaves an arrow that still follows its owner, so the
    // tutorial's step goes on.
    if (eng::Sprite* arrow = eng::Sprite::create(kPicture)) {
        arrow->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        arrow->setScale(1.0f);
        arrow->setPosition(offset);
        // One cycle takes 1.6 s: 0.8 s up by 20, then 0.8 s back down by the reversed move.
        eng::MoveBy* up = eng::MoveBy::create(kBobDuration, eng::Vec2(0, kBobHeight));
        arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(up, up->reverse())));
        addChild(arrow);
    }
    scheduleUpdate();
    eng::trace("ClickHereArrow init");
    return true;
}

ClickHereArrow::~ClickHereArrow() { setOwner(nullptr); }

void ClickHereArrow::setOwner(eng::Node* owner) {
    // Retaining before releasing keeps the node alive when the same owner is set again.
    if (owner) owner->retain();
    if (_owner) _owner->release();
    _owner = owner;
}

void ClickHereArrow::update(float) {
    // The position is copied unconverted, so the arrow lines up only when its parent shares the
    // owner's coordinate space.
    if (_owner) setPosition(_owner->getPosition());
}
