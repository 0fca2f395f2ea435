#pragma once

// The newspaper: other players' sale adverts.
//
// Only its opener is here so far, and it shows an empty menu named
// "NewspaperPopupMenu"; the adverts come with the trade menus.
class NewspaperPopupMenu {
public:
    static constexpr const char kNodeName[] = "NewspaperPopupMenu";
    // Opens the newspaper unless it is open; showTutorial marks the
    // newspaper tutorial's opening.
    static void tryOpen(bool showTutorial);
};
