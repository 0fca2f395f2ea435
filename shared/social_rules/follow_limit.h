// How many players one player may follow. The HUD's follow button shows only
// while the player may follow another, so a tap never goes past the limit;
// the server refuses a follow past it by the same rule, since each follow
// puts the follower on the followed player's friends bar and market list.
#pragma once

#include <cstddef>

namespace socialrules {

constexpr std::size_t kMostFollowed = 6;

constexpr bool mayFollowAnother(std::size_t followedCount) { return followedCount < kMostFollowed; }

}  // namespace socialrules
