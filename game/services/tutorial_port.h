#pragma once

#include <functional>
#include <string>

// How the floors below the tutorials report a step to them: the tutorial
// manager's message to the running tutorial of a key. app/ fills it at
// start-up through the floors' wiring; left empty, messages are dropped
// (logged once).
struct TutorialPort {
    std::function<void(const std::string& tutorialKey, const std::string& message)>
        sendMessageToListener;
};

TutorialPort& tutorialPort();
