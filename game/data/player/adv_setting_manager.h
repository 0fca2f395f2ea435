#pragma once

// The on/off switches of the advanced settings, kept in the stored settings
// so they survive restarts. Each starts on.
class AdvSettingManager {
public:
    // A fixed type: indexes from outside may lie beyond the switches.
    enum AdvSettingEnable : int {
        // Local notifications for the field plots, the ranches and the
        // production machines.
        NOTI_CROP_ENABLE = 0,
        NOTI_ANIMAL_ENABLE = 1,
        NOTI_BUILDING_ENABLE = 2,
        // A second tap confirms spending diamonds.
        DOUBLE_TAP_ENABLE = 3,
        NUM_OF_SETTINGS = 4,
    };

    static AdvSettingManager* getInstance();

    // Reads the switches from the stored settings. Tests may keep their own
    // instances.
    AdvSettingManager();

    // An index outside the enumeration reads false and is never stored.
    bool isEnable(AdvSettingEnable setting) const;
    // Toggles the switch and stores it at once.
    void inverseEnable(AdvSettingEnable setting);
    // Sets the switch and stores it at once.
    void setEnable(AdvSettingEnable setting, bool value);

    // The stored-setting key of each switch; null outside the enumeration.
    static const char* keyOf(AdvSettingEnable setting);

private:
    static bool isValid(AdvSettingEnable setting);

    bool _enabled[NUM_OF_SETTINGS];
};
