/*
 * Keeps values in a map for lookup and names in a list for order, adding to both only when a name
 * is new.
 */
#include "engine/tilemap/ordered_properties.h"

namespace eng {

void OrderedProperties::set(const std::string& name, Value value) {
    auto found = _values.find(name);
    if (found != _values.end()) {
        found->second = std::move(value);
        return;
    }
    _names.push_back(name);
    _values.emplace(name, std::move(value));
}

const Value& OrderedProperties::get(const std::string& name) const {
    auto found = _values.find(name);
    return found == _values.end() ? Value::Null : found->second;
}

}  // namespace eng
