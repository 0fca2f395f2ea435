/*
 * Sets the house up like the other fixed buildings, skin included, then hides it after each base
 * update, so whatever that update does to visibility never lasts.
 */
#include "game/objects/guild_house.h"

bool GuildHouse::init() {
    if (!Building::init()) return false;
    setContentSize(eng::Size(768, 670));
    _skinScale = 1.0f;
    createSkin({"guild_house_old", eng::Vec2(getContentSize().width / 2 - 16, 5), "idle", 0});
    setUpFixedBuilding(eng::Size(3, 5), "/achievements_popup.csb");
    setWorldObjectModelID("guild_building");
    // No touch listener: nothing reaches the house.
    return true;
}

void GuildHouse::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
    setVisible(false);
}
