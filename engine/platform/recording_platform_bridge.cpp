/*
 * Records platform calls and replays prepared answers. Each of the three call methods goes through
 * record(), which notes the attempt and then decides whether the class and method count as
 * present. Calls that pass are also kept as delivered, and just those reach the prepared results.
 * Results and missing marks must therefore be set before the call they should affect.
 */
#include "engine/platform/recording_platform_bridge.h"

#include <ostream>

namespace eng {

// All four parts must match, including the kind of each argument: the int 1 differs from the bool
// true.
bool PlatformCall::operator==(const PlatformCall& other) const {
    return cls == other.cls && method == other.method && signature == other.signature &&
           args == other.args;
}

std::ostream& operator<<(std::ostream& out, const PlatformCall& call) {
    return out << call.cls << "." << call.method << " " << call.signature << " "
               << describePlatformArgs(call.args);
}

bool RecordingPlatformBridge::callStaticVoid(const std::string& cls, const std::string& method,
                                             const std::string& signature,
                                             const PlatformArgs& args) {
    return record(cls, method, signature, args);
}

std::string RecordingPlatformBridge::callStaticString(const std::string& cls,
                                                      const std::string& method,
                                                      const std::string& signature,
                                                      const PlatformArgs& args) {
    // A missing class or method wins over a prepared result.
    if (!record(cls, method, signature, args)) return std::string();
    // Results are looked up by method name alone, so classes that share a method name share its
    // result.
    auto found = _stringResults.find(method);
    return found != _stringResults.end() ? found->second : std::string();
}

bool RecordingPlatformBridge::callStaticBool(const std::string& cls, const std::string& method,
                                             const std::string& signature,
                                             const PlatformArgs& args) {
    if (!record(cls, method, signature, args)) return false;
    auto found = _boolResults.find(method);
    // A method without a prepared result answers false.
    return found != _boolResults.end() && found->second;
}

void RecordingPlatformBridge::setStringResult(const std::string& method, const std::string& value) {
    // Setting a result again replaces the earlier one.
    _stringResults[method] = value;
}

void RecordingPlatformBridge::setBoolResult(const std::string& method, bool value) {
    _boolResults[method] = value;
}

void RecordingPlatformBridge::setClassMissing(const std::string& cls, bool missing) {
    // The marks form a set, so marking twice still takes one unmarking, and unmarking an unknown
    // class does nothing.
    if (missing) {
        _missingClasses.insert(cls);
    } else {
        _missingClasses.erase(cls);
    }
}

void RecordingPlatformBridge::setMethodMissing(const std::string& method, bool missing) {
    if (missing) {
        // This hides the method in every class, as record() checks the name by itself.
        _missingMethods.insert(method);
    } else {
        _missingMethods.erase(method);
    }
}

// Returns copies in call order, which survive clearCalls(). Attempts on missing classes or methods
// are left out.
std::vector<PlatformCall> RecordingPlatformBridge::callsTo(const std::string& method) const {
    std::vector<PlatformCall> matching;
    for (const PlatformCall& call : _delivered) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

// Prepared results and missing marks stay in force; just the history is emptied.
void RecordingPlatformBridge::clearCalls() {
    _delivered.clear();
    _attempts.clear();
}

bool RecordingPlatformBridge::record(const std::string& cls, const std::string& method,
                                     const std::string& signature, const PlatformArgs& args) {
    PlatformCall call{cls, method, signature, args};
    // The attempt is stored before the missing check so that failed calls are noted too. It has to
    // be a copy, because the call may be moved into _delivered below.
    _attempts.push_back(call);
    if (_missingClasses.count(cls) > 0 || _missingMethods.count(method) > 0) return false;
    _delivered.push_back(std::move(call));
    return true;
}

}  // namespace eng
