#pragma once

#include "game/tutorials/painting/paint_tutorial.h"

// The barn's six parts, after the silo; the last painting tutorial.
class BarnPaintTutorial : public PaintTutorial {
public:
    explicit BarnPaintTutorial(std::string key);
    bool putArrowOnBarn() { return putArrowOnBuilding(); }
};
