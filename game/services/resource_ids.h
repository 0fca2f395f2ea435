#pragma once

#include <string>

// Ids from records, the server and other players become parts of picture
// paths. Only an id of the id shape may: anything else could name a file in
// another folder or outside the resources.

// Non-empty and made only of ASCII letters, digits, '_' and '-'.
bool isIdShaped(const std::string& id);

// folder + id + ".png", as in "product/" + item id or "shop_item/" +
// decoration id; "" (logged) for an id that is not id-shaped, which loads
// no picture.
std::string picturePathForId(const std::string& folder, const std::string& id);
