#pragma once

#include "game/tutorials/painting/paint_tutorial.h"

// The house's six parts, painted with the brush of its painting menu.
class HomePaintTutorial : public PaintTutorial {
public:
    explicit HomePaintTutorial(std::string key);
    bool putArrowOnHome() { return putArrowOnBuilding(); }
};
