#pragma once

// The truck order menu: the nine order slots with their goods and rewards.
//
// Only its opener is here so far, and it shows an empty menu named
// "TruckOrderMenu"; the slots come with the trade menus.
class TruckOrderMenu {
public:
    static constexpr const char kNodeName[] = "TruckOrderMenu";
    // Opens the menu unless it is open; showTutorial marks the truck
    // tutorial's opening.
    static void tryOpen(bool showTutorial);
};
