#pragma once

// The popup in which the player names the farm.
//
// Only its opener is here so far: it shows an empty popup named
// "FarmNamePopup"; the name field and its check come with the player menus.
class FarmNamePopup {
public:
    static constexpr const char kNodeName[] = "FarmNamePopup";
    // Opens the popup unless it is open.
    static void tryOpen();
};
