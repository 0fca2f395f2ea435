#pragma once

#include "engine/core/size.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/attached_node.h"
#include "game/objects/tile_object.h"

class DecorationLongPressMenu;

// What sets one decoration kind apart: its model, its picture in the sheet
// "decoration/decoration.plist", its size and where the picture stands.
struct DecorationKindInfo {
    const char* modelId;
    const char* picture;
    eng::Size contentSize;
    float skinY;
    float skinScale;
};

// A one-tile ornament the player buys, places, moves, turns and puts back
// into the store of unplaced decorations, from which it can be placed again
// without paying. Every change is reported to the server (none in the
// offline demo mode): "construct" when bought, "move" when moved, placed
// from the store or put back (tile (0, 0) stands for the store), "rotate"
// when turned.
class Decoration : public TileObject<DecorationData> {
public:
    static constexpr const char kSkinName[] = "Skin";
    static constexpr const char kLongPressMenuName[] = "LongPressMenu";

    ~Decoration() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;
    // Ends the touch; the record then follows the tile the decoration
    // stands on.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Bought in the shop and dropped on the map: a new record and
    // "construct" with finish time 0.
    void createNewInstance() override;
    // Placed from the store: the stored record (still owned by the world's
    // list) with its id and turn, at the tile it lands on, and "move".
    void createNewInstanceFromStore(DecorationData* record) override;
    // From the world's records: the record and its turn.
    void createNewInstanceByDataClass(WorldObjectData* record) override;
    // While long-pressed: opens the long-press menu above the decoration, or
    // moves its own open menu along with it.
    void callLongPressMenu() override;
    // After each turn: the record's flag and one pending "rotate" (the
    // action writer keeps the last value per object).
    void setDataRotated() override;

    // Not owned: the world's record list keeps it; null before the
    // decoration is given one.
    virtual DecorationData* getDecorationInfo() const { return _record; }
    virtual void setDecorationInfo(DecorationData* info) { _record = info; }
    // The record of a bought decoration, numbered after the model's count,
    // handed to the world's list; the node takes its id as name.
    virtual void createNewDecortaionInfo();
    // Put back into the store (the long-press menu stored the record
    // first): the icon flies to the shop, "move" to (0, 0), and the node
    // leaves the map with its tile freed.
    virtual void onDestory();
    // The kind's picture as the "Skin" child.
    virtual void createSkinNode();
    // The long-press menu while it is open; null once it has closed.
    virtual DecorationLongPressMenu* getSubMenu();
    virtual void setSubMenu(DecorationLongPressMenu* menu);

    const DecorationKindInfo& getKindInfo() const { return _kind; }

protected:
    explicit Decoration(const DecorationKindInfo& kind);

private:
    // The menu points back at this decoration: it never outlives it.
    void closeSubMenu();

    const DecorationKindInfo& _kind;
    AttachedNode<DecorationLongPressMenu> _subMenu;
};

// The twelve kinds, in the shop's order.
class Kegs final : public Decoration {
public:
    Kegs();
    // Claims only touches on its content rectangle, before anything else.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
};
class Dahlias final : public Decoration {
public:
    Dahlias();
};
class WrenHouse final : public Decoration {
public:
    WrenHouse();
};
class Daisies final : public Decoration {
public:
    Daisies();
};
class HayBale final : public Decoration {
public:
    HayBale();
};
class StonePath final : public Decoration {
public:
    StonePath();
};
class WheelBarrow final : public Decoration {
public:
    WheelBarrow();
};
class Lantern final : public Decoration {
public:
    Lantern();
};
class LilyLog final : public Decoration {
public:
    LilyLog();
};
class BirdHouse final : public Decoration {
public:
    BirdHouse();
};
class WoodPile final : public Decoration {
public:
    WoodPile();
};
class Lupines final : public Decoration {
public:
    Lupines();
};
