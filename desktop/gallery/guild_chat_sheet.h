#pragma once

#include "engine/scene/scene.h"

// The guild chat over a farm-green ground, at rest after its slide: the
// chat tab with messages of two members (one wrapped over lines) or the
// help tab with the player's own request on top and two members' below.
class GuildChatSheet : public eng::Scene {
public:
    static GuildChatSheet* create(bool helpTab);

    bool initSheet(bool helpTab);
    void update(float dt) override;

private:
    void fillGuild();
    void openMenu();

    bool _helpTab = false;
    bool _opened = false;
};
