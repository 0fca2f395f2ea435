#pragma once

#include <string>

#include "game/data/seams/seam.h"

// What the data managers read of the running tutorials and tell them (the
// truck order tutorial waits for the first delivery). The tutorials are the
// top floor's; app/ fills this at start-up. Unfilled, no tutorial runs.
struct TutorialLink {
    // True while a tutorial of the key is running.
    SeamCall<bool(const std::string& tutorialKey)> isTutorialExist{"TutorialLink::isTutorialExist"};
    // The step the running tutorial of the key is at; 0 when none runs.
    SeamCall<int(const std::string& tutorialKey)> tutorialStep{"TutorialLink::tutorialStep"};
    SeamCall<void(const std::string& tutorialKey, const std::string& message)>
        sendMessageToTutorialListener{"TutorialLink::sendMessageToTutorialListener"};
};

inline TutorialLink& tutorialLink() {
    static TutorialLink link;
    return link;
}
