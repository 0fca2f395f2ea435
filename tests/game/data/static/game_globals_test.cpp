/*
 * Checks how setProductionUIScaleFactor turns a moment and a layout set name into the global menu
 * scale. Each call overwrites the global, so the latest moment wins and the fixture has to restore
 * the value after every test.
 */
#include "game/data/static/game_globals.h"

#include <gtest/gtest.h>

namespace {

class MenuScaleTest : public ::testing::Test {
protected:
    // 0.8 is what the global holds before launch. The second test checks that first, so without
    // the reset its result would depend on the test order.
    void TearDown() override { _productionUIScaleFactor = 0.8f; }
};

TEST_F(MenuScaleTest, EachMomentGivesItsOwnScaleToEachLayoutSet) {
    struct Case {
        MenuScaleMoment moment;
        const char* padPhone;
        float scale;
    };
    // A layout set that is neither name falls to the other branch of each
    // moment: the smaller launch scale, the game scene's pad scale.
    const Case cases[] = {
        {MenuScaleMoment::LAUNCH, "pad", 0.8f},      {MenuScaleMoment::LAUNCH, "phone", 0.7f},
        {MenuScaleMoment::LAUNCH, "", 0.7f},         {MenuScaleMoment::GAME_SCENE, "phone", 0.8f},
        {MenuScaleMoment::GAME_SCENE, "pad", 0.78f}, {MenuScaleMoment::GAME_SCENE, "", 0.78f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moment == MenuScaleMoment::LAUNCH ? "launch " : "scene ") +
                     c.padPhone);
        // Zero is no expected scale, so a call that writes nothing fails. Otherwise the third case
        // could pass on the 0.7 left by the second.
        _productionUIScaleFactor = 0.0f;
        setProductionUIScaleFactor(c.moment, c.padPhone);
        EXPECT_FLOAT_EQ(_productionUIScaleFactor, c.scale);
    }
}

TEST_F(MenuScaleTest, TheGameSceneOverridesTheLaunchScale) {
    EXPECT_FLOAT_EQ(_productionUIScaleFactor, 0.8f) << "before launch";
    setProductionUIScaleFactor(MenuScaleMoment::LAUNCH, "phone");
    EXPECT_FLOAT_EQ(_productionUIScaleFactor, 0.7f);
    setProductionUIScaleFactor(MenuScaleMoment::GAME_SCENE, "phone");
    EXPECT_FLOAT_EQ(_productionUIScaleFactor, 0.8f);
}

}  // namespace
