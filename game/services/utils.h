#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {
class Label;
class Node;
class TileMap;
class TileMapLayer;
namespace ui {
class Text;
}
}  // namespace eng

// Game-wide helpers: static functions only, never instantiated, no state.
class Utils {
public:
    // account_user_id + "-" + the base-62 text of a fresh time-based UUID.
    static std::string generateUUID();

    // The device clock in whole seconds since the epoch, times 1000.
    static long long getCurrentTimeInMillisecond();

    // Whole hours, minutes and seconds, each as the number, a blank and the
    // language text of its unit; zero parts are left out and neighbouring
    // parts are separated by one blank, so 0 gives "".
    static std::string getTimeStringFromSecond(unsigned long long seconds);

    // Adds delta (signed) diamonds to the player's storage. The HUD numbers
    // refresh here too once the HUD exists.
    static void changePremiumCoinProcess(int delta);
    // The same for coins.
    static void changeCoinProcess(int delta);

    // At most one level-up of the player after an experience gain. Nothing
    // happens yet: the level rule, its rewards, its action and its popup come
    // with the rest of the game-wide processes.
    static void levelUpProcess();

    // touchable false freezes the game, true lifts the freeze; freezes do not
    // nest. So far only the touch switch _isTouchable is set: the touch
    // filter and the loading icon come with the scenes.
    static void freezeGame(bool touchable, bool withLoadingIcon);

    // Refreshes the HUD's numbers and guild state. Nothing to refresh until
    // the HUD exists.
    static void updateMainUI();

    // Ends the moving mode of the object being moved, if any, and closes the
    // long-press menu.
    static void quitCurMovingObject();
    // The same, except that an object named keepName keeps its moving mode.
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
    // Closes the running scene's menus (children whose name holds "Menu")
    // except keepName and the two collect bars; the guild chat and the truck
    // orders are only hidden, so they keep their state.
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
};
