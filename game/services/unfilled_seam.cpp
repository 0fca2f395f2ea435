/*
 * Keeps a static set of reported seam names, so repeats return before logging.
 */
#include "game/services/unfilled_seam.h"

#include <set>
#include <string>

#include "engine/core/log.h"

void logUnfilledSeam(const char* seam) {
    static std::set<std::string> logged;
    if (!logged.insert(seam).second) return;
    eng::log("%s is not wired: the call does nothing", seam);
}
