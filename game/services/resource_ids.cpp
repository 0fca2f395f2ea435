/*
 * Tests every character of an id against spelled-out ASCII ranges, which do not vary with the
 * locale, and builds the path only when all pass, so "a/b" or ".." gives an empty string.
 */
#include "game/services/resource_ids.h"

#include "engine/core/log.h"

bool isIdShaped(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool shaped = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!shaped) return false;
    }
    return true;
}

std::string picturePathForId(const std::string& folder, const std::string& id) {
    if (!isIdShaped(id)) {
        eng::log("No %s picture for the id \"%s\": not an id", folder.c_str(),
                 eng::printable(id).c_str());
        return std::string();
    }
    return folder + id + ".png";
}
