#pragma once

#include <string>
#include <vector>

// The entry points a script takes through menus that have no taps of their
// own yet (their pages and drags come with the HUD, trade and social
// menus), each doing what that menu's drop or button does. None is left
// now: every menu a script plays has its taps and drags.
//
// False with the reason in error when the entry is unknown, its menu is
// not open or the menu refuses.
bool runScriptCall(const std::vector<std::string>& args, std::string* error);
