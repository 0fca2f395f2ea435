#pragma once

#include "game/world/game_object.h"

class RanchData;

// A fenced pen that houses animals of one kind; the base of the chicken, cow
// and pig ranches.
//
// Only the pen's record, with its animals' records, is here so far: the
// ranch ambient and the animal notifications read it. The pen's grid, its
// animal nodes, touches and menus come with the farm objects.
class Ranch : public GameObject {
public:
    // The pen's saved state; null before the pen is given one. Not owned: the
    // world's record list keeps it.
    virtual RanchData* getRanchInfo() const { return _info; }
    virtual void setRanchInfo(RanchData* info) { _info = info; }

protected:
    Ranch() = default;

private:
    RanchData* _info = nullptr;
};
