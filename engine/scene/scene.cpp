/*
 * Sizes a scene from the director's window size, read once in init, and centres its anchor point.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
