/*
 * Makes a node of the window's size; scaling and rotation still turn about its centre.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
