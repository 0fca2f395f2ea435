/*
 * Logs each distinct operation name once per process and ignores repeats.
 */
#include "game/objects/upward_seam.h"

#include <set>
#include <string>

#include "engine/core/log.h"

void logUnfilledSeam(const char* operation) {
    static std::set<std::string> logged;
    if (!logged.insert(operation).second) return;
    eng::log("%s: not wired", operation);
}
