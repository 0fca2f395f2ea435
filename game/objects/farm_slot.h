#pragma once

#include "engine/core/create.h"
#include "game/data/world_object_data.h"
#include "game/objects/tile_object.h"

// A one-tile field on which the player grows one crop at a time.
//
// Only the field's record, which the crop notification reads, and its
// highlight mark are here so far; the crop, touches and menus come with the
// farm objects.
class FarmSlot : public TileObject<ProductionBuildingData> {
public:
    static FarmSlot* create() { return eng::createAutoreleased<FarmSlot>(); }

    // The field's saved state, its growing job in the queue; null before the
    // field is given one. Not owned: the world's record list keeps it.
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _record; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _record = info; }

    // Marks the field as the one the player is pointed at; only the mark is
    // kept so far, its look comes with the farm objects.
    void setHighlight(bool on) { _isHighlight = on; }
    bool getIsHighlight() const { return _isHighlight; }

protected:
    FarmSlot()
        : TileObject("productionbuilding-farm", eng::Size(1, 1), _productionBuildingSubClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    bool _isHighlight = false;
};
