/*
 * Drives a scarecrow with the fixture's simulated touches and clock, and checks which tutorial is
 * told of a tap, where the speech bubble stands and how one bubble gives way to the next. The
 * tests get their figure from scarecrowAt, which puts it both under the map root and into the
 * world object list of the WorldObjectManager singleton. Reports are read back from
 * tutorials.messages, which keeps growing until a test clears it. Bubbles are read through
 * getBubble, and the pop-in test retains the ones it still looks at after they were replaced.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/text.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/message_bubble.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

class ScarecrowTest : public FarmObjectsTest {
protected:
    // On the map root as the tutorials put it there.
    Scarecrow* scarecrowAt(const Vec2& position) {
        Scarecrow* scarecrow = Scarecrow::create();
        scarecrow->setWorldPositon(position);
        root->addChild(scarecrow, 5, Scarecrow::kNodeName);
        WorldObjectManager::getInstance()->getWorldObjectList().pushBack(scarecrow);
        return scarecrow;
    }
    // A world point in the middle of the figure's box.
    static Vec2 pointOn(Scarecrow* scarecrow) {
        return pointOnSkin(scarecrow->getSkin(), Vec2(0, 90));
    }
    // A bubble without a text node reads as an empty string, so a comparison fails with a message
    // and not on a null pointer. The bubble itself must not be null.
    static std::string textOf(MessageBubble* bubble) {
        return bubble->getMessageText() ? bubble->getMessageText()->getString() : "";
    }
};

TEST_F(ScarecrowTest, ATapReportsInstructedToTheTutorialOfItsContentOnly) {
    // The contents whose tap reports; every other one reports nothing.
    const std::map<int, std::string> expected = {
        {Scarecrow::FARMSLOT_HARVEST, "farmslot_harvest_tutorial"},
        {Scarecrow::FARMSLOT_SEED, "farmslot_seed_tutorial"},
        {Scarecrow::RANCH_BUY_ANIMAL, "ranch_buyanimal_tutorial"},
        {Scarecrow::RANCH_FEED, "ranch_feed_tutorial"},
        {Scarecrow::RANCH_COLLECT, "ranch_collect_tutorial"},
        {Scarecrow::MARK_HELP_CONSTRUCTION, "markhelp_construction_tutorial"},
        {Scarecrow::MARK_HELP_PRODUCTION, "markhelp_production_tutorial"},
    };
    Scarecrow* scarecrow = scarecrowAt(Vec2(5000, 3400));
    ASSERT_NE(scarecrow->getSkin(), nullptr);
    // A new figure already has a content before setCurTutorial is called.
    EXPECT_EQ(scarecrow->getCurTutorial(), Scarecrow::FARMSLOT_HARVEST);
    // Counts through the contents by number, so the values absent from the map are tried too and
    // must stay silent. This relies on MARK_HELP_PRODUCTION being the highest value: a content
    // numbered above it would not be visited.
    for (int content = 0; content <= Scarecrow::MARK_HELP_PRODUCTION; ++content) {
        SCOPED_TRACE(content);
        tutorials.messages.clear();
        scarecrow->setCurTutorial(static_cast<Scarecrow::TutorialContent>(content));
        // Press and release are separate steps so that the grey tint can be seen while the finger
        // is down and the white one after it lifts.
        press(pointOn(scarecrow));
        EXPECT_EQ(scarecrow->getSkin()->getColor(), eng::Color3B(128, 128, 128));
        release(pointOn(scarecrow));
        EXPECT_EQ(scarecrow->getSkin()->getColor(), eng::Color3B(255, 255, 255));
        const auto reported = expected.find(content);
        if (reported != expected.end()) {
            // Stops the test before messages[0] would be read from an empty list.
            ASSERT_EQ(tutorials.messages.size(), 1u);
            EXPECT_EQ(tutorials.messages[0].first, reported->second);
            EXPECT_EQ(tutorials.messages[0].second, "instructed");
        } else {
            EXPECT_TRUE(tutorials.messages.empty());
        }
    }
    // A drag beyond 100 points is no tap, and a touch beside the figure is
    // not its own.
    tutorials.messages.clear();
    // The loop left the content at MARK_HELP_PRODUCTION, which does report a tap, so the silence
    // below comes from the gesture and not from the content.
    press(pointOn(scarecrow));
    drag(pointOn(scarecrow) + Vec2(101, 0));
    release(pointOn(scarecrow) + Vec2(101, 0));
    tap(scarecrow->getPosition() + Vec2(300, 0));
    EXPECT_TRUE(tutorials.messages.empty());
}

TEST_F(ScarecrowTest, TheBubbleStandsAboveTheScarecrowOnTheShownMapAndFollowsIt) {
    struct Case {
        WorldObjectManager::WorldUserType world;
        bool onVisitedMap;
    };
    eng::Node* visitedRoot = eng::Node::create();
    scene()->addChild(visitedRoot);
    WorldObjectManager::getInstance()->setOtherWorldMapRoot(visitedRoot);
    // The figure hangs under root in both rounds. The bubble's parent must therefore follow the
    // current world user type: root for SELF, visitedRoot for NPC.
    for (const Case& c :
         {Case{WorldObjectManager::SELF, false}, Case{WorldObjectManager::NPC, true}}) {
        SCOPED_TRACE(c.world);
        WorldObjectManager::getInstance()->setCurWorldUserType(c.world);
        Scarecrow* scarecrow = scarecrowAt(Vec2(4000, 3000));
        scarecrow->setMessage("Tap the field");
        MessageBubble* bubble = scarecrow->getBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getParent(), c.onVisitedMap ? visitedRoot : root);
        EXPECT_EQ(bubble->getLocalZOrder(), 1000);
        // The bubble stands 40 to the right of the scarecrow and 175 above it: 4000 + 40 and 3000
        // + 175.
        EXPECT_EQ(bubble->getPosition(), Vec2(4040, 3175));
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(textOf(bubble), "Tap the field");

        // Moving the figure must carry the existing bubble along without another setMessage. The
        // same offset gives 4200 + 40 and 2900 + 175.
        scarecrow->setWorldPositon(Vec2(4200, 2900));
        EXPECT_EQ(scarecrow->getPosition(), Vec2(4200, 2900));
        EXPECT_EQ(bubble->getPosition(), Vec2(4240, 3075));
        scarecrow->removeBubble();
        EXPECT_EQ(bubble->getParent(), nullptr);
        scarecrow->removeFromParent();
    }
    // The manager is a singleton, so a root left set here would still point to this test's node in
    // the next test.
    WorldObjectManager::getInstance()->setOtherWorldMapRoot(nullptr);
}

TEST_F(ScarecrowTest, EachTextGetsANewBubbleThatPopsInAndAnEmptyTextHidesIt) {
    Scarecrow* scarecrow = scarecrowAt(Vec2(4000, 3000));
    scarecrow->setMessage("");
    MessageBubble* hidden = scarecrow->getBubble();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    // Keeps the object alive after the scarecrow drops it, so that its parent can still be read
    // below. The release further down balances this.
    hidden->retain();

    scarecrow->setMessage("First");
    MessageBubble* first = scarecrow->getBubble();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hidden->getParent(), nullptr) << "the hidden bubble is replaced";
    EXPECT_TRUE(first->isVisible());
    // No time has passed since setMessage, so this is the scale the pop-in starts from.
    EXPECT_FLOAT_EQ(first->getScale(), 0.1f);
    first->retain();
    seconds(0.1f);

    // A new text during the pop-in replaces the bubble, and the new one pops
    // in from the start.
    scarecrow->setMessage("Second");
    MessageBubble* second = scarecrow->getBubble();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FLOAT_EQ(second->getScale(), 0.1f);
    EXPECT_EQ(textOf(second), "Second");
    seconds(0.3f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    hidden->release();
    first->release();

    // The tutorials may take the bubble away themselves; the scarecrow then
    // forgets it and makes a new one for the next text.
    second->removeFromParent();
    // The removal went past removeBubble, yet getBubble must not return the old pointer.
    EXPECT_EQ(scarecrow->getBubble(), nullptr);
    // Moving without a bubble must work, and the next bubble has to start from the new place: 4100
    // + 40 and 3000 + 175.
    scarecrow->setWorldPositon(Vec2(4100, 3000));
    scarecrow->setMessage("Third");
    ASSERT_NE(scarecrow->getBubble(), nullptr);
    EXPECT_EQ(scarecrow->getBubble()->getPosition(), Vec2(4140, 3175));
}

}  // namespace
}  // namespace farmtest
