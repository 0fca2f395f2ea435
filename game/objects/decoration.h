#pragma once

#include "game/data/world_object_data.h"
#include "game/objects/tile_object.h"

// A one-tile ornament the player buys, places, moves and puts back into the
// store of unplaced decorations.
//
// Only what world building needs is here so far: the footprint, the box and
// the record, from a bundle, a purchase or the store; the picture, rotation
// and its server actions come with the farm objects.
class Decoration : public TileObject<DecorationData> {
public:
    // Placed again from the store: the record stays in the world's list, and
    // the decoration counts once more (putting it back counted it out).
    void createNewInstanceFromStore(DecorationData* record) override;

    // Not owned: the world's record list keeps it.
    virtual DecorationData* getDecorationInfo() const { return _record; }
    virtual void setDecorationInfo(DecorationData* info) { _record = info; }

protected:
    explicit Decoration(const char* modelId)
        : TileObject(modelId, eng::Size(1, 1), _decorationClassName) {}
};

class Kegs final : public Decoration {
public:
    Kegs() : Decoration("decoration-001") {}
};
class Dahlias final : public Decoration {
public:
    Dahlias() : Decoration("decoration-002") {}
};
class WrenHouse final : public Decoration {
public:
    WrenHouse() : Decoration("decoration-003") {}
};
class Daisies final : public Decoration {
public:
    Daisies() : Decoration("decoration-004") {}
};
class HayBale final : public Decoration {
public:
    HayBale() : Decoration("decoration-005") {}
};
class StonePath final : public Decoration {
public:
    StonePath() : Decoration("decoration-006") {}
};
class WheelBarrow final : public Decoration {
public:
    WheelBarrow() : Decoration("decoration-008") {}
};
class Lantern final : public Decoration {
public:
    Lantern() : Decoration("decoration-009") {}
};
class LilyLog final : public Decoration {
public:
    LilyLog() : Decoration("decoration-011") {}
};
class BirdHouse final : public Decoration {
public:
    BirdHouse() : Decoration("decoration-012") {}
};
class WoodPile final : public Decoration {
public:
    WoodPile() : Decoration("decoration-013") {}
};
class Lupines final : public Decoration {
public:
    Lupines() : Decoration("decoration-014") {}
};
