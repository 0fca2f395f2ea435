/*
 * Holds the switches in an array filled once from the stored settings, so a read needs no lookup
 * there, while a change goes to both the array and the store.
 */
#include "game/data/player/adv_setting_manager.h"

#include "engine/resources/user_default.h"

namespace {

// Indexed by the enumerator values, so the order must follow AdvSettingEnable: swapping two lines
// would tie each switch to the other's stored value.
const char* const kKeys[AdvSettingManager::NUM_OF_SETTINGS] = {
    "noti_crop_enable",
    "noti_animal_enable",
    "noti_building_enable",
    "double_tap_enable",
};

}  // namespace

AdvSettingManager* AdvSettingManager::getInstance() {
    static AdvSettingManager* instance = new AdvSettingManager();
    return instance;
}

AdvSettingManager::AdvSettingManager() {
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    for (int i = 0; i < NUM_OF_SETTINGS; ++i) {
        _enabled[i] = settings->getBoolForKey(kKeys[i], true);
    }
}

bool AdvSettingManager::isValid(AdvSettingEnable setting) {
    return setting >= 0 && setting < NUM_OF_SETTINGS;
}

const char* AdvSettingManager::keyOf(AdvSettingEnable setting) {
    return isValid(setting) ? kKeys[setting] : nullptr;
}

bool AdvSettingManager::isEnable(AdvSettingEnable setting) const {
    return isValid(setting) && _enabled[setting];
}

// The index is tested here as well, because the argument reads _enabled before setEnable can make
// its own test.
void AdvSettingManager::inverseEnable(AdvSettingEnable setting) {
    if (isValid(setting)) setEnable(setting, !_enabled[setting]);
}

void AdvSettingManager::setEnable(AdvSettingEnable setting, bool value) {
    if (!isValid(setting)) return;
    _enabled[setting] = value;
    eng::UserDefault::getInstance()->setBoolForKey(kKeys[setting], value);
}
