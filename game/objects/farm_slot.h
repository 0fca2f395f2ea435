#pragma once

#include "engine/core/create.h"
#include "game/world/game_object.h"

class ProductionBuildingData;

// A one-tile field on which the player grows one crop at a time.
//
// Only the field's record, which the crop notification reads, and its
// highlight mark are here so far; the crop, touches and menus come with the
// farm objects.
class FarmSlot : public GameObject {
public:
    static FarmSlot* create() { return eng::createAutoreleased<FarmSlot>(); }

    // The field's saved state, its growing job in the queue; null before the
    // field is given one. Not owned: the world's record list keeps it.
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _info; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _info = info; }

    // Marks the field as the one the player is pointed at; only the mark is
    // kept so far, its look comes with the farm objects.
    void setHighlight(bool on) { _isHighlight = on; }
    bool getIsHighlight() const { return _isHighlight; }

protected:
    FarmSlot() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    ProductionBuildingData* _info = nullptr;
    bool _isHighlight = false;
};
