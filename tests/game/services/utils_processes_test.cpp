/*
 * Runs the Utils processes on fresh player data and checks what they change and in which order:
 * level-ups, harvests, currency, freezes, the moving mode, menus and visits. Utils reaches its
 * partners through process-wide instances and globals, so the doubles here install themselves on
 * construction and step down on destruction. A test sets level and experience, calls a process,
 * then reads the storage, the text of the queued action batch, the tracked levels and the scene.
 * The _debug flag has to be off for anything to be queued or tracked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "game/app/game_scene.h"
#include "game/app/touch_filter.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/machine.h"
#include "game/services/track_event_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

// crop-01 gives 3 experience. The level table runs from 1 to `last`
// without gaps: level 1 needs 10, level 2 needs 40 and reaching it grants 20
// coins, 2 diamonds and 3 crop-02; every later level needs 100 and reaching
// 14 grants 50 coins.
std::string staticData(int last) {
    std::string levels;
    for (int level = 1; level <= last; ++level) {
        // The need is what it takes to leave this level, while the coins, diamonds and items in
        // the same record are granted on reaching it. Going from 1 to 2 therefore reads the need
        // of 10 from record 1 and the 20 coins from record 2.
        const int need = level == 1 ? 10 : level == 2 ? 40 : 100;
        const int coin = level == 2 ? 20 : level == 14 ? 50 : 0;
        const int diamonds = level == 2 ? 2 : 0;
        const char* items =
            level == 2 ? R"([{"level": "2", "item_id": "crop-02", "quantity": "3"}])" : "[]";
        // A comma goes before each record but the first, so the joined text stays valid JSON for
        // any table length.
        if (!levels.empty()) levels += ",";
        levels += "\"_" + std::to_string(level) + "\": {\"level_up_exp\": \"" +
                  std::to_string(need) + "\", \"coin\": \"" + std::to_string(coin) +
                  "\", \"premium_coin\": \"" + std::to_string(diamonds) +
                  "\", \"items\": " + items + "}";
    }
    return R"({"data": {"crop-01": {"item_id": "crop-01", "exp": "3"},
                        "crop-02": {"item_id": "crop-02", "exp": "1"}},
               "level_setting": {)" +
           levels + "}}";
}

// Installs itself as the action manager, so that what Utils queues can be read back. The
// destructor passes null and not the instance before it, so an outer double is not put back when a
// nested one ends.
class FreshActions : public ServerActionManager {
public:
    FreshActions() { replaceInstance(this); }
    ~FreshActions() override { replaceInstance(nullptr); }
    // Built from pointer and length, so it does not rely on a terminator after the data.
    std::string batch() const {
        return std::string(getGeneralBatch().getData(),
                           static_cast<size_t>(getGeneralBatch().getSize()));
    }
    // Counts in the serialised text, so it depends on there being no space after the colon. The
    // closing quote is part of the key, which keeps a longer type with the same beginning from
    // being counted.
    int count(const std::string& type) const {
        const std::string text = batch();
        const std::string key = "\"type\":\"" + type + "\"";
        int n = 0;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
        return n;
    }
};

// The override does not call the base class, so a level-up is noted here and goes no further.
class RecordingTracking : public TrackEventManager {
public:
    RecordingTracking() { replaceInstance(this); }
    ~RecordingTracking() override { replaceInstance(nullptr); }
    void trackLevelUpEvent(int level) override { levels.push_back(level); }
    std::vector<int> levels;
};

// Gives a test guild data of its own; only the test that changes guild experience needs it.
class FreshGuild : public MQTTManager {
public:
    FreshGuild() { replaceInstance(this); }
    ~FreshGuild() override { replaceInstance(nullptr); }
};

// A farm object that counts the ends of its moving mode.
class MovableObject : public GameObject {
public:
    // The object starts out as being moved, the state that leaving the moving mode has to end.
    static MovableObject* create(const std::string& name) {
        auto* object = eng::createAutoreleased<MovableObject>();
        object->setName(name);
        object->setIsMoved(true);
        return object;
    }
    // Does not call the base class and leaves the moved flag alone, so a cleared flag in a test
    // was cleared by the caller.
    void quitMovingMode() override { ++quits; }
    int quits = 0;
};

// The doubles are members, so they are in place before SetUp runs and until after TearDown; both
// can touch the instances without reaching the real ones.
class UtilsProcessesTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The short table is the default: level 3 can be reached from it but has no record. Tests
        // that need the top level load a longer one.
        StaticDataManager::getInstance()->setData(staticData(2));
        account_user_id = "me";
        _debug = false;
        _isTouchable = true;
        mapRoot = eng::Node::create();
        scene->addChild(mapRoot);
        WorldObjectManager::getInstance()->setMapRoot(mapRoot);
    }
    void TearDown() override {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        // World object list, moving record and static data live as long as the process, so they
        // are emptied here before the base fixture takes the scene down.
        world->getWorldObjectList().clear();
        world->setCurMovingObj(WorldObjectManager::kNoMovingObject);
        StaticDataManager::getInstance()->setData(std::string("{}"));
        account_user_id.clear();
        _debug = false;
        _isTouchable = false;
        UiSceneTest::TearDown();
    }

    // Writes both values directly, so any experience can be set without a level-up being worked
    // out.
    void playerAt(int level, int exp) {
        users.setUserLevel(UserDataManager::PLAYER, level);
        users.setExp(UserDataManager::PLAYER, exp);
    }
    int level() { return users.getUserLevel(UserDataManager::PLAYER); }
    int exp() const { return users.getUserExp(UserDataManager::PLAYER); }

    FreshActions actions;
    RecordingTracking tracking;
    eng::Node* mapRoot = nullptr;
};

// Each row gives a table length, a start and a number of calls. With 60 experience at level 1 the
// first call takes 10 and leaves level 2 with 50; a second takes 40 and leaves level 3 with 10,
// and the coins stay at 20 as level 3 has no record. Level 14 is the top: it does not rise even
// with 5000 experience and a record.
TEST_F(UtilsProcessesTest, ALevelUpIsOneLevelPerCallAndStopsWhereTheTableEnds) {
    const struct {
        const char* what;
        int tableEnd, level, exp, calls;
        int wantLevel, wantExp, wantCoin, wantLevelUps;
    } cases[] = {
        {"exactly the need, leaving 0", 2, 1, 10, 1, 2, 0, 20, 1},
        {"short of the need", 2, 1, 9, 1, 1, 9, 0, 0},
        {"enough for two levels: one per call", 2, 1, 60, 1, 2, 50, 20, 1},
        {"the next call takes the next, ungranted", 2, 1, 60, 2, 3, 10, 20, 2},
        {"no record for the current level", 2, 3, 5000, 1, 3, 5000, 0, 0},
        {"reaching the top level", 14, 13, 100, 1, 14, 0, 50, 1},
        {"the top level, though it has a record", 14, 14, 5000, 1, 14, 5000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New doubles for each row, so that coins, queued actions and tracked levels do not add up
        // over the rows.
        FreshStorage freshStorage;
        FreshActions freshActions;
        RecordingTracking freshTracking;
        StaticDataManager::getInstance()->setData(staticData(c.tableEnd));
        playerAt(c.level, c.exp);
        // Cleared for each row, because a flag left by the row before would hide a missing or a
        // wrong one.
        _isLevelUp = false;
        for (int i = 0; i < c.calls; ++i) Utils::levelUpProcess();
        EXPECT_EQ(level(), c.wantLevel);
        EXPECT_EQ(exp(), c.wantExp);
        EXPECT_EQ(freshStorage.getCoin(), c.wantCoin);
        // Each level gained queues one action and tracks one event, so both counts equal the
        // number of level-ups.
        EXPECT_EQ(freshActions.count("level-up"), c.wantLevelUps);
        EXPECT_EQ(freshTracking.levels.size(), static_cast<size_t>(c.wantLevelUps));
        EXPECT_EQ(_isLevelUp, c.wantLevelUps > 0);
    }
}

TEST_F(UtilsProcessesTest, TheNewLevelsRewardsAreGrantedAndAMissingRecordGrantsNothing) {
    // 50 experience is 10 for level 1 and 40 left over. That is already the need of level 2, yet
    // the call must stop at level 2.
    playerAt(1, 50);
    Utils::levelUpProcess();
    EXPECT_EQ(storage.getCoin(), 20);
    EXPECT_EQ(storage.getPremiumCoin(), 2);
    EXPECT_EQ(storage.getItemQtyByID("crop-02"), 3);
    EXPECT_EQ(tracking.levels, std::vector<int>{2});
    EXPECT_NE(actions.batch().find("\"me\""), std::string::npos) << actions.batch();

    // Level 3 has no record: the level still rises, nothing more is given.
    users.setExp(UserDataManager::PLAYER, 40);
    // 40 is exactly the need in record 2. The need comes from the level being left, so the missing
    // record 3 does not block the rise; it only means there is no reward.
    Utils::levelUpProcess();
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(storage.getCoin(), 20);
    EXPECT_EQ(storage.getPremiumCoin(), 2);
    EXPECT_EQ(storage.getItemQtyByID("crop-02"), 3);
    EXPECT_EQ(tracking.levels, (std::vector<int>{2, 3}));
}

// The demo mode changes only what leaves the device: level, coins and the waiting popup flag are
// as usual, while the batch and the tracked levels stay empty.
TEST_F(UtilsProcessesTest, TheDemoModeGrantsALevelButSendsAndTracksNothing) {
    _debug = true;
    playerAt(1, 10);
    Utils::levelUpProcess();
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(storage.getCoin(), 20);
    EXPECT_TRUE(_isLevelUp);
    EXPECT_TRUE(actions.batch().empty()) << actions.batch();
    EXPECT_TRUE(tracking.levels.empty());
}

// Watches the state at the moment the harvest's experience comes in.
class HarvestWatch : public FreshUserData {
public:
    // Takes its picture of the state before handing the gain to the base class, so the values show
    // what the harvest had done by then and nothing that the gain itself causes.
    void addExp(DataOwner owner, int n) override {
        gains.push_back(n);
        itemsThen = StorageDataManager::getInstance()->getItemQtyByID("crop-01");
        inFlightThen = StorageDataManager::getInstance()->getItemsCollecting().size();
        barThen = eng::Director::getInstance()->getRunningScene()->getChildByName(
                      GoToStorageMenu::kNodeName) != nullptr;
        harvestsThen = actions->count("harvest");
        UserDataManager::addExp(owner, n);
    }
    // Must be set before a harvest runs, since addExp reads the batch through it.
    FreshActions* actions = nullptr;
    std::vector<int> gains;
    // The -1 here and in harvestsThen cannot be a real count, so an addExp that never ran is not
    // mistaken for one that saw zero.
    int itemsThen = -1;
    size_t inFlightThen = 0;
    bool barThen = false;
    int harvestsThen = -1;
};

// Fixes the order of the steps: items stored, icon in flight and bar shown, then the experience,
// then the harvest action, then the level-up.
TEST_F(UtilsProcessesTest, AHarvestStoresThenGainsExperienceOnceThenQueuesThenLevelsUp) {
    HarvestWatch watch;
    watch.actions = &actions;
    watch.setUserLevel(UserDataManager::PLAYER, 1);
    // 7 plus the 3 of crop-01 is 10, exactly the need of level 1, so this one harvest sets off a
    // level-up.
    watch.setExp(UserDataManager::PLAYER, 7);

    Utils::harvestItemProcess("me-prod-1", "me-field-01.1", "crop-01", 5);

    // Five crops still give 3 experience, not 15, and a single entry in flight.
    EXPECT_EQ(watch.gains, std::vector<int>{3}) << "once, not per item";
    EXPECT_EQ(watch.itemsThen, 5);
    EXPECT_EQ(watch.inFlightThen, 1u);
    EXPECT_TRUE(watch.barThen);
    EXPECT_EQ(watch.harvestsThen, 0) << "queued after the experience";
    const std::string batch = actions.batch();
    // The batch text follows the order of queueing, so comparing the two positions shows that the
    // harvest went in before the level-up it caused.
    const size_t harvest = batch.find("\"type\":\"harvest\"");
    const size_t levelUp = batch.find("\"type\":\"level-up\"");
    ASSERT_NE(harvest, std::string::npos) << batch;
    ASSERT_NE(levelUp, std::string::npos) << batch;
    EXPECT_LT(harvest, levelUp);
    EXPECT_TRUE(hasAction(batch, "harvest",
                          {{"production_id", "me-prod-1"},
                           {"world_object_id", "me-field-01.1"},
                           {"item_id", "crop-01"}}));
    EXPECT_EQ(watch.getUserLevel(UserDataManager::PLAYER), 2);
}

// The form without production and object ids has no job to report, and the demo mode reports none.
// Both still pay out: 2 + 2 items, 3 + 3 experience, and one flying entry per harvest.
TEST_F(UtilsProcessesTest, HarvestsWithoutAJobOrInTheDemoModeQueueNoHarvest) {
    Utils::harvestItemProcess("crop-01", 2);
    _debug = true;
    Utils::harvestItemProcess("me-prod-1", "me-field-01.1", "crop-01", 2);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(exp(), 6);
    EXPECT_EQ(storage.getItemsCollecting().size(), 2u);
    EXPECT_EQ(actions.count("harvest"), 0) << actions.batch();
}

TEST_F(UtilsProcessesTest, CurrencyAndGuildChangesRefreshWhatShowsThem) {
    RecordingHud* hud = RecordingHud::create();
    scene->addChild(hud, 5, MainUI::kNodeName);
    // Adding to the storage directly does not refresh the HUD. The 2 refreshes counted below come
    // from the two change processes alone.
    storage.addCoin(100);
    storage.addPremiumCoin(10);
    Utils::changeCoinProcess(-30);
    Utils::changePremiumCoinProcess(4);
    EXPECT_EQ(storage.getCoin(), 70);
    EXPECT_EQ(storage.getPremiumCoin(), 14);
    EXPECT_EQ(hud->refreshes, 2);

    FreshGuild guild;
    guild.getGuildData()->exp = 120;
    // Changes three things: the guild total from 120 to 135, one entry in the collecting list for
    // the icon in flight, and the guild bar, which opens if it is not there.
    Utils::collectGxpProcess(15);
    EXPECT_EQ(guild.getGuildData()->exp, 135);
    EXPECT_EQ(users.getGxpCollecting().size(), 1u);
    EXPECT_NE(scene->getChildByName(GuildExpMenu::kNodeName), nullptr);

    hud->removeFromParent();
    Utils::changeCoinProcess(5);  // no HUD: nothing to refresh, no harm
    EXPECT_EQ(storage.getCoin(), 75);
}

// Freezes do not nest. Two of them share one node, and a single lift removes it, so a caller that
// lifts its own freeze ends everyone else's as well.
TEST_F(UtilsProcessesTest, AFreezeTakesEveryTouchUntilOneLiftEndsAllFreezes) {
    // A full-window listener below stands for the farm.
    int farmTouches = 0;
    auto* farm = eng::Layer::create();
    scene->addChild(farm, 1);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, as a real farm handler would. The counter shows whether the
    // touch got this far.
    listener->onTouchBegan = [&farmTouches](eng::Touch*, eng::Event*) {
        ++farmTouches;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, farm);

    // The second argument asks for the loading icon. The later freeze without it must not take
    // away the icon that the first one showed.
    Utils::freezeGame(false, true);
    Utils::freezeGame(false, false);
    EXPECT_FALSE(_isTouchable);
    auto* freeze = scene->getChildByName<TouchFilter*>(Utils::kFreezeNodeName);
    ASSERT_NE(freeze, nullptr);
    EXPECT_TRUE(freeze->getIsUsedForFreeze());
    // The local order places the node above its siblings; the global order is checked too, as it
    // outranks the local one both for drawing and for touches.
    EXPECT_EQ(freeze->getLocalZOrder(), Utils::kFreezeZOrder);
    EXPECT_EQ(freeze->getGlobalZOrder(), static_cast<float>(Utils::kFreezeZOrder));
    // Counted by hand, because a lookup by name would return one node even if two had been added.
    size_t freezeNodes = 0;
    for (eng::Node* child : scene->getChildren()) {
        freezeNodes += child->getName() == Utils::kFreezeNodeName ? 1 : 0;
    }
    EXPECT_EQ(freezeNodes, 1u);
    EXPECT_NE(scene->getChildByName(UIAction::kLoadingName), nullptr);
    tap(eng::Vec2(640, 360));
    EXPECT_EQ(farmTouches, 0);

    Utils::freezeGame(true, false);
    EXPECT_TRUE(_isTouchable);
    EXPECT_EQ(scene->getChildByName(Utils::kFreezeNodeName), nullptr);
    EXPECT_EQ(scene->getChildByName(UIAction::kLoadingName), nullptr)
        << "the icon goes whatever the second argument says";
    frames(1);
    tap(eng::Vec2(640, 360));
    EXPECT_EQ(farmTouches, 1);
}

// The moving object is recorded by name and looked up on the map root. Unless that name is the
// kept one, its flag is cleared, quitMovingMode runs once and the record is reset.
TEST_F(UtilsProcessesTest, LeavingTheMovingModeSparesOnlyTheKeptObject) {
    const struct {
        const char* what;
        const char* keep;  // null: the form without a kept name
        bool stillMoving;
    } cases[] = {
        {"no kept name", nullptr, false},
        {"another object kept", "me-decoration-001.2", false},
        {"the moving object itself kept", "me-decoration-001.1", true},
    };
    WorldObjectManager* world = WorldObjectManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MovableObject* moving = MovableObject::create("me-decoration-001.1");
        mapRoot->addChild(moving);
        // The record and the node name must match, otherwise the object is not found and nothing
        // ends.
        world->setCurMovingObj(moving->getName());
        scene->addChild(eng::Node::create(), _onClickMenuZOrder, "LongPressMenu");

        // The null only selects the overload; it must not be passed on, because a std::string
        // cannot be built from a null pointer.
        if (c.keep) {
            Utils::quitCurMovingObject(c.keep);
        } else {
            Utils::quitCurMovingObject();
        }
        EXPECT_EQ(moving->getIsMoved(), c.stillMoving);
        EXPECT_EQ(moving->quits, c.stillMoving ? 0 : 1);
        EXPECT_EQ(world->getCurMovingObj(),
                  c.stillMoving ? moving->getName() : WorldObjectManager::kNoMovingObject);
        EXPECT_EQ(scene->getChildByName("LongPressMenu"), nullptr) << "closed in every case";
        // The next row uses the same name, so the old object has to leave the map root or the
        // lookup could find it first.
        moving->removeFromParent();
    }

    // A name that is not on the map root leaves the record as it is.
    world->setCurMovingObj("me-gone.1");
    Utils::quitCurMovingObject();
    EXPECT_EQ(world->getCurMovingObj(), "me-gone.1");
}

// The search goes through the world list in order, passes over objects that are neither field nor
// machine and stops at the first match. Here the decoration is skipped, the machine is cleared and
// the field behind it keeps its highlight.
TEST_F(UtilsProcessesTest, ClosingTheMenusClearsTheHighlightOfTheFirstFieldOrMachineOnly) {
    Machine* machine = Machine::create();
    FarmSlot* field = FarmSlot::create();
    machine->setHighlight(true);
    field->setHighlight(true);
    auto& objects = WorldObjectManager::getInstance()->getWorldObjectList();
    objects.pushBack(MovableObject::create("me-decoration-001.1"));
    objects.pushBack(machine);
    objects.pushBack(field);

    Utils::removeAllMenu("");
    EXPECT_FALSE(machine->getIsHighlight());
    EXPECT_TRUE(field->getIsHighlight());
}

// Is a GameScene by type, which is what a visit needs, but only notes the user id instead of
// loading a world.
class RecordingGameScene : public GameScene {
public:
    static RecordingGameScene* create() { return eng::createAutoreleased<RecordingGameScene>(); }
    void loadOtherWorld(const std::string& userId) override { visits.push_back(userId); }
    std::vector<std::string> visits;
};

TEST_F(UtilsProcessesTest, VisitsStartOnlyFromTheGameScene) {
    Utils::loadOtherWorld("friend-1");  // the fixture's plain scene: nothing happens

    RecordingGameScene* game = RecordingGameScene::create();
    // The test holds its own reference, so the pointer stays valid for the checks whatever the
    // director does with the scene.
    game->retain();
    director()->replaceScene(game);
    // The new scene takes over on the next frame, so without this step the visit would still meet
    // the plain scene.
    frames(1);
    Utils::loadOtherWorld("friend-1");
    EXPECT_EQ(game->visits, std::vector<std::string>{"friend-1"});
    game->release();
}

}  // namespace
}  // namespace farmtest
