#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/platform_classes.h"

namespace eng {

// One argument of a static platform call: a text, an int or a bool, the
// three kinds the game's Java signatures use ("Ljava/lang/String;", "I", "Z").
// Wider or unsigned numbers need a cast to int, as the Java side takes
// 32-bit ints; the compiler rejects them as ambiguous otherwise.
struct PlatformArg {
    std::variant<std::string, int, bool> value;

    PlatformArg(std::string text) : value(std::move(text)) {}
    // Without this a string literal would silently become a bool.
    PlatformArg(const char* text) : value(std::string(text ? text : "")) {}
    PlatformArg(int number) : value(number) {}
    PlatformArg(bool flag) : value(flag) {}

    bool isText() const { return std::holds_alternative<std::string>(value); }
    bool isInt() const { return std::holds_alternative<int>(value); }
    bool isBool() const { return std::holds_alternative<bool>(value); }
    // The neutral value ("", 0, false) when the argument is of another kind.
    std::string text() const;
    int intValue() const;
    bool boolValue() const;

    // Texts quoted with their control characters escaped, so that a call
    // always describes itself on one log line.
    std::string toString() const;

    bool operator==(const PlatformArg& other) const { return value == other.value; }
    bool operator!=(const PlatformArg& other) const { return !(*this == other); }
};

using PlatformArgs = std::vector<PlatformArg>;

// "(a, b, c)" with each argument as PlatformArg::toString() writes it.
std::string describePlatformArgs(const PlatformArgs& args);

std::ostream& operator<<(std::ostream& out, const PlatformArg& arg);

// The seam to the platform's Java side: static methods looked up by class,
// name and signature at every call. A class or method that cannot be found
// makes the call a silent no-op with the neutral result ("" or false), so the
// game goes on whatever the host app offers.
//
// Calls come from the main thread only; install() is for start-up and tests.
class PlatformBridge {
public:
    virtual ~PlatformBridge();

    // True when the method was found and called.
    virtual bool callStaticVoid(const std::string& cls, const std::string& method,
                                const std::string& signature, const PlatformArgs& args) = 0;
    virtual std::string callStaticString(const std::string& cls, const std::string& method,
                                         const std::string& signature,
                                         const PlatformArgs& args) = 0;
    virtual bool callStaticBool(const std::string& cls, const std::string& method,
                                const std::string& signature, const PlatformArgs& args) = 0;

    // The installed bridge; a desktop bridge until another is installed.
    static PlatformBridge* get();
    // Installs a bridge (shared, kept until replaced); null restores the
    // default desktop bridge.
    static void install(std::shared_ptr<PlatformBridge> bridge);
};

}  // namespace eng
