/*
 * Builds the order board with a hidden marker and tick for each slot, and handles taps on it. The
 * sprites are placed once from the skeleton's bones; afterwards setTaskView only switches their
 * visibility, so the board holds no order data of its own. A tap by the owner passes the level
 * check, then looks up the truck on the map root to choose between collecting gold and opening the
 * menu.
 */
#include "game/objects/truck_order_board.h"

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/objects/trade_menus.h"
#include "game/objects/truck.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/world/world_object_manager.h"

namespace {

const char kSheet[] = "building/truckorderboard_images/order_board.plist";
const char kSheetTexture[] = "building/truckorderboard_images/order_board.png";

// The setup-pose position of the bone; the origin for a missing bone.
eng::Vec2 setupPosition(eng::SkeletonAnimation* skin, const std::string& bone) {
    // Reads the bone's setup data, not its current pose, so the result does not depend on the
    // animation frame showing.
    const eng::Bone* found = skin->findBone(bone);
    return found ? eng::Vec2(found->getData().x, found->getData().y) : eng::Vec2();
}

// A hidden sprite of the sheet's frame at the position on the skin.
eng::Sprite* addHiddenFrame(eng::SkeletonAnimation* skin, const char* frame,
                            const eng::Vec2& position) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setVisible(false);
    skin->addChild(sprite);
    return sprite;
}

}  // namespace

bool TruckOrderBoard::init() {
    if (!Building::init()) return false;
    _skinScale = 1.2f;
    setContentSize(eng::Size(200, 290));
    // The content size has to be set before this call, which derives the skin's x from it: 200 *
    // 0.5 + 40 = 140.
    createSkinNode();
    setUpFixedBuilding(eng::Size(1, 2), "/order_board_popup.csb");
    addTouchEvents();
    return true;
}

void TruckOrderBoard::createSkinNode() {
    createSkin({"order_board", eng::Vec2(getContentSize().width * 0.5f + 40, 20), "idle", 2});
    eng::SkeletonAnimation* skin = getSkin();
    // Both sprite lists then stay empty, and the slot getters answer null through their range
    // check.
    if (!skin) return;
    // Must come before the loop, which creates its sprites by frame name from this sheet.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
    const eng::Vec2 board = setupPosition(skin, "order_board");
    for (int i = 1; i <= kSlotCount; ++i) {
        // Bones count from 1 and slots from 0, so slot 0 sits on "task1" and slot 8 on "task9".
        // The task position is taken as an offset from the board bone.
        const eng::Vec2 at = board + setupPosition(skin, "task" + std::to_string(i));
        // A missing frame still adds a null entry, which keeps the list index equal to the slot
        // number.
        _markers.push_back(addHiddenFrame(skin, "mission-task_v02.png", at));
        _ticks.push_back(addHiddenFrame(skin, "mission-task-tick.png", at));
    }
}

eng::Sprite* TruckOrderBoard::getTaskMarker(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_markers.size()) ? _markers[slot] : nullptr;
}

eng::Sprite* TruckOrderBoard::getTaskTick(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_ticks.size()) ? _ticks[slot] : nullptr;
}

void TruckOrderBoard::setTaskView(int slot, bool occupied, bool ready) {
    if (eng::Sprite* marker = getTaskMarker(slot)) marker->setVisible(occupied);
    if (eng::Sprite* tick = getTaskTick(slot)) tick->setVisible(ready);
}

void TruckOrderBoard::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
}

void TruckOrderBoard::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (isTap() && getIsBelongToPlayer()) {
        // Level 3 gets the message; level 4 is the first to go on.
        if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < kUnlockLevel) {
            UIAction::popupMessage(
                LanguageManager::getInstance()->getStringForKey("warning.unlock.truckboard"),
                worldPosition());
        } else {
            eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
            auto* truck = root ? root->getChildByName<Truck*>(Truck::kNodeName) : nullptr;
            // A driving truck skips the collection, so collectGold cannot change its animation in
            // the middle of a run. When no truck is found the order can still be collected, just
            // with nothing to redraw.
            if (truck && truck->isTruckMoving()) {
                callOnClickMenu();
            } else if (TruckOrderManager::getInstance()->tryCollectOrder()) {
                if (truck) truck->collectGold();
            } else {
                callOnClickMenu();
            }
        }
    }
    // Reached on every path, including a refused or foreign tap, so the base class sees the end of
    // each touch.
    Building::onTouchEnded(touch, event);
}

void TruckOrderBoard::callOnClickMenu() {
    UIAction::closeShopMenu();
    TradeMenus::get().openTruckOrders();
}
