/*
 * Exercises barns, silos and homes that are painted part by part until they launch. The tests read
 * slot boxes off the skin to learn where to touch, then call paint() or drag the brush, and let
 * game time pass between strokes because a stroke is refused while the previous part's animation
 * plays. Results are checked through what a building leaves behind: experience, written actions,
 * tutorial messages, stored flags and nodes in the scene. The middles of the parts have to be read
 * before painting starts, since a painted part is normally no longer drawn. The home tests build
 * on the same helpers and add the achievements.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/resources/user_default.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/home.h"
#include "game/objects/storage_building.h"
#include "game/services/utils.h"
#include "game/ui/farm/painting_menu.h"
#include "game/ui/farm/storage_menu.h"
#include "game/ui/player/achievement_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// The middle of the slot's attachment as drawn now, in world space.
Vec2 middleOf(eng::SkeletonAnimation* skin, const std::string& slot) {
    const eng::Rect box = Utils::getSlotBB(skin, slot);
    return Vec2(box.getMidX(), box.getMidY());
}

// Relies on getSlotBB() giving a zero rectangle for a slot that draws nothing. For such a slot
// middleOf() would return (0, 0), which is no usable touch point.
bool isDrawn(eng::SkeletonAnimation* skin, const std::string& slot) {
    return !Utils::getSlotBB(skin, slot).equals(eng::Rect::ZERO);
}

// Looks at direct children only, so an effect hung deeper, for example under the skin, would not
// count.
bool hasLaunchEffect(eng::Node* building) {
    for (eng::Node* child : building->getChildren()) {
        if (dynamic_cast<eng::ParticleSystem*>(child)) return true;
    }
    return false;
}

// An idle track gives an empty string, so a comparison with an animation name fails as a test
// result instead of dereferencing null.
std::string animationOn(eng::SkeletonAnimation* skin, int track) {
    eng::TrackEntry* entry = skin->getCurrent(track);
    return entry ? entry->getAnimation().getName() : "";
}

// How a storage kind is told apart in the tests.
struct StorageCase {
    const char* name;
    // Both kinds are returned as the base type, so one test body can build either of them, and
    // build it again later.
    std::function<StorageBuilding*()> create;
    // Also the UserDefault key that has to be true once the building has launched.
    const char* tutorial;
    // Part numbers from 1 are appended: "old_body" with 6 parts means the slots old_body1 to
    // old_body6.
    const char* partPrefix;
    int parts;
    // What StorageMenu::getType() has to return for this kind.
    int storageType;
};

const StorageCase kStorageCases[] = {
    {"barn", [] { return static_cast<StorageBuilding*>(Barn::create()); }, "barn_paint_tutorial",
     "old_body", 6, 1},
    {"silo", [] { return static_cast<StorageBuilding*>(Silo::create()); }, "silo_paint_tutorial",
     "body_main_old", 4, 0},
};

class PaintingTest : public FarmObjectsTest {
protected:
    // The assertion returns from this helper only. After malformed JSON the calling test is marked
    // as failed but still runs on.
    void setProgress(const char* json) {
        tutorials.progress.Parse(json);
        ASSERT_FALSE(tutorials.progress.HasParseError()) << json;
    }
    static int exp() { return UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER); }
    // Counts paint actions in the raw text of newActions(). The search resumes one character after
    // each hit, so it cannot find the same one twice. Each hit must also carry an experience of
    // "1", so a wrong payout fails even when the count is right.
    int paintActions() const {
        const std::string actions = newActions();
        const std::string paint = R"({"type":"paint")";
        int n = 0;
        for (size_t at = actions.find(paint); at != std::string::npos;
             at = actions.find(paint, at + 1)) {
            ++n;
            // The text is cut at the first "}}" after the hit, so the experience of a later action
            // cannot satisfy the check. If no "}}" follows, the length is huge and substr() takes
            // the rest of the text.
            const std::string action = actions.substr(at, actions.find("}}", at) - at);
            EXPECT_NE(action.find(R"("exp":"1")"), std::string::npos) << action;
        }
        return n;
    }
    // The middles of parts 1..count, taken while every part is still drawn.
    static std::vector<Vec2> partMiddles(eng::SkeletonAnimation* skin, const std::string& prefix,
                                         int count) {
        std::vector<Vec2> middles;
        for (int n = 1; n <= count; ++n)
            middles.push_back(middleOf(skin, prefix + std::to_string(n)));
        return middles;
    }
    // Paints the parts in order, each after the previous one's animation.
    void paintEach(PaintableBuilding* building, const std::vector<Vec2>& middles) {
        for (const Vec2& middle : middles) {
            EXPECT_TRUE(building->paint(middle));
            // Without this wait the next paint() would return false, because the last part's
            // animation would still be playing.
            seconds(0.5f);
        }
    }
    // A point on the skin's body, where a tap reaches the building.
    static Vec2 onBody(eng::SkeletonAnimation* skin) {
        // The skin's position is in its parent's space, hence the conversion through the parent.
        // The 100 units are added afterwards, in world space, to get off the skin's origin.
        return skin->getParent()->convertToWorldSpace(skin->getPosition()) + Vec2(0, 100);
    }
    static eng::Node* shown(const char* name) { return scene()->getChildByName(name); }
};

// Only the JSON boolean true marks a part as painted. Parts 1 and 3 qualify, while the string
// "true" (4), the number 1 (5), false (6) and the absent key (2) leave their parts unpainted.
TEST_F(PaintingTest, PaintedPartsComeBackFromTheProgressAndOnlyTrueCounts) {
    setProgress(R"({"barn_paint_tutorial": {"painted1": true, "painted3": true,
        "painted4": "true", "painted5": 1, "painted6": false}})");
    Barn* barn = Barn::create();
    place(barn, Vec2(1, 4));
    seconds(1.0f);

    const bool expected[] = {true, false, true, false, false, false};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(barn->isPartPainted(n), expected[n - 1]);
        // The skin has to agree with the flag: the old slot of an unpainted part is still drawn,
        // that of a painted one is not.
        EXPECT_EQ(isDrawn(barn->getSkin(), "old_body" + std::to_string(n)), !expected[n - 1]);
    }
    // Two painted parts out of six are not enough to launch, so the old idle animation keeps
    // running.
    EXPECT_FALSE(barn->getIsLaunched());
    EXPECT_EQ(animationOn(barn->getSkin(), StorageBuilding::kOldIdleTrack), "idle_old");

    // Without an entry nothing is painted.
    Silo* silo = Silo::create();
    place(silo, Vec2(2, 2));
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(silo->isPartPainted(n)) << n;
}

// Mixes two accepted strokes with three refused ones: during an animation, on a part already
// painted, and where no part is. Experience and actions that both end at exactly 2 show that the
// refused strokes paid nothing.
TEST_F(PaintingTest, EachPartPaysOneExperienceAndOnePaintActionOnlyOnce) {
    Barn* barn = Barn::create();
    place(barn, Vec2(1, 4));
    eng::SkeletonAnimation* skin = barn->getSkin();
    ASSERT_NE(skin, nullptr);
    const std::vector<Vec2> parts = partMiddles(skin, "old_body", 6);
    const int before = exp();

    EXPECT_TRUE(barn->paint(parts[0]));
    EXPECT_FALSE(barn->paint(parts[1])) << "the first part's animation still plays";
    EXPECT_FALSE(barn->isPartPainted(2));
    seconds(0.5f);

    // Art that keeps a painted part drawn must not pay for it again.
    skin->getSkeleton()->setSlotsToSetupPose();
    // Guards the next check. If the slot were not drawn, the stroke could be refused simply for
    // missing the part, which would say nothing about paying twice.
    ASSERT_TRUE(isDrawn(skin, "old_body1"));
    EXPECT_FALSE(barn->paint(parts[0]));
    EXPECT_FALSE(barn->paint(Vec2(-5000, -5000))) << "no part there";

    // The same point was refused above; it is accepted now that the first part's animation has had
    // half a second to end.
    EXPECT_TRUE(barn->paint(parts[1]));
    EXPECT_EQ(exp() - before, 2);
    EXPECT_EQ(paintActions(), 2);
    EXPECT_EQ(messageCount("barn_paint_tutorial", "paint_part1"), 1);
    EXPECT_EQ(messageCount("barn_paint_tutorial", "paint_part2"), 1);
    EXPECT_FALSE(barn->getIsLaunched());
}

// Takes each storage kind from its old look to its launch and on to a rebuilt copy. The launch
// comes with the last part alone: after 3 of its 4 parts the silo must still count as not
// launched.
TEST_F(PaintingTest, TheLastPartLaunchesAndOnlyTheNextTapOpensTheStore) {
    for (const StorageCase& c : kStorageCases) {
        SCOPED_TRACE(c.name);
        StorageBuilding* building = c.create();
        place(building, Vec2(1, 4));
        eng::SkeletonAnimation* skin = building->getSkin();
        ASSERT_NE(skin, nullptr);
        const std::vector<Vec2> parts = partMiddles(skin, c.partPrefix, c.parts);

        tap(onBody(skin));
        EXPECT_NE(dynamic_cast<PaintingMenu*>(shown(PaintingMenu::kNodeName)), nullptr);
        // The painting below calls paint() directly, so the menu has done its part once it has
        // been seen to open.
        scene()->removeChildByName(PaintingMenu::kNodeName);

        const std::vector<Vec2> allButLast(parts.begin(), parts.end() - 1);
        paintEach(building, allButLast);
        EXPECT_FALSE(building->getIsLaunched());
        EXPECT_TRUE(building->paint(parts.back()));
        EXPECT_TRUE(building->getIsLaunched());
        EXPECT_TRUE(hasLaunchEffect(building));
        EXPECT_EQ(animationOn(skin, StorageBuilding::kPushTrack), "push");
        // The stroke that launches the building must not open the storage as well; that takes a
        // separate tap.
        EXPECT_EQ(shown(StorageMenu::kNodeName), nullptr);
        // The building keeps its launch itself, whatever becomes of the
        // paint tutorial.
        EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(c.tutorial, false));

        seconds(1.0f);
        tap(onBody(skin));
        auto* menu = dynamic_cast<StorageMenu*>(shown(StorageMenu::kNodeName));
        // A failure here leaves the whole test, not just this round, so the kinds that follow are
        // not tried.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getType(), c.storageType);
        EXPECT_EQ(menu->getOwner(), building);
        EXPECT_EQ(animationOn(skin, StorageBuilding::kPushTrack), "push");

        // Built again, the building starts launched in its new look.
        StorageBuilding* again = c.create();
        root->addChild(again);
        seconds(0.1f);
        // No part of this instance was ever painted, so its launched state can only come from what
        // the first building stored.
        EXPECT_TRUE(again->getIsLaunched());
        EXPECT_EQ(animationOn(again->getSkin(), StorageBuilding::kIdleTrack), "idle");
        EXPECT_FALSE(isDrawn(again->getSkin(), c.partPrefix + std::string("1")));

        scene()->removeChildByName(StorageMenu::kNodeName);
        building->removeFromParent();
        again->removeFromParent();
        // The next kind goes on the same tile (1, 4), so the object list is emptied and the map
        // manager set up again before the loop goes on.
        WorldObjectManager::getInstance()->getWorldObjectList().clear();
        WorldObjectManager::getInstance()->setWorldMapManager(4, 6);
    }
}

// Paints through the menu instead of calling paint(). The first stroke covers three of the silo's
// four parts and must leave the menu open; the second covers the last one and must close it.
TEST_F(PaintingTest, TheBrushPaintsWhereItIsDraggedAndClosesOnceLaunched) {
    Silo* silo = Silo::create();
    place(silo, Vec2(1, 4));
    const std::vector<Vec2> parts = partMiddles(silo->getSkin(), "body_main_old", 4);
    silo->callOnClickMenu();
    auto* menu = dynamic_cast<PaintingMenu*>(shown(PaintingMenu::kNodeName));
    ASSERT_NE(menu, nullptr);
    // Read once and pressed for both strokes, so the second stroke also depends on the brush being
    // back at this point after the first release.
    const Vec2 brush = menu->convertToWorldSpace(menu->getBrush()->getPosition());
    const int before = exp();

    auto stroke = [&](const std::vector<Vec2>& over) {
        press(brush);
        for (const Vec2& point : over) {
            drag(point);
            // Gives each part's animation time to end before the brush moves on; a faster drag
            // would reach the next part while painting is still refused.
            seconds(0.5f);
        }
        release(over.back());
        seconds(0.1f);
    };
    stroke({parts[0], parts[1], parts[2]});
    EXPECT_EQ(exp() - before, 3);
    EXPECT_EQ(paintActions(), 3);
    EXPECT_EQ(shown(PaintingMenu::kNodeName), menu) << "kept open while parts are left";

    stroke({parts[3]});
    EXPECT_TRUE(silo->getIsLaunched());
    EXPECT_EQ(shown(PaintingMenu::kNodeName), nullptr);
    EXPECT_EQ(paintActions(), 4);
}

// The same kind of record goes to an own and to a foreign barn. Both take it over, and rotated = 1
// turns into a flipped building, but only the own barn passes it on to the storage.
TEST_F(PaintingTest, TheRecordBecomesTheStoresCapacityOnlyOnTheOwnFarm) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        auto record = std::make_unique<StorageBuildingData>();
        record->world_object_id = "me-storage-a.1";
        record->world_object_model_id = "storage-a";
        record->capacity = 75;
        record->rotated = 1;
        // Taken before the move, after which the unique_ptr must not be used. The checks below
        // compare this address, not the contents.
        StorageBuildingData* kept = record.get();
        WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
        // Cleared in each round, otherwise the record set by the own farm's round would still be
        // there when the foreign round expects null.
        storage.setBarnInfo(nullptr);

        Barn* barn = Barn::create();
        place(barn, Vec2(1, 4));
        barn->setIsBelongToPlayer(own);
        barn->createNewInstanceByDataClass(kept);

        EXPECT_EQ(barn->getStorageBuildingInfo(), kept);
        EXPECT_TRUE(barn->getIsFlipped());
        EXPECT_EQ(storage.getBarnInfo(), own ? kept : nullptr);
        barn->removeFromParent();
    }
}

class HomeTest : public PaintingTest {
protected:
    // AchievementManager is a singleton, so a claimable count would outlive the test. It goes back
    // to "0" before the base fixture is torn down.
    void TearDown() override {
        setEggs("0");
        PaintingTest::TearDown();
    }
    // Replaces the manager's data with one unclaimed achievement at tier 1. With the fixture's
    // static data loaded, a count of "10" makes it claimable and "0" does not.
    static void setEggs(const char* count) {
        rapidjson::Document egg;
        const std::string json = std::string(R"({"achievement-05":{"user_id":"me","count":")") +
                                 count + R"(","tier":"1","is_claimed":"0"}})";
        egg.Parse(json.c_str());
        AchievementManager::getInstance()->setData(egg);
    }
    static int awardMarks(eng::Node* home) {
        int n = 0;
        // Each comparison adds 1 or 0, so a mark that was added twice shows up as 2.
        for (eng::Node* child : home->getChildren()) n += child->getName() == Home::kAwardMarkName;
        return n;
    }
};

// A home launches like a storage building, with the effect, the stored flag and one action per
// part, but without the "push" animation on the tracks checked.
TEST_F(HomeTest, TheSixthPartLaunchesTheHomeWithItsEffectOnly) {
    // Level 1 is below the level 6 that the achievements need, which shows that painting does not
    // wait for it.
    setLevel(1);
    Home* home = Home::create();
    place(home, Vec2(1, 4));
    eng::SkeletonAnimation* skin = home->getSkin();
    ASSERT_NE(skin, nullptr);
    const std::vector<Vec2> parts = partMiddles(skin, "old_body", 6);
    tap(onBody(skin));
    EXPECT_NE(dynamic_cast<PaintingMenu*>(shown(PaintingMenu::kNodeName)), nullptr)
        << "an old home opens the brush at any level";

    paintEach(home, std::vector<Vec2>(parts.begin(), parts.end() - 1));
    EXPECT_TRUE(home->paint(parts.back()));
    EXPECT_TRUE(home->getIsLaunched());
    EXPECT_TRUE(hasLaunchEffect(home));
    for (int track : {Home::kOldIdleTrack, Home::kPaintTrack, Home::kIdleTrack, 3}) {
        EXPECT_NE(animationOn(skin, track), "push");
    }
    EXPECT_EQ(paintActions(), 6);
    EXPECT_EQ(messageCount("home_paint_tutorial", "paint_part6"), 1);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("home_paint_tutorial", false));
}

TEST_F(HomeTest, ALaunchedHomeOpensTheAchievementsFromLevelSix) {
    // Takes the place of six painted parts: this is the flag a finished home stores, so the homes
    // created below start launched.
    eng::UserDefault::getInstance()->setBoolForKey("home_paint_tutorial", true);
    struct Case {
        int level;
        bool opens;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        Home* home = Home::create();
        place(home, Vec2(1, 4));
        EXPECT_EQ(animationOn(home->getSkin(), Home::kIdleTrack), "idle_lv1");
        tap(onBody(home->getSkin()));

        EXPECT_EQ(shown(AchievementMenu::kNodeName) != nullptr, c.opens);
        EXPECT_EQ(shown(PaintingMenu::kNodeName), nullptr);
        EXPECT_EQ(popupText(), c.opens ? "" : text("warning.unlock.achievement"));
        scene()->removeChildByName(AchievementMenu::kNodeName);
        home->removeFromParent();
        // Without this pause the warning from level 5 could still be up when the level 6 case
        // expects an empty popup text.
        seconds(2.0f);
    }
}

// The home looks for awards at about 1.5, 3.0, 4.5, 6.0 and 7.5 s. After the early check at 1.4 s,
// the others come at 1.6, 3.2, 4.8, 6.4 and 8.0 s, so just one look falls between two neighbouring
// checks.
TEST_F(HomeTest, TheAwardMarkFollowsClaimableAwardsEveryOneAndAHalfSecondsOnTheOwnFarm) {
    loadStaticDataFixture(StaticDataManager::getInstance());
    setEggs("10");
    // Makes sure there is something to claim; otherwise the zero at 1.4 s would prove nothing
    // about the timer.
    ASSERT_TRUE(AchievementManager::getInstance()->hasAwardToClaim());
    Home* home = Home::create();
    place(home, Vec2(1, 4));

    seconds(1.4f);
    EXPECT_EQ(awardMarks(home), 0) << "not looked at before 1.5 s";
    seconds(0.2f);
    EXPECT_EQ(awardMarks(home), 1);
    seconds(1.6f);
    EXPECT_EQ(awardMarks(home), 1) << "never twice";

    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
    seconds(1.6f);
    EXPECT_EQ(awardMarks(home), 0) << "a visited farm shows none";

    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::SELF);
    seconds(1.6f);
    // The mark has to be back before the last step, or the final zero would pass without anything
    // having been removed.
    ASSERT_EQ(awardMarks(home), 1);
    setEggs("0");
    seconds(1.6f);
    EXPECT_EQ(awardMarks(home), 0) << "gone once nothing is claimable";
}

}  // namespace
}  // namespace farmtest
