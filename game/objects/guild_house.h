#pragma once

#include "engine/core/create.h"
#include "game/objects/skinned_building.h"

// The guild house ("guild_building"): a placeholder that blocks its 3 x 5
// tiles but is never drawn and never touched.
class GuildHouse : public SkinnedBuilding {
public:
    static constexpr const char kNodeName[] = "GuildHouse";
    static GuildHouse* create() { return eng::createAutoreleased<GuildHouse>(); }

    bool init() override;
    // Keeps the house hidden, every frame.
    void update(float dt) override;

protected:
    GuildHouse() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
