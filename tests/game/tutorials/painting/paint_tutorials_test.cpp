/*
 * Checks the tutorials that end once each part of a building is painted, for the home, the silo
 * and the barn. A "paint_partN" message marks one part, the marks travel through the progress file
 * as "paintedN" members, and the tests compare them as a string of flags. Reading shown() also
 * empties it, so each call reports just what happened since the one before.
 */
#include <gtest/gtest.h>

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/tutorials/tutorial_manager.h"
#include "tests/game/tutorials/tutorial_targets_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Strings = std::vector<std::string>;
using Kind = TutorialTargets::Kind;

// What sets one building's tutorial apart: the number of parts to paint, and the texts and guide
// content it must show.
struct Building {
    const char* key;
    Kind kind;
    const char* name;
    int parts;
    const char* bubble;
    int guideContent;
};

// The tests below pick the home as entry 0 and the barn as entry 2, so the order matters.
const Building kBuildings[] = {
    {keys::kHomePaint, Kind::HOME, "home", 6, "tutorial.painting.home", Scarecrow::HOME_PAINTING},
    {keys::kSiloPaint, Kind::SILO, "silo", 4, "tutorial.painting.silo", Scarecrow::SILO_PAINTING},
    {keys::kBarnPaint, Kind::BARN, "barn", 6, "tutorial.painting.barn", Scarecrow::BARN_PAINTING},
};

class PaintTutorialTest : public TargetsTutorialTest {
protected:
    // The buildings must stand before startGame(), which the tests call later.
    PaintTutorialTest() {
        for (const Building& building : kBuildings) farm.place(building.kind, eng::Vec2(500, 500));
    }
    void paint(const Building& building, int part) {
        send(building.key, "paint_part" + std::to_string(part));
    }
    // The building's painted flags as the progress file holds them.
    std::string savedFlags(const Building& building) {
        // Gives six characters whatever the building: 1 for a JSON true, 0 for another value and -
        // for a missing member. A finished silo, with four parts, reads 1111--.
        rapidjson::Document saved = manager().getTutorialJsonValue(building.key);
        std::string flags;
        for (int part = 1; part <= 6; ++part) {
            const std::string name = "painted" + std::to_string(part);
            auto found = saved.FindMember(name.c_str());
            flags += found == saved.MemberEnd() ? '-' : found->value.IsTrue() ? '1' : '0';
        }
        return flags;
    }
};

TEST_F(PaintTutorialTest, EachBuildingEndsAtTheMessageThatPaintsItsLastPart) {
    for (const Building& building : kBuildings) {
        SCOPED_TRACE(building.key);
        openGateOf(building.key);
        startGame();
        EXPECT_EQ(shown(), (Strings{"arrow " + std::string(building.name), "menus ", "add guide",
                                    "camera", "bubble " + std::string(building.bubble)}));
        EXPECT_EQ(services.findGuide()->getCurTutorial(), building.guideContent);
        // Out of order, twice the same part, a part the building lacks and
        // another message: none of them ends it early.
        for (int part = building.parts; part >= 2; --part) paint(building, part);
        paint(building, 3);
        paint(building, 7);
        send(building.key, "paint_part");
        send(building.key, "watched");
        EXPECT_FALSE(services.done.count(building.key));
        paint(building, 1);
        EXPECT_TRUE(services.done.count(building.key));
        EXPECT_EQ(savedFlags(building),
                  std::string(building.parts, '1') + std::string(6 - building.parts, '-'));
        // The next building expects "add guide" among its calls, so this guide must go, and
        // shown() then drops the record of its removal.
        services.removeGuide();
        shown();
    }
}

TEST_F(PaintTutorialTest, PartsPaintedBeforeItsTurnAreKeptAndTheLastEndsIt) {
    const Building& barn = kBuildings[2];
    startGame();
    shown();
    for (int part = 1; part <= 5; ++part) paint(barn, part);
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(manager().writeTutorialProgressToFile());
    // Part 6 is stored as false rather than left out, hence 0 and not -.
    EXPECT_EQ(savedFlags(barn), "111110");
    paint(barn, 6);
    EXPECT_TRUE(services.done.count(barn.key));
    EXPECT_FALSE(services.done.count(keys::kHomePaint));
}

TEST_F(PaintTutorialTest, ARestartBringsBackThePaintedPartsAndPointsAgain) {
    const Building& home = kBuildings[0];
    // Only a JSON true is a painted part.
    writeFile(
        "{\"home_paint_tutorial\":{\"step\":0,\"painted1\":true,\"painted2\":1,"
        "\"painted3\":\"true\",\"painted4\":true,\"painted5\":false}}");
    openGateOf(home.key);
    startGame();
    EXPECT_EQ(shown().front(), "arrow home");
    // The members the file lacks stay missing when it is written again.
    ASSERT_TRUE(manager().writeTutorialProgressToFile());
    EXPECT_EQ(savedFlags(home), "10010-");
    // These fill the parts that read 0. Part 6, missing from the file, still counts as unpainted
    // and holds the ending back.
    for (int part : {2, 3, 5}) paint(home, part);
    EXPECT_FALSE(services.done.count(home.key));
    paint(home, 6);
    EXPECT_TRUE(services.done.count(home.key));
}

}  // namespace
}  // namespace farmtest
