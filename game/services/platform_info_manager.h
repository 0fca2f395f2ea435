#pragma once

#include <string>

// Device facts asked of the platform's Java side, and hiding its action bar.
// Each call looks the activity's static method up anew; when the app lacks it
// the call does nothing and answers the neutral value ("" or false).
class PlatformInfoManager {
public:
    static PlatformInfoManager* getInstance();
    virtual ~PlatformInfoManager() = default;
    PlatformInfoManager(const PlatformInfoManager&) = delete;
    PlatformInfoManager& operator=(const PlatformInfoManager&) = delete;

    // The device's push-notification endpoint id.
    virtual std::string getAWSARN();
    // The device type text the analytics describe the player with.
    virtual std::string getMobileMainType();
    virtual bool isConnectedWifi();
    virtual bool isConnectedMobileNetwork();
    virtual bool isConnectedFast();
    // The text boxes bring the system bars back while typing.
    virtual void hideActionBar();

protected:
    PlatformInfoManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can choose what the device answers.
    static void replaceInstance(PlatformInfoManager* standIn);
};
