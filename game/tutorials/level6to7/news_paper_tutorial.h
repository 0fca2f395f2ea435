#pragma once

#include "game/tutorials/level6to7/trade_building_tutorial.h"

// Points the player to the newspaper stand; it ends as soon as the
// newspaper opens from the stand, not when it is closed.
class NewsPaperTutorial : public TradeBuildingTutorial {
public:
    explicit NewsPaperTutorial(std::string key);
    bool putArrowOnNewsPaperStand() { return putArrowOnBuilding(); }
};
