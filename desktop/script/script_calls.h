#pragma once

#include <string>
#include <vector>

// The entry points a script takes through menus that have no taps of their
// own yet (their pages and drags come with the HUD, trade and social
// menus), each doing what that menu's drop or button does:
//
//   call produce MACHINE ITEM  the machine's menu (open): ITEM dragged into the queue
//   call feed RANCH            the pen's menu (open): the feed dragged over every animal
//   call collect RANCH         the pen's menu (open): the collector over every animal
//   call clear OBSTACLE        the obstacle's menu (open): its tool dragged onto it
//   call rotate                the long-press menu (open): the rotate button
//   call ask-help MACHINE      the machine's menu: the guild-help button
//   call join-guild            the guild menu's join button
//   call help-member           the guild's help tab: help on the first member's request
//
// False with the reason in error when the entry is unknown, its menu is
// not open or the menu refuses.
bool runScriptCall(const std::vector<std::string>& args, std::string* error);
