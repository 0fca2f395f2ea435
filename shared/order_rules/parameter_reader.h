#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orderrules {

// A game parameter's value by name, in the single precision the client
// keeps it in; nullopt when there is none of that name.
using ParameterLookup = std::function<std::optional<float>(const std::string&)>;

// Reads required game parameters by name, remembering the missing ones so
// that a generator can refuse to start without them.
class ParameterReader {
public:
    explicit ParameterReader(ParameterLookup lookup) : _lookup(std::move(lookup)) {}

    // The value; 0 when absent (remembered).
    float getFloat(const std::string& name);
    // The value truncated toward zero.
    int getInt(const std::string& name);

    const std::vector<std::string>& missing() const { return _missing; }

private:
    ParameterLookup _lookup;
    std::vector<std::string> _missing;
};

}  // namespace orderrules
