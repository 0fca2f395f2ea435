#pragma once

#include <cstdint>

namespace eng {
class Node;
}  // namespace eng

// What the help tutorials read of one machine of the player's farm: enough
// to tell where the player stands after a restart (is the Dairy still being
// built, has help been asked, does the Feedmill have a job) and where to
// point the guide.
struct TutorialMachine {
    enum class Kind { DAIRY, FEEDMILL, OTHER };

    Kind kind = Kind::OTHER;
    // The machine on the map root; the guide and the arrow follow it.
    eng::Node* node = nullptr;
    // Its record holds a help request on its construction.
    bool asksConstructionHelp = false;
    // Server ms at which its construction ends.
    int64_t finishTimeMs = 0;
    bool launched = false;
    bool hasQueuedJob = false;
};
