/*
 * Picks the bridge that platform calls go through and writes call arguments as text for logs.
 * get() prefers the installed bridge and falls back to a built-in desktop one, so callers need no
 * null check.
 */
#include "engine/platform/platform_bridge.h"

#include <ostream>

#include "engine/platform/desktop_platform_bridge.h"

namespace eng {

namespace {

// A static inside a function is built on first use, so a bridge can be installed even while other
// globals are being initialised.
std::shared_ptr<PlatformBridge>& installedBridge() {
    static std::shared_ptr<PlatformBridge> bridge;
    return bridge;
}

DesktopPlatformBridge& defaultBridge() {
    static DesktopPlatformBridge bridge;
    return bridge;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            // Backslashes are doubled so that a real line break, written \n, differs from a
            // backslash followed by n, written \\n.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string PlatformArg::text() const {
    // get_if gives null for another kind, where std::get would throw.
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

int PlatformArg::intValue() const {
    const int* number = std::get_if<int>(&value);
    return number ? *number : 0;
}

bool PlatformArg::boolValue() const {
    const bool* flag = std::get_if<bool>(&value);
    return flag ? *flag : false;
}

std::string PlatformArg::toString() const {
    if (isText()) return quoted(text());
    if (isInt()) return std::to_string(intValue());
    return boolValue() ? "true" : "false";
}

std::string describePlatformArgs(const PlatformArgs& args) {
    // An empty list gives "()".
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += args[i].toString();
    }
    return out + ")";
}

std::ostream& operator<<(std::ostream& out, const PlatformArg& arg) {
    return out << arg.toString();
}

PlatformBridge::~PlatformBridge() = default;

PlatformBridge* PlatformBridge::get() {
    // The caller gets no ownership: a later install() may destroy this bridge, so fetch it anew
    // instead of keeping the pointer.
    PlatformBridge* installed = installedBridge().get();
    return installed ? installed : &defaultBridge();
}

void PlatformBridge::install(std::shared_ptr<PlatformBridge> bridge) {
    installedBridge() = std::move(bridge);
}

}  // namespace eng
