#pragma once

#include <string>

// Device facts asked of the platform's Java side.
//
// Only the push endpoint that the start-up bundle compares with the server's
// is here so far; the device type, the network questions and hiding the
// action bar come with the rest of the platform information.
class PlatformInfoManager {
public:
    static PlatformInfoManager* getInstance();
    virtual ~PlatformInfoManager() = default;
    PlatformInfoManager(const PlatformInfoManager&) = delete;
    PlatformInfoManager& operator=(const PlatformInfoManager&) = delete;

    // The device's push-notification endpoint id; "" when the platform has
    // none or lacks the method.
    virtual std::string getAWSARN();

protected:
    PlatformInfoManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can choose what the device answers.
    static void replaceInstance(PlatformInfoManager* standIn);
};
