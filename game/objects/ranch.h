#pragma once

#include "game/data/world_object_data.h"
#include "game/objects/tile_object.h"
#include "game/world/free_run_object.h"

// A fenced pen that houses animals of one kind; the base of the chicken, cow
// and pig ranches.
//
// Only the pen's record, with its animals' records, and what world building
// needs are here so far: the ranch ambient and the animal notifications read
// the record. The pen's grid, its animal nodes, touches and menus come with
// the farm objects.
class Ranch : public TileObject<RanchData> {
public:
    // The pen's saved state; null before the pen is given one. Not owned: the
    // world's record list keeps it.
    virtual RanchData* getRanchInfo() const { return _record; }
    virtual void setRanchInfo(RanchData* info) { _record = info; }

protected:
    explicit Ranch(const char* modelId = "")
        : TileObject(modelId, eng::Size(4, 4), _ranchSubClassName) {}
};

class ChickenRanch final : public Ranch {
public:
    ChickenRanch() : Ranch("ranchbuilding-01") {}
};

class CowRanch final : public Ranch {
public:
    CowRanch() : Ranch("ranchbuilding-02") {}
};

class PigRanch final : public Ranch {
public:
    PigRanch() : Ranch("ranchbuilding-03") {}
};

// An animal of a ranch; the base of the chicken, the cow and the pig. It
// walks inside its pen, so it keeps only its record here; its walking,
// states and skin come with the farm objects.
class RanchAnimal : public FreeRunObject {
public:
    void createNewInstanceByDataClass(WorldObjectData* record) override;

    // Not owned: the ranch's record keeps it; null before it is given one.
    virtual ProducerData* getProducerInfo() const { return _info; }
    virtual void setProducerInfo(ProducerData* info) { _info = info; }

protected:
    explicit RanchAnimal(const char* modelId) { setWorldObjectModelID(modelId); }

private:
    ProducerData* _info = nullptr;
};

class Chicken final : public RanchAnimal {
public:
    Chicken() : RanchAnimal("productproducer-01") {}
};

class Cow final : public RanchAnimal {
public:
    Cow() : RanchAnimal("productproducer-02") {}
};

class Pig final : public RanchAnimal {
public:
    Pig() : RanchAnimal("productproducer-03") {}
};
