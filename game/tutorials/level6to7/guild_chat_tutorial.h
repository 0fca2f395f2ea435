#pragma once

#include "game/tutorials/tutorial.h"

// The last guild tutorial: open the guild chat from the HUD, switch to its
// help tab, close it. The guild chat lights its help tab itself while this
// tutorial waits for the switch.
class GuildChatTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

private:
    void playStep();
    // The guide beside the guild house, the camera on it, with the text.
    void standAtGuildHouse(const std::string& textKey);
};
