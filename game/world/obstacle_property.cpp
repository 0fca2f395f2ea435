/*
 * Reads an obstacle from a map property: the name "12,7" with the string value "3" gives x = 12, y
 * = 7 and kind 3. parseObstacleProperty splits the name at the comma, has parseWholeInt read the
 * three numbers and then checks their ranges. The caller's struct is written only once every check
 * has passed.
 */
#include "game/world/obstacle_property.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The whole text as one decimal integer in int range, blanks around it
// allowed; false for anything else.
bool parseWholeInt(const std::string& text, int* out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would look like a
    // failure here.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < -2147483647L || value > 2147483647L) {
        return false;
    }
    while (*end == ' ' || *end == '\t') ++end;
    // Text after the number is refused: "12 " passes, "12a" does not.
    if (*end != '\0') return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

bool parseObstacleProperty(const std::string& name, const eng::Value& value,
                           const eng::Size& mapSizeInTiles, int maxKind, ObstacleProperty* out) {
    if (value.getType() != eng::Value::Type::STRING) return false;
    // Splits at the first comma; with "1,2,3" the rest is "2,3", which then fails as a number.
    const size_t comma = name.find(',');
    if (comma == std::string::npos) return false;
    ObstacleProperty read;
    if (!parseWholeInt(name.substr(0, comma), &read.x) ||
        !parseWholeInt(name.substr(comma + 1), &read.y) ||
        !parseWholeInt(value.asString(), &read.kind)) {
        return false;
    }
    if (read.kind < 1 || read.kind > maxKind) return false;
    // Neither 0 nor the size itself is accepted: a width of 10 allows 1 to 9.
    if (read.x < 1 || read.x >= mapSizeInTiles.width) return false;
    if (read.y < 1 || read.y >= mapSizeInTiles.height) return false;
    *out = read;
    return true;
}
