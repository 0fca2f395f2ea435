/*
 * Checks that the shared device settings start at known defaults, take new values through the
 * setters and go back to the defaults on reset. The values live in one instance, so the fixture
 * resets it after each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/device_info.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
protected:
    void TearDown() override { eng::DeviceInfo::getInstance()->reset(); }
};

TEST_F(DeviceInfoTest, SettersReplaceTheDefaultsAndResetRestoresThem) {
    eng::DeviceInfo* info = eng::DeviceInfo::getInstance();
    EXPECT_EQ(info->getCurrentLanguage(), eng::DeviceInfo::LANGUAGE_ENGLISH);
    EXPECT_EQ(info->getCurrentLanguageCode(), "en");
    EXPECT_EQ(info->getDPI(), 160);
    EXPECT_EQ(info->getFrameSizeInPixels(), eng::Size(1280, 720));

    info->setCurrentLanguage(eng::DeviceInfo::LANGUAGE_INDONESIAN);
    info->setCurrentLanguageCode("id");
    info->setDPI(480);
    info->setFrameSizeInPixels(eng::Size(2400, 1080));
    // Reading through getInstance() again proves that the setters changed the shared object. The
    // literal 21 pins the number behind LANGUAGE_INDONESIAN, just as 0 below pins
    // LANGUAGE_ENGLISH.
    EXPECT_EQ(eng::DeviceInfo::getInstance()->getCurrentLanguage(), 21);
    EXPECT_EQ(eng::DeviceInfo::getInstance()->getCurrentLanguageCode(), "id");
    EXPECT_EQ(eng::DeviceInfo::getInstance()->getDPI(), 480);
    EXPECT_EQ(eng::DeviceInfo::getInstance()->getFrameSizeInPixels(), eng::Size(2400, 1080));

    info->reset();
    EXPECT_EQ(info->getCurrentLanguage(), 0);
    EXPECT_EQ(info->getCurrentLanguageCode(), "en");
    EXPECT_EQ(info->getDPI(), 160);
    EXPECT_EQ(info->getFrameSizeInPixels(), eng::Size(1280, 720));
}

}  // namespace
