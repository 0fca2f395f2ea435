/*
 * Once the farm scene has finished entering, records three followed farms and one follower, then
 * opens the friends bar over it.
 */
#include "desktop/gallery/friends_bar_sheet.h"

#include "game/data/player/friend_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/ui/player/friend_menu.h"

void FriendsBarSheet::onEnterTransitionDidFinish() {
    FarmOverviewScene::onEnterTransitionDidFinish();
    // As a player sees it: no editing colours.
    _debug = false;
    FriendDataManager* friends = FriendDataManager::getInstance();
    friends->addFollowedBy("u-alice", "Alice's Orchard", "", 12);
    friends->addFollowedBy("u-bram", "Bram", "", 7);
    friends->addFollowedBy("u-chen", "Sunny Acres Farm", "", 31);
    friends->addFollower("u-dana", "Dana", "", 9);
    // Opened last, so that the farms recorded above are there to be listed.
    FriendMenu::tryOpen();
}
