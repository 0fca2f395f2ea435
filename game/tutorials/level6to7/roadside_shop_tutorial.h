#pragma once

#include "game/tutorials/level6to7/trade_building_tutorial.h"

// Points the player to the roadside shop; it ends when the shop's menu
// leaves the scene, by its close button or by a visit to another farm.
class RoadsideShopTutorial : public TradeBuildingTutorial {
public:
    explicit RoadsideShopTutorial(std::string key);
    bool putArrowOnRoadsideShop() { return putArrowOnBuilding(); }
};
