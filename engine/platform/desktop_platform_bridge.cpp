/*
 * Answers platform calls without any Java: each call is traced, then answered from the method name
 * alone. The class, signature and arguments have no influence on the result, so methods of the
 * same name in different classes get the same answer.
 */
#include "engine/platform/desktop_platform_bridge.h"

#include "engine/core/log.h"

namespace eng {

namespace {

void logCall(const std::string& cls, const std::string& method, const PlatformArgs& args) {
    trace("Platform call %s.%s %s", cls.c_str(), method.c_str(),
          describePlatformArgs(args).c_str());
}

}  // namespace

bool DesktopPlatformBridge::callStaticVoid(const std::string& cls, const std::string& method,
                                           const std::string& /*signature*/,
                                           const PlatformArgs& args) {
    logCall(cls, method, args);
    // True tells the caller that the method was found and called, so no fallback for a missing
    // method is triggered.
    return true;
}

std::string DesktopPlatformBridge::callStaticString(const std::string& cls,
                                                    const std::string& method,
                                                    const std::string& /*signature*/,
                                                    const PlatformArgs& args) {
    logCall(cls, method, args);
    // These answers come from the two settings, so a setter call takes effect from the next query
    // on.
    if (method == "getAmazonSNSArn") return _amazonSnsArn;
    if (method == "getMobileMainType") return _mobileMainType;
    return std::string();
}

bool DesktopPlatformBridge::callStaticBool(const std::string& cls, const std::string& method,
                                           const std::string& /*signature*/,
                                           const PlatformArgs& args) {
    logCall(cls, method, args);
    // The comparison is exact and case-sensitive; a method not listed here reads as false.
    return method == "isConnectedWifi" || method == "isConnectedMobileNetwork" ||
           method == "isConnectedFast";
}

}  // namespace eng
