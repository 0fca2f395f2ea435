#pragma once

#include <string>

#include "game/data/seams/seam.h"
#include "game/objects/visitor_npc.h"

// The trade, guild and player menus the objects open: the truck's orders,
// the newspaper, the roadside shop, a visitor's request, the farm name, the
// achievements, and the guild chat's help list. Filled by the app with those
// menus (game/app/wire_objects_floor.cpp); unfilled, nothing opens.
class TradeMenus : public SeamSlot<TradeMenus> {
public:
    virtual ~TradeMenus() = default;

    virtual void openTruckOrders();
    virtual void openNewspaper();
    // The market of that world type (0 the player's, 1 a friend's, 2 the
    // built-in character's), unless one is open.
    virtual void openRoadsideShop(int worldType);
    virtual void openVisitorRequest(VisitorNPC::NPC npc);
    virtual void openFarmName();
    virtual void openAchievements();
    // A help request that ended leaves the open guild chat's help list.
    virtual void removeGuildHelpRow(const std::string& helpRequestId);
};
