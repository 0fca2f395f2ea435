#include "game/objects/guild_house.h"

#include <memory>
#include <utility>

#include "game/world/virtual_3d_bounding.h"

bool GuildHouse::init() {
    if (!Building::init()) return false;
    setContentSize(eng::Size(768, 670));
    _skinScale = 1.0f;
    createSkin({"guild_house_old", eng::Vec2(getContentSize().width / 2 - 16, 5), "idle", 0});
    setGridSize(eng::Size(3, 5));
    setToLeftRight(0);
    setIsMovable(false);
    setIsFlipable(false);
    setSubMenuFileName(layoutPath("/achievements_popup.csb"));
    setSubMenuAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setWorldObjectModelID("guild_building");
    auto bounding = std::make_unique<BuildingBounding>(10.0f);
    bounding->setBoundingSizeWidthGridSize(3, 5, 100);
    setVirtual3DBounding(std::move(bounding));
    // No touch listener: nothing reaches the house.
    return true;
}

void GuildHouse::update(float dt) {
    Building::update(dt);
    updateLastFrameGameObjectState();
    setVisible(false);
}
