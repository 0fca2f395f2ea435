/*
 * Hands TradeBuildingTutorial the roadside shop's node, placement and texts; the base runs the
 * steps and accepts "closemenu" only at its building step, so an earlier menu closing does not end
 * it.
 */
#include "game/tutorials/level6to7/roadside_shop_tutorial.h"

#include "game/objects/roadside_shop.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

RoadsideShopTutorial::RoadsideShopTutorial(std::string key)
    : TradeBuildingTutorial(
          std::move(key), {RoadsideShop::kNodeName, eng::Vec2(350, 100), Scarecrow::ROADSIDE_SHOP,
                           eng::Vec2(280, 200), eng::Vec2(0, 120),
                           "tutorial.roadsidestore.big.ben.continue", NPCMessageMenu::ROADSIDESHOP,
                           "tutorial.roadsidestore.small.ben.checkout", "closemenu"}) {}
