#pragma once

#include "game/tutorials/painting/paint_tutorial.h"

// The silo's four parts, after the house.
class SiloPaintTutorial : public PaintTutorial {
public:
    explicit SiloPaintTutorial(std::string key);
    bool putArrowOnSilo() { return putArrowOnBuilding(); }
};
