#pragma once

#include <string>

#include "engine/platform/platform_bridge.h"

namespace eng {

// Stands in for the Java side on a desktop or headless build: every method
// "exists", each call is logged on one line, and the few questions the game
// asks get fixed answers.
class DesktopPlatformBridge : public PlatformBridge {
public:
    bool callStaticVoid(const std::string& cls, const std::string& method,
                        const std::string& signature, const PlatformArgs& args) override;
    // "getAmazonSNSArn" and "getMobileMainType" answer their settings; any
    // other method answers "".
    std::string callStaticString(const std::string& cls, const std::string& method,
                                 const std::string& signature, const PlatformArgs& args) override;
    // The three network checks answer true (a desktop is online); any other
    // method answers false.
    bool callStaticBool(const std::string& cls, const std::string& method,
                        const std::string& signature, const PlatformArgs& args) override;

    // No push endpoint by default, so the server is never told of one.
    void setAmazonSnsArn(const std::string& arn) { _amazonSnsArn = arn; }
    void setMobileMainType(const std::string& type) { _mobileMainType = type; }

private:
    std::string _amazonSnsArn;
    std::string _mobileMainType = "desktop";
};

}  // namespace eng
