/*
 * Fetches values through the supplied lookup and notes each failed name, so a caller can read
 * everything first and check once.
 */
#include "shared/order_rules/parameter_reader.h"

#include "shared/order_rules/drawn_numbers.h"

namespace orderrules {

float ParameterReader::getFloat(const std::string& name) {
    std::optional<float> value = _lookup(name);
    if (!value) {
        // A name that is asked for twice is listed twice.
        _missing.push_back(name);
        return 0.0f;
    }
    return *value;
}

int ParameterReader::getInt(const std::string& name) { return truncateToInt(getFloat(name)); }

}  // namespace orderrules
