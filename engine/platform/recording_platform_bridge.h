#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/platform_bridge.h"

namespace eng {

struct PlatformCall {
    std::string cls;
    std::string method;
    std::string signature;
    PlatformArgs args;

    bool operator==(const PlatformCall& other) const;
    bool operator!=(const PlatformCall& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const PlatformCall& call);

// A Java side for tests of game code: it records what reaches it, answers
// what the test programmed per method name, and can play an app that lacks a
// class or a method.
class RecordingPlatformBridge : public PlatformBridge {
public:
    bool callStaticVoid(const std::string& cls, const std::string& method,
                        const std::string& signature, const PlatformArgs& args) override;
    std::string callStaticString(const std::string& cls, const std::string& method,
                                 const std::string& signature, const PlatformArgs& args) override;
    bool callStaticBool(const std::string& cls, const std::string& method,
                        const std::string& signature, const PlatformArgs& args) override;

    // Answers of found methods; unprogrammed ones answer "" and false.
    void setStringResult(const std::string& method, const std::string& value);
    void setBoolResult(const std::string& method, bool value);

    // A missing class or method (by name, in any class) is not delivered and
    // answers the neutral value.
    void setClassMissing(const std::string& cls, bool missing = true);
    void setMethodMissing(const std::string& method, bool missing = true);

    // Calls that found their method, in order.
    const std::vector<PlatformCall>& calls() const { return _delivered; }
    // Every call, found or not, in order.
    const std::vector<PlatformCall>& attempts() const { return _attempts; }
    // The delivered calls of one method name, in order.
    std::vector<PlatformCall> callsTo(const std::string& method) const;
    // Forgets recorded calls; programmed answers and missing names stay.
    void clearCalls();

private:
    // Records the attempt; true when it is also delivered.
    bool record(const std::string& cls, const std::string& method, const std::string& signature,
                const PlatformArgs& args);

    std::vector<PlatformCall> _delivered;
    std::vector<PlatformCall> _attempts;
    std::map<std::string, std::string> _stringResults;
    std::map<std::string, bool> _boolResults;
    std::set<std::string> _missingClasses;
    std::set<std::string> _missingMethods;
};

}  // namespace eng
