/*
 * Checks the on/off switches of the settings manager against its own answers and against what
 * lands in the stored user settings. Each test opens a sandbox before it builds the manager, so
 * the manager works on the sandboxed settings from its start. Reading the store through stored()
 * tells a written value from one that merely falls back to on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/user_default.h"
#include "game/data/player/adv_setting_manager.h"
#include "tests/game/data/player_state_fixture.h"

namespace {

using Setting = AdvSettingManager::AdvSettingEnable;

// The first test pairs these positions with the expected keys, so the order matters.
const Setting kAll[] = {AdvSettingManager::NOTI_CROP_ENABLE, AdvSettingManager::NOTI_ANIMAL_ENABLE,
                        AdvSettingManager::NOTI_BUILDING_ENABLE,
                        AdvSettingManager::DOUBLE_TAP_ENABLE};

// What the stored settings hold for the key; "absent" when nothing is stored.
std::string stored(const char* key) {
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    // A missing key gives back the default it is asked with. Asking with both defaults therefore
    // yields true and false when nothing is stored, and the same answer twice when something is.
    const bool whenAbsentTrue = settings->getBoolForKey(key, true);
    const bool whenAbsentFalse = settings->getBoolForKey(key, false);
    if (whenAbsentTrue != whenAbsentFalse) return "absent";
    return whenAbsentTrue ? "on" : "off";
}

TEST(AdvSettingManagerTest, SwitchesStartOnUnderTheirKeys) {
    farmtest::SettingsSandbox sandbox;
    AdvSettingManager settings;
    EXPECT_STREQ("noti_crop_enable", AdvSettingManager::keyOf(kAll[0]));
    EXPECT_STREQ("noti_animal_enable", AdvSettingManager::keyOf(kAll[1]));
    EXPECT_STREQ("noti_building_enable", AdvSettingManager::keyOf(kAll[2]));
    EXPECT_STREQ("double_tap_enable", AdvSettingManager::keyOf(kAll[3]));
    for (Setting setting : kAll) {
        EXPECT_TRUE(settings.isEnable(setting));
        EXPECT_EQ("absent", stored(AdvSettingManager::keyOf(setting))) << "nothing written yet";
    }
}

TEST(AdvSettingManagerTest, EveryToggleIsStoredAtOnce) {
    farmtest::SettingsSandbox sandbox;
    AdvSettingManager settings;
    const char* key = AdvSettingManager::keyOf(AdvSettingManager::NOTI_ANIMAL_ENABLE);

    settings.inverseEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE);
    EXPECT_FALSE(settings.isEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE));
    EXPECT_EQ("off", stored(key));
    // A restart reads what was stored.
    eng::UserDefault::getInstance()->reload();
    // A new manager knows nothing of the toggle, so the off it reports has to come from the store.
    EXPECT_FALSE(AdvSettingManager().isEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE));

    settings.inverseEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE);
    EXPECT_TRUE(settings.isEnable(AdvSettingManager::NOTI_ANIMAL_ENABLE));
    EXPECT_EQ("on", stored(key));

    settings.setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, false);
    EXPECT_EQ("off", stored("double_tap_enable"));
    EXPECT_TRUE(settings.isEnable(AdvSettingManager::NOTI_CROP_ENABLE)) << "the others stay";
}

TEST(AdvSettingManagerTest, AnIndexOutsideTheSwitchesReadsOffAndStoresNothing) {
    farmtest::SettingsSandbox sandbox;
    AdvSettingManager settings;
    // -1 and 4 lie just past the two ends of the four switches. Such an index has no key to write
    // under, and the last loop shows that the real switches keep their values.
    for (int bad : {-1, 4, 100}) {
        const auto setting = static_cast<Setting>(bad);
        EXPECT_FALSE(settings.isEnable(setting));
        settings.inverseEnable(setting);
        settings.setEnable(setting, true);
        EXPECT_EQ(nullptr, AdvSettingManager::keyOf(setting));
    }
    for (Setting setting : kAll) EXPECT_TRUE(settings.isEnable(setting));
}

}  // namespace
