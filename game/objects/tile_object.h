#pragma once

#include "engine/core/size.h"
#include "game/objects/world_record.h"
#include "game/world/game_object.h"

// A farm object that stands on whole tiles and keeps one world record of
// type Record: the base that machines, fields, ranches, storage buildings and
// decorations share for being built into a world.
template <class Record>
class TileObject : public GameObject {
public:
    bool init() override {
        if (!GameObject::init()) return false;
        setUpTileFootprint(this, _grid);
        registerTouchListener();
        return true;
    }
    // A bought object: its new record goes to the world's list.
    void createNewInstance() override { _record = addNewWorldRecordOf<Record>(this, _subClass); }
    void createNewInstanceByDataClass(WorldObjectData* record) override {
        if (auto* typed = adoptWorldRecord<Record>(this, record)) _record = typed;
    }
    WorldObjectData* getWorldRecord() const override { return _record; }

protected:
    TileObject(const char* modelId, const eng::Size& grid, const char* subClass)
        : _grid(grid), _subClass(subClass) {
        setWorldObjectModelID(modelId);
    }

    // Not owned: the world's record list keeps it; null before the object is
    // given one.
    Record* _record = nullptr;

private:
    eng::Size _grid;
    const char* _subClass;
};
