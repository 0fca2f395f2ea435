// Game-wide processes the farm objects call that are not built yet, each with
// the least behaviour its callers rely on.
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"

namespace {

void quitMovingObjectUnlessNamed(const std::string* keepName) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    const std::string name = world->getCurMovingObj();
    eng::Node* root = world->getMapRoot();
    if (name != kNoMovingObject && root && (!keepName || *keepName != name)) {
        if (auto* object = root->getChildByName<GameObject*>(name)) {
            object->setIsMoved(false);
            object->quitMovingMode();
            world->setCurMovingObj(kNoMovingObject);
        }
    }
    if (eng::Node* scene = eng::Director::getInstance()->getRunningScene())
        scene->removeChildByName("LongPressMenu");
}

}  // namespace

void Utils::quitCurMovingObject() { quitMovingObjectUnlessNamed(nullptr); }

void Utils::quitCurMovingObject(const std::string& keepName) {
    quitMovingObjectUnlessNamed(&keepName);
}
