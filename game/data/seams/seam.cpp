/*
 * Keeps a process-wide set of seam names, so repeated calls of one unfilled seam log a single
 * line.
 */
#include "game/data/seams/seam.h"

#include <set>
#include <string>

#include "engine/core/log.h"

void logUnfilledSeam(const char* name) {
    static std::set<std::string> logged;
    if (!logged.insert(name).second) return;
    eng::log("%s is not wired: the call does nothing", name);
}
