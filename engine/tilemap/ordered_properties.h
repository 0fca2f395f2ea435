#pragma once

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace eng {

// Named values that also remember the order in which they were read, because
// world building walks map properties in file order and its results (which
// obstacle is created first) must not depend on hashing.
class OrderedProperties {
public:
    // A repeated name keeps its first place and takes the later value.
    void set(const std::string& name, Value value);

    const ValueMap& values() const { return _values; }
    const std::vector<std::string>& names() const { return _names; }
    // Value::Null when absent.
    const Value& get(const std::string& name) const;

private:
    ValueMap _values;
    std::vector<std::string> _names;
};

}  // namespace eng
