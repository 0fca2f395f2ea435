#pragma once

#include "engine/scene/scene.h"

// The guild's other popups over a farm-green ground, each at rest: the join
// popup waiting for the server's answer with its spinner turning, the
// guild's main board with its members, or two guild notices over the help
// offer for another member's request.
class GuildSheet : public eng::Scene {
public:
    enum class Shows { JoinWaiting, MainBoard, NoticesAndOffer };

    static GuildSheet* create(Shows shows);

    bool initSheet(Shows shows);
    void update(float dt) override;

private:
    void fillGuild();
    void open();

    Shows _shows = Shows::JoinWaiting;
    bool _opened = false;
};
