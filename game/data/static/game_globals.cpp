/*
 * Defines the shared run-time globals with their values before launch, and the function that
 * chooses the menu scale.
 */
#include "game/data/static/game_globals.h"

std::string account_user_id;
bool _debug = false;
std::string _randyUserID = "npc_randy";
std::string _randyName = "Randy";
std::string _padPhone = "pad";
bool _isTouchable = false;

std::string _worldID;
int64_t _helpColddownTime = kDefaultHelpColddownTime;

bool _isLevelUp = false;
eng::Size _tileSize(192.0f, 96.0f);
int _gameState = 3;
bool _isGameObjectTouched = false;
float _productionUIScaleFactor = 0.8f;

void setProductionUIScaleFactor(MenuScaleMoment moment, const std::string& padPhone) {
    // The two moments fall back differently: a text that is neither "pad" nor "phone" gets the
    // phone scale 0.7 at launch but the pad scale 0.78 in the game scene.
    switch (moment) {
        case MenuScaleMoment::LAUNCH:
            _productionUIScaleFactor = padPhone == "pad" ? 0.8f : 0.7f;
            return;
        case MenuScaleMoment::GAME_SCENE:
            _productionUIScaleFactor = padPhone == "phone" ? 0.8f : 0.78f;
            return;
    }
}
