#include "desktop/gallery/visitors_scene.h"

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "game/data/orders/request_manager.h"
#include "game/objects/request_npc.h"
#include "game/objects/scarecrow.h"
#include "game/services/language_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// Farm points shown: the window's middle looks at this one, at this scale.
const eng::Vec2 kLookAt(5120, 3560);
constexpr float kFarmScale = 1.1f;
// Long enough that the bubbles never go while the frames are drawn.
constexpr float kBubbleHoldSeconds = 3600.0f;
const eng::Vec2 kScarecrowAt(4800, 3380);

// What each visitor asks for, and where it stands: one of its wandering
// points, chosen so that the bubbles stand apart.
struct Pose {
    const char* item;
    eng::Vec2 at;
};
const Pose kPoses[RequestManager::SLOT_COUNT] = {
    {"crop-01", {5093, 3557}}, {"product-01-01", {5276, 3459}}, {"product-03-01", {5469, 3551}}};

}  // namespace

VisitorsScene* VisitorsScene::create() { return eng::createAutoreleased<VisitorsScene>(); }

bool VisitorsScene::init() {
    if (!eng::Scene::init()) return false;
    eng::Node* root = gallery::buildDemoFarm();
    if (!root) return false;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    root->setScale(kFarmScale);
    root->setPosition(eng::Vec2(visible.width / 2, visible.height / 2) - kLookAt * kFarmScale);
    addChild(root);

    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        RequestNPC* visitor = RequestManager::getInstance()->getNPCWithAddedToWorld(slot);
        if (!visitor || !visitor->getSkin()) {
            eng::log("VisitorsScene: visitor %d cannot be made", slot);
            return false;
        }
        visitor->setIsToBuyItem(true);
        visitor->setRequestItemImage(kPoses[slot].item);
        visitor->setPosition(kPoses[slot].at);
        visitor->setShowBubbleAction(kBubbleHoldSeconds);
    }

    Scarecrow* scarecrow = Scarecrow::create();
    if (!scarecrow) return false;
    scarecrow->setWorldPositon(kScarecrowAt);
    root->addChild(scarecrow, 0, Scarecrow::kNodeName);
    scarecrow->setMessage(
        LanguageManager::getInstance()->getStringForKey("tutorial.npcorder.small.ben.start"));
    return true;
}
