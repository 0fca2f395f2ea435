/*
 * Sets up the newspaper stand and turns a tap on it into either the newspaper or a notice that it
 * is still locked. Opening it also reports to the tutorial.
 */
#include "game/objects/newspaper_stand.h"

#include "game/data/player/user_data_manager.h"
#include "game/objects/trade_menus.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

bool NewspaperStand::init() {
    if (!Building::init()) return false;
    setContentSize(eng::Size(200, 290));
    _skinScale = 0.8f;
    // Reads the content size set above: 200 wide puts the skin at x = 100.
    createSkin({"newspaper_stand", eng::Vec2(getContentSize().width / 2, 20), "idle_b", 2});
    setUpFixedBuilding(eng::Size(1, 1), "/newspaper_popup.csb");
    addTouchEvents();
    return true;
}

void NewspaperStand::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
}

// Level 6 gets the notice and level 7 opens the menu. The base handler runs in either case, and
// also when the touch was no tap.
void NewspaperStand::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (isTap()) {
        if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < kUnlockLevel) {
            UIAction::popupMessage(
                LanguageManager::getInstance()->getStringForKey("warning.unlock.newspaper"),
                worldPosition());
        } else {
            callOnClickMenu();
            Utils::sendMessageToTutorialListener("newspaper_tutorial", "openmenu");
        }
    }
    Building::onTouchEnded(touch, event);
}

// The shop menu is closed first so that it does not stay open with the newspaper.
void NewspaperStand::callOnClickMenu() {
    UIAction::closeShopMenu();
    TradeMenus::get().openNewspaper();
}
