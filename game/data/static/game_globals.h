#pragma once

#include <cstdint>
#include <string>

#include "engine/core/size.h"

// Run-time globals shared across the game. Each is written on the game thread
// only.

// The player's account id, the base-62 id made at the first start.
extern std::string account_user_id;

// The offline demo mode: local data files, no server actions, no tracking.
// Nothing in the game sets it; a developer build may.
extern bool _debug;

// The built-in character's account on the server. Its farm and its daily
// store are the server's; the id holds "npc" and an underscore, so it can
// never be a player's account id.
extern std::string _randyUserID;

// The built-in character's shown name; replaced from the language texts after
// every successful language load.
extern std::string _randyName;

constexpr int _randyLevel = 100;
constexpr const char _randyPhotoFilePath[] = "UI/ui_images/friend_bar/npc-randy-photo.png";

// The most of one item (coins and diamonds included) that the other store
// accepts through its capacity test.
constexpr int _maxItemCapacity = 999;

// The icon of guild experience in flight; one entry per flying icon.
constexpr const char _gxpIconName[] = "gxp";

// Roadside-shop adverts: how long an advert shows (s), the cooldown after a
// free one (s), and the diamond prices of a paid advert, of dropping an order
// and of a new slot.
constexpr int _advTimer = 10800;
constexpr int _freeAdvTimer = 300;
constexpr int _advColddownDiamond = 1;
constexpr int _roadsideShopDropItemDiamond = 1;
constexpr int _roadsideShopAddNewBoxDiamond = 5;
// The most boxes a roadside shop has: the development server's
// "max_market_capacity" rule, which refuses a box beyond it.
constexpr int _roadsideShopMaxBoxes = 12;

// The layout set: "pad" or "phone"; "pad" until launch chooses it by the
// screen size.
extern std::string _padPhone;

// False while the game is frozen: touch handlers ignore touches then.
extern bool _isTouchable;

// Menus opened over the farm sit at this z-order in the running scene.
constexpr int _onClickMenuZOrder = 1000;

// The player's world: account_user_id + "-farm", set when the account id is
// known at login.
extern std::string _worldID;

// How long a production help request stays closed after one was made,
// milliseconds: the game parameter MARK_HELP_COOLDOWN (seconds) x 1000 from
// the start-up bundle; one day until the bundle arrives.
constexpr int64_t kDefaultHelpColddownTime = 86400000;
extern int64_t _helpColddownTime;
// The sparkles over a machine while guild helpers wait to be collected.
constexpr const char _helpParticleEffectFilePath[] = "effect/help_effect.plist";

// ---- UI feedback: flying reward icons, item icons and the level-up popup ----
// Item icons, flying rewards, the storage fill bar and the guild bar sit at
// this z-order in the running scene, above the menus.
constexpr int _itemIconZOrder = 1200;
// How long a press must last to count as a long press, seconds; the arrows
// around a moved object fade in over quarters of it.
constexpr float _longPressTimeCounter = 1.0f;
// The item ids of the reward icons' pictures ("product/" + id + ".png").
constexpr const char _coinIconName[] = "coin";
constexpr const char _premiumCoinIconName[] = "premium-coin";
constexpr const char _expIconName[] = "exp";
// Set by a level-up; the next experience icon to land opens the level-up
// popup and clears it.
extern bool _isLevelUp;
// ---- World framework: map geometry, object touches and menu scale ----

// Tile width and height in map pixels, set once at start-up.
extern eng::Size _tileSize;
// Taken off a map point before it is converted to a tile; the vertical one
// lines the tile diamonds up with the drawn ground.
constexpr float _mapXOffset = 0.0f;
constexpr float _mapYOffset = 32.0f;

// 3 in normal play, 4 (kCarryingObjectState) while an object is in moving
// or placing mode.
extern int _gameState;
constexpr int kCarryingObjectState = 4;
// True from an accepted touch on any farm object until that touch ends.
extern bool _isGameObjectTouched;

// A finger that moves more than this (points) from where it touched an
// object before the long press is due does not long-press it.
constexpr float _longPressedOnMovedOffset = 15.0f;
// Vertical lift of a carried object; none.
constexpr float _longPressedPickUpOffset = 0.0f;
// How far above a movable object its move hint stands.
constexpr float _objectOnMoveAnimationOffset = 192.0f;

// The scale of menus opened over the farm: 0.8 until launch and the game
// scene set it for the layout set, through setProductionUIScaleFactor only.
extern float _productionUIScaleFactor;

// The moments that set the menu scale. They disagree on purpose: launch
// gives the pad layouts the larger menus, the game scene the phone ones.
enum class MenuScaleMoment { LAUNCH, GAME_SCENE };

// Sets _productionUIScaleFactor for the moment and the layout set ("pad" or
// "phone"): launch 0.8 for "pad", else 0.7; the game scene 0.8 for "phone",
// else 0.78.
void setProductionUIScaleFactor(MenuScaleMoment moment, const std::string& padPhone);
