#pragma once

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {
class EventListenerKeyboard;
class Label;
class Node;
class SkeletonAnimation;
class TileMap;
class TileMapLayer;
namespace ui {
class ListView;
class Text;
class Widget;
}  // namespace ui
}  // namespace eng

// Game-wide helpers: static functions only, never instantiated, no state.
class Utils {
public:
    // The freeze node's name among the running scene's children, and its
    // local and global z-order: above every menu and popup.
    static constexpr const char kFreezeNodeName[] = "Freeze";
    static constexpr int kFreezeZOrder = 10000;

    // account_user_id + "-" + the base-62 text of a fresh time-based UUID.
    static std::string generateUUID();

    // The device clock in whole seconds since the epoch, times 1000.
    static long long getCurrentTimeInMillisecond();

    // Whole hours, minutes and seconds, each as the number, a blank and the
    // language text of its unit; zero parts are left out and neighbouring
    // parts are separated by one blank, so 0 gives "".
    static std::string getTimeStringFromSecond(unsigned long long seconds);

    // ---- game-wide processes ----
    // Refreshes the HUD's numbers when the running scene shows the HUD.
    static void updateMainUI();
    // Adds delta (signed) coins to the player's storage, then refreshes the
    // HUD. Callers check beforehand that a spend is affordable.
    static void changeCoinProcess(int delta);
    // The same for diamonds.
    static void changePremiumCoinProcess(int delta);
    // One more guild-experience icon in flight, the guild bar, and amount
    // added to the guild's experience total.
    static void collectGxpProcess(int amount);
    // A harvest into storage: the icon in flight, the storage bar, the items,
    // the item's experience once (not per item), then a level-up check. The
    // offline demo mode's crops and animals hold no job and use this form.
    static void harvestItemProcess(const std::string& itemId, int quantity);
    // The same for a finished job; the "harvest" action is queued before the
    // level-up check, except in the offline demo mode.
    static void harvestItemProcess(const std::string& productionId,
                                   const std::string& worldObjectId, const std::string& itemId,
                                   int quantity);
    // At most one level-up of the player after an experience gain: the
    // current level's need is taken off the experience, the new level's
    // rewards go into storage and the level-up popup is marked as waiting.
    // Nothing happens at the top level or without the current level's
    // record; without the new level's record nothing is granted. The action
    // and the analytics event are left out in the offline demo mode. The HUD
    // refresh and the popup follow when the experience icon lands.
    static void levelUpProcess();
    // Hands over to the game scene for a visit; nothing in any other scene.
    static void loadOtherWorld(const std::string& userId);
    // touchable false freezes the game: touches off and the freeze node over
    // the running scene (one at most), with the loading icon when asked.
    // touchable true lifts every freeze at once and always removes the
    // loading icon.
    static void freezeGame(bool touchable, bool withLoadingIcon);
    // Sets the highlight of the first field or machine of the player's farm.
    static void setAllObjectHighlight(bool on);
    // Ends the moving mode of the object being moved, if any, and closes the
    // long-press menu.
    static void quitCurMovingObject();
    // The same, except that an object named keepName keeps moving; the
    // long-press menu still closes.
    static void quitCurMovingObject(const std::string& keepName);
    // Logs "send <key> <message>" and hands the message to the running
    // tutorial of that key.
    static void sendMessageToTutorialListener(const std::string& tutorialKey,
                                              const std::string& message);

    // ---- nodes and menus ----
    // Whether the world point, taken into the node's space, lies in
    // (0, 0, content width, content height), edges included. False for null.
    static bool nodeContainsPoint(const eng::Node* node, const eng::Vec2& worldPoint);
    // The language's font: English and Indonesian keep the text's font;
    // other languages switch to "Noto" at the size truncated to a whole
    // number.
    static void setFontStyle(eng::ui::Text* text);
    static void setFontStyle(eng::Label* label);
    // "Noto" at the truncated size whatever the language.
    static void forceSetFontStyle(eng::ui::Text* text);
    static void forceSetFontStyle(eng::Label* label);
    // Empties the list view, then appends the widgets in order.
    static void replaceItemList(eng::ui::ListView* list,
                                const std::vector<eng::ui::Widget*>& items);
    // The child at index i gets the global z-order base + i; with recursive,
    // each child's own children get the same treatment (from the same base)
    // right after it, depth first.
    static void updateAllChildernGlobalZOrder(eng::Node* node, float base, bool recursive);
    // Dispatches the custom engine event; its user data is a terminated copy
    // of the message, valid during the dispatch, or null for "".
    static void sendMessageToEventListener(const std::string& eventName,
                                           const std::string& message);
    // A new keyboard listener that opens the exit menu when the back key is
    // released; the caller registers it.
    static eng::EventListenerKeyboard* createBackButtonListener();
    // Closes the running scene's menus (children whose name holds "Menu")
    // except keepName and the two collect bars; the guild chat and the truck
    // orders are only hidden, so they keep their state. Clears the farm's
    // highlight first.
    static void removeAllMenu(const std::string& keepName);

    // ---- staggered isometric map coordinates (game/world/map_coordinates.cpp) ----
    // Tile coordinates are (column, row), row 0 at the top, odd rows shifted
    // right by half a tile; points are in the layer's node space.

    // The tile under a point. A point on the edge shared by two tiles' diamonds
    // belongs to the upper one of the pair tested. A null layer gives (-1, -1),
    // a tile on no map.
    static eng::Vec2 convertToTileCoord(eng::TileMapLayer* layer, const eng::Vec2& point);
    // The same for a map that exists only as its size in tiles and its tile
    // size, with no offsets taken off the point; (-1, -1) for a tile size
    // that is not positive.
    static eng::Vec2 convertToTileCoordWithoutMapObject(const eng::Size& mapSizeInTiles,
                                                        const eng::Size& tileSize,
                                                        const eng::Vec2& point);
    // The lower-left corner of the tile's box, by the rule the engine places a
    // staggered layer's tiles with.
    static eng::Vec2 getPositionAtWithoutMapObject(const eng::Size& mapSizeInTiles,
                                                   const eng::Size& tileSize,
                                                   const eng::Vec2& tile);
    // The bottom corner of the tile's diamond, where an object anchored at
    // (0.5, 0) stands. A null layer gives (0, 0).
    static eng::Vec2 convertToMapDrawingPosition(eng::TileMapLayer* layer, const eng::Vec2& tile);

    // The drawn size of a staggered map or layer: rows overlap by half a tile,
    // odd rows stick out by half a tile. 0 for a null map or layer.
    static float getIsometricStaggeredMapWidth(eng::TileMap* map);
    static float getIsometricStaggeredMapHeight(eng::TileMap* map);
    static float getIsometricStaggeredMapLayerWidth(eng::TileMapLayer* layer);
    static float getIsometricStaggeredMapLayerHeight(eng::TileMapLayer* layer);

    // Whether p lies inside triangle a, b, c or on its edges.
    static bool isPointInTriangle(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b,
                                  const eng::Vec2& c);
    // ---- skeleton slots ----
    // The world-space box around the slot's current attachment as the bones
    // place it; Rect::ZERO for a missing node, slot or attachment.
    static eng::Rect getSlotBB(eng::SkeletonAnimation* skeleton, const std::string& slotName);
    // The rectangle the skeleton's current pose covers in the node's own
    // space: the corners of every attachment it shows but its bounding
    // boxes. False when it shows nothing of any size.
    static bool getSkeletonExtent(eng::SkeletonAnimation* skeleton, eng::Rect* out);
    // Whether the world point lies in that box, edges included; false for
    // the zero box.
    static bool isSlotTouched(const eng::Vec2& point, eng::SkeletonAnimation* skeleton,
                              const std::string& slotName);

    // ---- camera moves to a node of a map root, plus an offset ----
    // Through the game scene's "GameplayLayer" (the player's farm) or
    // "OtherWorldLayer" (a visited farm), with input frozen during the move;
    // nothing when that layer is not shown.
    static void gameplayLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset);
    static void gameplayLayerFocusOn(eng::Node* node, const eng::Vec2& offset);
    static void otherWorldLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset);
    static void otherWorldLayerFocusOn(eng::Node* node, const eng::Vec2& offset);
};
