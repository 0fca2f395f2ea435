/*
 * Taps obstacles on a small map, opens their tool menu and clears them, checking the skin's
 * animations, the recorded sounds, the storage, the experience and the written actions. A tap
 * plays a click and, if the tool is unlocked, opens the menu; addNewJob on that menu takes the
 * tool and starts the action animation, and the experience and the removal follow when it ends.
 * The menu is found by name in the scene, so the loops clear away menu and obstacle before the
 * next case starts. Sounds and actions pile up over a test, so the loops reset the sounds, and the
 * clearing test reads just the actions added since its case began.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/obstacle.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// Tools unlocked at level 1, the small trees' at 5; experience per model.
const char kObstacleData[] = R"({"data": {
    "supply-01-a": {"item_id": "supply-01-a", "unlock_level": "5"},
    "supply-01-b": {"item_id": "supply-01-b", "unlock_level": "1"},
    "supply-02-a": {"item_id": "supply-02-a", "unlock_level": "1"},
    "supply-02-b": {"item_id": "supply-02-b", "unlock_level": "1"},
    "supply-02-c": {"item_id": "supply-02-c", "unlock_level": "1"},
    "obstacle-01-a": {"world_object_model_id": "obstacle-01-a", "exp": "2"},
    "obstacle-01-b": {"world_object_model_id": "obstacle-01-b", "exp": "3"},
    "obstacle-02-a": {"world_object_model_id": "obstacle-02-a", "exp": "5"},
    "obstacle-02-b": {"world_object_model_id": "obstacle-02-b", "exp": "6"},
    "obstacle-02-c": {"world_object_model_id": "obstacle-02-c", "exp": "10"}}})";

// Returns the base type so that make<Kind> fits the plain function pointers in the case tables.
// The object is autoreleased: callers give it a parent with place, and hold it themselves if they
// read it after its removal.
template <class Kind>
Obstacle* make() {
    return eng::createAutoreleased<Kind>();
}

// A missing skin and an empty track both give an empty string here, so tests that must tell them
// apart check the skin first.
std::string animationOn(eng::SkeletonAnimation* skin, int track) {
    eng::TrackEntry* entry = skin ? skin->getCurrent(track) : nullptr;
    return entry ? entry->getAnimation().getName() : "";
}

// Adds to the farm fixture a known set of unlock levels and experience values, and an audio
// backend that records calls, so that sounds can be counted.
class ObstacleTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        FarmObjectsTest::SetUp();
        // The data is in place before a test makes its first obstacle, so levels and rewards come
        // from the table above.
        StaticDataManager::getInstance()->setData(std::string(kObstacleData));
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves backend empty and hands
        // the object to the audio engine.
        audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
    }

    // An obstacle of the map at the tile, named as world building names it.
    template <class Kind>
    Kind* standing(const Vec2& tile) {
        Kind* obstacle = eng::createAutoreleased<Kind>();
        place(obstacle, tile);
        // The name is the model ID, a dot and the whole tile numbers, so an obstacle at Vec2(1, 4)
        // ends in ".1,4". The destruct action sends such a name as its object_id.
        obstacle->setName(obstacle->getWorldObjectModelID() + "." + std::to_string(int(tile.x)) +
                          "," + std::to_string(int(tile.y)));
        return obstacle;
    }
    // A point on the skin of an obstacle standing at the tile.
    Vec2 onSkin(const Obstacle* obstacle, const Vec2& tile) const {
        // The height comes from the kind's own skinY plus 40, so the point moves with each kind's
        // skin. The tile must be the one the obstacle was placed on.
        return pointOn(tile, obstacle->getKindInfo().skinY + 40.0f);
    }
    // The cast gives null both when nothing has the name and when the node of that name is not an
    // obstacle menu. The unlock test relies on this, as it puts a plain node there under the same
    // name.
    static ObstacleOnClickMenu* openMenu() {
        return dynamic_cast<ObstacleOnClickMenu*>(scene()->getChildByName(Obstacle::kMenuName));
    }
    // Counts the effects played since the last clearCalls whose file name contains the given part.
    // Each comparison adds 0 or 1.
    int soundsOf(const std::string& part) const {
        int n = 0;
        for (const auto& call : audio->getCalls())
            n += call.name == "playEffect" && call.file.find(part) != std::string::npos;
        return n;
    }
    // Reads the map cell itself, which shows whether a tile was really freed and not just whether
    // the node has left the scene.
    GameObject* occupant(int x, int y) const {
        return world()->getWorldMapManager()->getStaggeredMap()->getCell(x, y)->getGameObject();
    }
    // An animation that is not found gives 0, so a wait built on it shrinks to its margin. The
    // obstacle must have a skin.
    static float lengthOf(Obstacle* obstacle, const char* animation) {
        const eng::Animation* found = obstacle->getSkin()->findAnimation(animation);
        return found ? found->getDuration() : 0.0f;
    }
    static int exp() { return UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER); }

    // Not owned: the audio engine holds the backend, and this pointer is for reading and clearing
    // its calls.
    eng::RecordingAudioBackend* audio = nullptr;
};

TEST_F(ObstacleTest, BelowTheToolsUnlockLevelATapShowsOnlyTheWarning) {
    struct Case {
        int level;
        bool opens;
    };
    // The small tree's tool unlocks at level 5, so 4 and 5 are the values on either side of the
    // limit.
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        // Another object's menu is open: the obstacle's replaces it.
        eng::Node* other = eng::Node::create();
        // The node may be taken out of the scene by the tap, and its parent is read afterwards, so
        // the test holds a reference of its own.
        eng::RefHold keepOther(other);
        scene()->addChild(other, _onClickMenuZOrder, Obstacle::kMenuName);
        ObstacleTreeASmall* tree = standing<ObstacleTreeASmall>(Vec2(1, 4));
        tap(onSkin(tree, Vec2(1, 4)));

        // The click plays either way, and the skin may not pause until it ends.
        EXPECT_EQ(animationOn(tree->getSkin(), Obstacle::kClickTrack), "click");
        EXPECT_FALSE(tree->getCanPause());
        // Exactly one of the two happens: the warning without a menu, or the menu without a
        // warning.
        EXPECT_EQ(popupText(), c.opens ? "" : text("warning.unlock.clearland"));
        ObstacleOnClickMenu* menu = openMenu();
        EXPECT_EQ(menu != nullptr, c.opens);
        // The other menu is removed only if a new one takes its place; below the level it stays
        // open.
        EXPECT_EQ(other->getParent() == nullptr, c.opens);
        if (menu) {
            EXPECT_EQ(menu->getObstacle(), tree);
            EXPECT_EQ(tree->getSubMenu(), menu);
        }
        // Waits for the click to end plus a tenth of a second. The same track then returns to
        // "idle" and the skin may pause again.
        seconds(lengthOf(tree, "click") + 0.1f);
        EXPECT_TRUE(tree->getCanPause());
        EXPECT_EQ(animationOn(tree->getSkin(), Obstacle::kClickTrack), "idle");

        // Removing the obstacle takes its menu along and frees tile 1,4 for the second round.
        tree->onDestoryAndCleanupGrid();
        EXPECT_EQ(openMenu(), nullptr);
        // At level 4 this node is still in the scene under the menu's name, and it must go before
        // the next round adds its own. The popup is removed for the same reason, as its text is
        // read again.
        other->removeFromParent();
        scene()->removeChildByName("popupMessage");
    }
}

TEST_F(ObstacleTest, TheMenuOpensAQuarterTileLeftAndATileAboveMovedByTheKindsOffset) {
    struct Case {
        const char* kind;
        Obstacle* (*make)();
        Vec2 offset;
    };
    const Case cases[] = {
        {"stone A", make<ObstacleStoneA>, Vec2(0, 0)},
        {"big tree", make<ObstacleTreeABig>, Vec2(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Obstacle* obstacle = c.make();
        place(obstacle, Vec2(2, 4));
        // The menu is opened directly, since this test is about its place and not about the tap.
        obstacle->callOnClickMenu();
        ASSERT_NE(openMenu(), nullptr);
        const Vec2 at = obstacle->getPosition();
        // The base point is 48 left of the obstacle and 96 above it, and the kind's offset is
        // added to that. For the big tree, whose offset is 100 upwards, the menu stands 196 above.
        EXPECT_EQ(openMenu()->getPosition(), Vec2(at.x - 48 + c.offset.x, at.y + 96 + c.offset.y));
        // The next kind uses the same tile and the same menu name, so both are cleared here.
        obstacle->onDestoryAndCleanupGrid();
    }
}

TEST_F(ObstacleTest, EachToolClearsItsObstacleWithItsAnimationExperienceAndDust) {
    // One row per kind. Two of them use the same model and tool but differ in where the dust goes,
    // so the place cannot be derived from the tool.
    struct Case {
        const char* kind;
        Obstacle* (*make)();
        const char* tool;
        int exp;
        // Where the dust goes: 0 none, 1 the obstacle's parent, 2 the skin.
        int dust;
        bool demo;
    };
    const Case cases[] = {
        {"pond", make<ObstaclePond>, "supply-02-c", 10, 0, false},
        {"stone A", make<ObstacleStoneA>, "supply-01-b", 3, 1, false},
        {"stone B", make<ObstacleStoneB>, "supply-01-b", 3, 2, false},
        {"stone C", make<ObstacleStoneC>, "supply-02-b", 6, 2, false},
        {"big tree A", make<ObstacleTreeABig>, "supply-02-a", 5, 0, false},
        {"small tree A", make<ObstacleTreeASmall>, "supply-01-a", 2, 0, false},
        {"big tree B", make<ObstacleTreeBBig>, "supply-02-a", 5, 0, false},
        {"small tree B", make<ObstacleTreeBSmall>, "supply-01-a", 2, 0, false},
        {"stone A, offline demo", make<ObstacleStoneA>, "supply-01-b", 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // With _debug set the destruct action is not written, while tool, animation, experience
        // and removal are expected just as in the normal case.
        _debug = c.demo;
        // The written actions grow through the whole loop, so their length is noted here and the
        // part after it belongs to this case.
        const size_t sent = newActions().size();
        // Two tools are given so that the second addNewJob cannot fail for want of a tool: it is
        // refused because the clearing has already begun.
        storage.addItemQtyByID(c.tool, 2);
        Obstacle* obstacle = c.make();
        place(obstacle, Vec2(2, 4));
        obstacle->setName(obstacle->getWorldObjectModelID() + ".2,4");
        // The obstacle leaves its parent at the end of the clearing, and its state is read after
        // that, so it is held. The menu is held below for the same reason.
        eng::RefHold keep(obstacle);
        const int before = exp();
        tap(onSkin(obstacle, Vec2(2, 4)));
        ObstacleOnClickMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        eng::RefHold keepMenu(menu);

        // Dragged twice onto it: one tool, one destruct, one reward.
        EXPECT_TRUE(menu->addNewJob(c.tool, true));
        EXPECT_FALSE(menu->addNewJob(c.tool, true));
        EXPECT_EQ(storage.getItemQtyByID(c.tool), 1);
        // Touches are switched off as soon as the clearing starts, so a further tap cannot open
        // the menu during the animation.
        EXPECT_FALSE(obstacle->getTouchListener()->isEnabled());
        EXPECT_EQ(animationOn(obstacle->getSkin(), Obstacle::kActionTrack), "action");
        EXPECT_FALSE(obstacle->getCanPause());
        // Turns the number in the table into the node that should hold the dust; 0 gives null and
        // skips the check. The obstacle itself must not hold it in either case.
        eng::Node* dustIn = c.dust == 1 ? root : c.dust == 2 ? obstacle->getSkin() : nullptr;
        if (dustIn) {
            EXPECT_NE(dustIn->getChildByName(Obstacle::kDustName), nullptr);
        }
        EXPECT_EQ(obstacle->getChildByName(Obstacle::kDustName), nullptr);
        EXPECT_EQ(soundsOf("Remove/"), 1);
        // No experience is paid yet: the reward comes when the action animation has ended, not
        // when the tool is taken.
        EXPECT_EQ(exp(), before);
        const std::string actions = newActions().substr(sent);
        const std::string destruct = R"("type":"destruct")";
        // Both sides are booleans, so this requires the action in the normal cases and forbids it
        // in the demo.
        EXPECT_EQ(actions.find(destruct) != std::string::npos, !c.demo) << actions;
        if (!c.demo) {
            EXPECT_TRUE(hasAction(actions, "destruct",
                                  {{"object_id", obstacle->getName()},
                                   {"type", "obstacle"},
                                   {"item_id", c.tool},
                                   {"world_object_model_id", obstacle->getWorldObjectModelID()}}));
            // The first and the last match are at the same place, so the action was written once
            // although the tool was used twice.
            EXPECT_EQ(actions.find(destruct), actions.rfind(destruct)) << actions;
        }

        // Once the action has played, the reward is paid a single time, the obstacle has no parent
        // and tile 2,4 is empty.
        seconds(lengthOf(obstacle, "action") + 0.1f);
        EXPECT_EQ(exp(), before + c.exp);
        EXPECT_TRUE(obstacle->getIsDestory());
        EXPECT_EQ(obstacle->getParent(), nullptr);
        EXPECT_EQ(occupant(2, 4), nullptr);
        EXPECT_EQ(menu->getParent(), nullptr);
        // The menu has dropped its pointer too, so whoever still holds the menu cannot reach the
        // removed obstacle through it.
        EXPECT_EQ(menu->getObstacle(), nullptr);
        // Resets what the next case counts: recorded sounds go to none, and the stock of this tool
        // goes from 2 - 1 = 1 to 0. Dust put on the root is not a child of the obstacle, so it is
        // removed separately.
        audio->clearCalls();
        storage.addItemQtyByID(c.tool, -1);
        root->removeChildByName(Obstacle::kDustName);
    }
}

TEST_F(ObstacleTest, WithoutTheToolTheMenuOffersToBuyItAndTheObstacleStays) {
    ObstaclePond* pond = standing<ObstaclePond>(Vec2(2, 4));
    tap(onSkin(pond, Vec2(2, 4)));
    ASSERT_NE(openMenu(), nullptr);
    // The storage has none of this tool, so the call fails, but it leaves the buying offer behind
    // in the scene.
    EXPECT_FALSE(openMenu()->addNewJob("supply-02-c", true));

    auto* offer = scene()->getChildByName<NotEnoughResMenu*>(NotEnoughResMenu::kNodeName);
    ASSERT_NE(offer, nullptr);
    // The offer remembers the menu that asked, together with the product and the missing amount,
    // here a single piece.
    EXPECT_EQ(offer->getOwner(), openMenu());
    EXPECT_EQ(offer->getProductID(), "supply-02-c");
    ASSERT_EQ(offer->getMissingItemList().size(), 1u);
    EXPECT_EQ(offer->getMissingItemList()[0].itemId, "supply-02-c");
    EXPECT_EQ(offer->getMissingItemList()[0].quantity, 1);
    // A failed attempt leaves no trace on the obstacle: it is not being removed and no destruct
    // was written.
    EXPECT_FALSE(pond->getIsRemoving());
    EXPECT_EQ(newActions().find("destruct"), std::string::npos);
    // Another item is never taken for the pond's tool.
    storage.addItemQtyByID("supply-01-a", 1);
    // The item is in stock, so it is refused for being the wrong one, and it is not used up.
    EXPECT_FALSE(openMenu()->addNewJob("supply-01-a", true));
    EXPECT_EQ(storage.getItemQtyByID("supply-01-a"), 1);
}

// The tool is taken without a target: buying it repeats addNewJob(tool,
// true) on the menu, which clears its obstacle with the bought tool.
TEST_F(ObstacleTest, BuyingTheMissingToolClearsTheObstacle) {
    ObstaclePond* pond = standing<ObstaclePond>(Vec2(2, 4));
    tap(onSkin(pond, Vec2(2, 4)));
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_FALSE(openMenu()->addNewJob("supply-02-c", true));
    // The five coins make any charge visible in the balance checked below.
    storage.addPremiumCoin(5);
    // The path names the offer and its button. The test stops if the tap fails, since the checks
    // after it depend on the purchase.
    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));
    EXPECT_EQ(scene()->getChildByName(NotEnoughResMenu::kNodeName), nullptr);
    EXPECT_TRUE(pond->getIsRemoving());
    EXPECT_EQ(storage.getItemQtyByID("supply-02-c"), 0) << "bought, then taken by the clearing";
    EXPECT_EQ(storage.getPremiumCoin(), 5) << "a tool without a diamond price costs nothing";
    // Both steps have to be reported: the purchase and the clearing that follows from it.
    const std::string actions = newActions();
    EXPECT_NE(actions.find("instant-buy"), std::string::npos);
    EXPECT_NE(actions.find("destruct"), std::string::npos);
}

// A release counts as a tap if the finger neither moved away nor stayed down too long. A move of
// 40 and a hold of 1.2 seconds are both past these limits.
TEST_F(ObstacleTest, OnlyATapPlaysTheSoundAndOpensTheMenu) {
    struct Case {
        const char* what;
        // Finger moves (points) before the release, and whether a frame
        // passes between them; seconds held.
        float dragBy;
        bool frameBetween;
        float held;
        bool opens;
    };
    const Case cases[] = {
        {"tap", 0, false, 0, true},
        {"drag released in the same frame", 40, false, 0, false},
        {"drag released a frame later", 40, true, 0, false},
        {"long press", 0, false, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleStoneB* stone = standing<ObstacleStoneB>(Vec2(1, 4));
        seconds(1.0f / 60);
        const Vec2 at = onSkin(stone, Vec2(1, 4));
        press(at);
        if (c.held > 0) seconds(c.held);
        // In the second case drag and release come with no frame in between, so the obstacle has
        // to recognise the drag from the touch events alone.
        if (c.dragBy > 0) drag(at + Vec2(c.dragBy, 0));
        if (c.frameBetween) seconds(1.0f / 60);
        release(at + Vec2(c.dragBy, 0));

        EXPECT_EQ(openMenu() != nullptr, c.opens);
        // Sound and menu go together: one sound when the menu opens, none otherwise.
        EXPECT_EQ(soundsOf("Tap_On/tap_on_stone"), c.opens ? 1 : 0);
        // The cases share one tile, one menu name and one list of recorded sounds, so all three
        // are cleared, and a frame runs before the next press.
        stone->onDestoryAndCleanupGrid();
        audio->clearCalls();
        seconds(1.0f / 60);
    }
}

TEST_F(ObstacleTest, TheTwoBigTreesShareModelAndToolButNotTheirSkeletons) {
    ObstacleTreeABig* a = standing<ObstacleTreeABig>(Vec2(1, 4));
    ObstacleTreeBBig* b = standing<ObstacleTreeBBig>(Vec2(3, 4));
    EXPECT_EQ(a->getWorldObjectModelID(), b->getWorldObjectModelID());
    EXPECT_EQ(a->getToolID(), b->getToolID());
    ASSERT_NE(a->getSkin(), nullptr);
    ASSERT_NE(b->getSkin(), nullptr);
    // Compares the addresses of the skeleton data, not their contents: two trees with the same
    // model ID must still have loaded different skeletons, so the skin cannot be chosen by the
    // model ID.
    EXPECT_NE(&a->getSkin()->getSkeleton()->getData(), &b->getSkin()->getSkeleton()->getData());
    EXPECT_EQ(animationOn(a->getSkin(), Obstacle::kIdleTrack), "idle");
}

}  // namespace
}  // namespace farmtest
