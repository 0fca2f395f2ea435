#pragma once

#include <string>

#include "game/data/seams/seam.h"

// How the floors below the tutorials report a step to them: the tutorial
// manager's message to the running tutorial of a key. app/ fills it at
// start-up through the floors' wiring.
struct TutorialPort {
    SeamCall<void(const std::string& tutorialKey, const std::string& message)>
        sendMessageToListener{"TutorialPort::sendMessageToListener"};
};

TutorialPort& tutorialPort();
