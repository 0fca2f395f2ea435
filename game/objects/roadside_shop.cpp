/*
 * Opens the shown farm's trade menu on a tap and keeps an alert sprite in step with its sale
 * slots. update asks checkItemIsSold and then adds or removes the mark, unless init has set
 * _isTutorialMark, which pins it. A tap passes from onTouchEnded to callOnClickMenu, which applies
 * the level gate. The market, the gate and the mark depend on the world now shown.
 */
#include "game/objects/roadside_shop.h"

#include "engine/core/log.h"

#include "engine/render/sprite.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/trade_menus.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/world/world_object_manager.h"

namespace {

const char kAlertPicture[] = "UI/ui_images/roadside_shop/alert.png";

int shownWorldType() { return WorldObjectManager::getInstance()->getCurWorldUserType(); }

// The farm shown is the built-in character's.
bool onBuiltInCharactersFarm() {
    return shownWorldType() == WorldObjectManager::NPC &&
           UserDataManager::getInstance()->getUserID(UserDataManager::NPC) == _randyUserID;
}

}  // namespace

bool RoadsideShop::init() {
    if (!Building::init()) return false;
    setContentSize(eng::Size(420, 450));
    // Both the content size and the scale must be set before createSkin: the skin stands at half
    // the width, x 210, and createSkin reads _skinScale.
    _skinScale = 1.25f;
    createSkin({"roadsideshop", eng::Vec2(getContentSize().width / 2, 0), "idle", 2});
    setUpFixedBuilding(eng::Size(3, 2), "/roadside_shop.csb");
    setWorldObjectModelID(kModelID);
    addTouchEvents();
    if (TutorialProgress::get().isRunning("visit_otherworld_tutorial") &&
        onBuiltInCharactersFarm()) {
        _isTutorialMark = true;
        createItemIsSoldMark();
    }
    return true;
}

void RoadsideShop::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
    // The tutorial's mark needs no sold item, so the check below could take it away again.
    if (_isTutorialMark) return;
    if (checkItemIsSold()) {
        createItemIsSoldMark();
    } else {
        removeItemIsSoldMark();
    }
}

void RoadsideShop::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (isTap()) callOnClickMenu();
    Building::onTouchEnded(touch, event);
}

void RoadsideShop::callOnClickMenu() {
    eng::trace("roadsideShop callOnClickMenu");
    // A level 6 player is stopped here on their own farm but let through on the built-in
    // character's; level 7 passes on both.
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < kUnlockLevel &&
        !onBuiltInCharactersFarm()) {
        UIAction::popupMessage(
            LanguageManager::getInstance()->getStringForKey("warning.unlock.roadside"),
            worldPosition());
        return;
    }
    UIAction::closeShopMenu();
    TradeMenus::get().openRoadsideShop(shownWorldType());
}

bool RoadsideShop::checkItemIsSold() const {
    // Null slots, slots without an order and orders with no buyer yet are passed over; the first
    // order with a buyer id settles it.
    for (const auto& slot : SaleOrderManager::getInstance()->getItems(shownWorldType())) {
        if (slot && slot->order && !slot->order->buyer_user_id.empty()) return true;
    }
    return false;
}

void RoadsideShop::createItemIsSoldMark() {
    // update comes here repeatedly while an item is sold, so without this test the marks would
    // pile up.
    if (getChildByName(kSoldMarkName)) return;
    eng::Sprite* mark = eng::Sprite::create(kAlertPicture);
    if (!mark) return;
    mark->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    mark->setPosition(eng::Vec2(getContentSize().width / 2, 200));
    addChild(mark, 10, kSoldMarkName);
    UIAction::itemHighlightAnimation(mark);
}

void RoadsideShop::removeItemIsSoldMark() {
    if (getChildByName(kSoldMarkName)) removeChildByName(kSoldMarkName, true);
}
