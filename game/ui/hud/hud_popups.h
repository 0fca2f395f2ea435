#pragma once

#include <string>

#include "game/data/seams/seam.h"

// The popups the HUD's buttons open that other menus of this floor make
// (the settings, the build shop, the friends bar, the guild chat and the
// guild join popup). Each menu fills its entry where it is wired up, so the
// HUD needs no header of theirs; unfilled, the button logs the entry once
// and nothing opens.
struct HudPopups {
    // The HUD's popup entries: the node name and the layout path to open
    // (MainUI::callPopupMenu's arguments).
    SeamCall<void(const std::string& name, const std::string& path)> openSettings{
        "HudPopups::openSettings"};
    SeamCall<void(const std::string& name, const std::string& path)> openShop{
        "HudPopups::openShop"};
    SeamCall<void(const std::string& name, const std::string& path)> openFriends{
        "HudPopups::openFriends"};
    // The guild chat of the joined guild (built hidden when told), and the
    // popup that offers guilds to join.
    SeamCall<void(bool buildHidden)> openGuildChat{"HudPopups::openGuildChat"};
    SeamCall<void()> openGuildJoin{"HudPopups::openGuildJoin"};
};

HudPopups& hudPopups();
