#pragma once

#include "game/tutorials/tutorial.h"

// The first guild tutorial: the guide stands at the guild house and, a
// moment later, the popup that offers guilds opens; it ends when the server
// answers a join. A player already in a guild skips it.
class GuildJoinTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

private:
    void step0();
};
