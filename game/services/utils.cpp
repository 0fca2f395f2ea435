/*
 * Passes id and clock requests on to the data helpers and turns a count of seconds into language
 * text.
 */
#include "game/services/utils.h"

#include <cmath>
#include <sstream>

#include "game/data/static/device_clock.h"
#include "game/data/static/generated_id.h"
#include "game/services/language_manager.h"

std::string Utils::generateUUID() { return newGeneratedId(); }

long long Utils::getCurrentTimeInMillisecond() { return deviceTimeInMillisecond(); }

// For 3605 the split gives 1 hour, 0 minutes and 5 seconds; the zero is skipped, so only the hour
// and second parts appear.
std::string Utils::getTimeStringFromSecond(unsigned long long seconds) {
    LanguageManager* language = LanguageManager::getInstance();
    const std::string units[3] = {language->getStringForKey("normalPhase.hour"),
                                  language->getStringForKey("normalPhase.minute"),
                                  language->getStringForKey("normalPhase.second")};
    const double total = static_cast<double>(seconds);
    const double hours = std::floor(total / 3600);
    const double rest = total - 3600 * hours;
    const double minutes = std::floor(rest / 60);
    const double parts[3] = {hours, minutes, rest - 60 * minutes};

    // A default-formatted stream writes the numbers as plain digits up to six
    // significant digits and in exponent form beyond.
    std::ostringstream text;
    // Follows what has been written, not the index, so 65, whose hours are zero, does not begin
    // with a blank.
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] <= 0) continue;
        if (!first) text << ' ';
        text << parts[i] << ' ' << units[i];
        first = false;
    }
    return text.str();
}
