#pragma once

#include "engine/scene/scene.h"

// The guild's other popups over a farm-green ground, each at rest: the join
// popup waiting for the server's answer with its spinner turning, the
// guild's main board with its members, two guild notices over the help
// offer for another member's request, or the guild experience bar held at
// the top of the screen while experience the player earned flies to it.
class GuildSheet : public eng::Scene {
public:
    enum class Shows { JoinWaiting, MainBoard, NoticesAndOffer, ExperienceBar };

    static GuildSheet* create(Shows shows);

    bool initSheet(Shows shows);
    void update(float dt) override;

private:
    void fillGuild();
    void open();

    Shows _shows = Shows::JoinWaiting;
    bool _opened = false;
};
