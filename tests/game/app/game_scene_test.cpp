/*
 * Runs the game scene frame by frame with its managers and event tracker replaced by recorders, so
 * that the order of calls can be compared as lists of text. RecordingManagers and RecordingTracker
 * install themselves as the shared instances for the length of a test, and the scene's calls end
 * up in their journals. The last two tests read real files instead, through ResourceRootSandbox:
 * the packaged exit menu and a small farm map. Several tests depend on when things happen:
 * creation, first frame, second frame and scene switch each leave different lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/exit_menu.h"
#include "game/app/game_scene.h"
#include "game/app/game_scene_managers.h"
#include "game/app/other_world_layer.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/services/track_event_manager.h"
#include "game/ui/hud/main_ui.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"
#include "game/world/staggered_map.h"
#include "game/world/world_object_manager.h"

namespace {

using Journal = std::vector<std::string>;

// Writes each call to the managers as a line.
class RecordingManagers : public GameSceneManagers {
public:
    // Takes the place of the shared instance for as long as this object lives. It has to exist
    // before a scene is created, since creation already calls prepareActionQueues.
    RecordingManagers() { replaceInstance(this); }
    ~RecordingManagers() override { replaceInstance(nullptr); }
    void updateAdvertisements(float) override { journal.push_back("adverts"); }
    void updateMQTT(float) override { journal.push_back("mqtt"); }
    void updateSendActions(float) override { journal.push_back("send actions"); }
    void updateServerActions(float) override { journal.push_back("server actions"); }
    void updateTruckOrders(float) override { journal.push_back("truck orders"); }
    void updateRequests(float) override { journal.push_back("requests"); }
    void prepareActionQueues() override { journal.push_back("action queues"); }
    void enableMQTT() override {
        // Keeps the touch flag as it was at the moment of the call, which is how the tests see
        // whether touch was switched on before or after it.
        journal.push_back(std::string("enable mqtt, touchable ") + (_isTouchable ? "on" : "off"));
    }
    void startTutorials() override {
        journal.push_back(std::string("tutorials, touchable ") + (_isTouchable ? "on" : "off"));
    }
    void pushAndSendActions() override { journal.push_back("push and send"); }
    void writeHelperList() override { journal.push_back("helper list"); }
    void writeTutorialProgress() override { journal.push_back("tutorial progress"); }
    void writeGuildData() override { journal.push_back("guild data"); }

    Journal journal;
};

class RecordingTracker : public TrackEventManager {
public:
    // Installed in the same way as the managers, so the tracking done during scene creation lands
    // in this journal.
    RecordingTracker() { replaceInstance(this); }
    ~RecordingTracker() override { replaceInstance(nullptr); }
    void setUserId(const std::string&) override { journal.push_back("user id"); }
    void setBasicProperty(int, const std::string& abText, int, int guildSize, int, int, int, int,
                          int, int, const std::string&) override {
        // Of the many arguments, the test text and the guild size are kept; the others are
        // dropped, so a change in them goes unnoticed here.
        journal.push_back("basic property '" + abText + "' " + std::to_string(guildSize));
    }
    void trackLoginEvent() override { journal.push_back("login"); }

    Journal journal;
};

// Points the resource lookups at a folder of the source tree for one test.
class ResourceRootSandbox {
public:
    // The old root and paths are copied in the initialiser list, before the body overwrites them.
    // The destructor puts them back even when a failed ASSERT leaves the test early.
    ResourceRootSandbox(const std::string& folder, const std::vector<std::string>& searchPaths)
        : _root(files()->getResourceRoot()), _paths(files()->getSearchPaths()) {
        files()->setResourceRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/" + folder);
        files()->setSearchPaths(searchPaths);
    }
    ~ResourceRootSandbox() {
        files()->setResourceRoot(_root);
        files()->setSearchPaths(_paths);
    }

private:
    static eng::FileUtils* files() { return eng::FileUtils::getInstance(); }
    std::string _root;
    std::vector<std::string> _paths;
};

// The manager steps of one running frame, in the order they must come. Adding or moving a step in
// the scene means changing this list.
const Journal kFrame = {"adverts",        "mqtt",         "send actions",
                        "server actions", "truck orders", "requests"};
// The calls of one save, also in order: the actions are sent before the three writes.
const Journal kSavePoint = {"push and send", "helper list", "tutorial progress", "guild data"};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _padPhone = "phone";
        _debug = false;
        _isTouchable = false;
    }
    // Resetting the director here, while the two recorders are still alive as members, means that
    // calls made as the scene goes away still reach them. The globals then return to the values
    // other tests start from.
    void TearDown() override {
        director()->getEventDispatcher()->removeAllEventListeners();
        director()->reset();
        _padPhone = "pad";
        _debug = false;
        _isTouchable = false;
        _productionUIScaleFactor = 0.8f;
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f); }

    // The journal's lines from `from` on.
    Journal since(size_t from) const {
        // Copies the tail of the journal; `from` must not be beyond its end.
        return Journal(managers.journal.begin() + static_cast<long>(from), managers.journal.end());
    }

    RecordingManagers managers;
    RecordingTracker tracker;
};

TEST_F(GameSceneTest, StacksItsLayersAndWiresTheHandlerToTheGameplayLayer) {
    struct Case {
        const char* padPhone;
        float menuScale;
    };
    for (const Case& c : {Case{"phone", 0.8f}, Case{"pad", 0.78f}}) {
        SCOPED_TRACE(c.padPhone);
        _padPhone = c.padPhone;
        // The tracker lives through both cases, so the first case's lines must go before the
        // second is compared.
        tracker.journal.clear();
        GameScene* scene = GameScene::create();
        ASSERT_NE(scene, nullptr);
        const std::pair<const char*, int> layers[] = {{GameplayLayer::kNodeName, 1},
                                                      {GameplayTouchHandler::kNodeName, 4},
                                                      {MainUI::kNodeName, 5}};
        for (const auto& [name, z] : layers) {
            ASSERT_NE(scene->getChildByName(name), nullptr) << name;
            EXPECT_EQ(scene->getChildByName(name)->getLocalZOrder(), z) << name;
        }
        // Three children although the z orders run up to 5: 2 and 3 are left free for the touch
        // filter and layer of another player's world, which are not there at the start.
        EXPECT_EQ(scene->getChildren().size(), 3u);
        EXPECT_EQ(scene->getOtherWorldTouchFilterZ(), 2);
        EXPECT_EQ(scene->getOtherWorldLayerZ(), 3);
        auto* handler =
            scene->getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName);
        // The handler must point at this scene's own gameplay layer.
        EXPECT_EQ(handler->getGameplayLayer(), scene->getChildByName(GameplayLayer::kNodeName));
        EXPECT_FLOAT_EQ(_productionUIScaleFactor, c.menuScale);
        EXPECT_EQ(scene->getChangeWorldLoadingScreenName(), "ChangeWorldLoadingScreen");
        EXPECT_EQ(scene->getChangeWorldLoadingScreenPath(),
                  std::string("UI/") + c.padPhone + "/loading_page_changeworld.csb");
        EXPECT_EQ(tracker.journal, (Journal{"user id", "basic property '' 0", "login"}));
    }
}

TEST_F(GameSceneTest, TutorialsStartOneFrameAfterTheEntryAndTheManagersRunInOrder) {
    director()->runWithScene(GameScene::create());
    // Written during creation, before a single frame has run.
    EXPECT_EQ(managers.journal, Journal{"action queues"});
    frame();  // the scene enters
    EXPECT_EQ(since(1), Journal{"enable mqtt, touchable off"});
    EXPECT_TRUE(_isTouchable);

    frame();
    // The tutorials come ahead of that frame's six updates and find touch already on. From the
    // third frame on, the updates stand alone.
    Journal second = {"tutorials, touchable on"};
    second.insert(second.end(), kFrame.begin(), kFrame.end());
    EXPECT_EQ(since(2), second);

    const size_t before = managers.journal.size();
    frame();
    EXPECT_EQ(since(before), kFrame);
}

TEST_F(GameSceneTest, TheOfflineDemoModeRunsNoManagers) {
    // Set before the scene is created, because creation reads it too: the action queue line is
    // missing from the expected journal as well as the updates. The entry steps still run.
    _debug = true;
    director()->runWithScene(GameScene::create());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(managers.journal, (Journal{"enable mqtt, touchable off", "tutorials, touchable on"}));
}

TEST_F(GameSceneTest, ReplacingTheSceneSavesOnceThroughThePlayersLayer) {
    GameScene* scene = GameScene::create();
    director()->runWithScene(scene);
    frame();
    // A visit in progress: its layer has no save point of its own.
    scene->addChild(OtherWorldLayer::create(), scene->getOtherWorldLayerZ(),
                    OtherWorldLayer::kNodeName);
    frame();
    const size_t before = managers.journal.size();
    director()->replaceScene(eng::Scene::create());
    frame();
    // The switch comes after the frame's manager steps.
    Journal last = kFrame;
    // Ten lines in total: six updates from the old scene's last frame, then the four lines of one
    // save.
    last.insert(last.end(), kSavePoint.begin(), kSavePoint.end());
    EXPECT_EQ(since(before), last);
}

TEST_F(GameSceneTest, TheBackKeyOpensTheExitMenu) {
    // The exit menu is loaded from its packaged layout.
    const ResourceRootSandbox packaged("", {"res"});

    GameScene* scene = GameScene::create();
    director()->runWithScene(scene);
    frame();
    // Sent straight to the dispatcher, so the menu is expected at once, without another frame.
    director()->getEventDispatcher()->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_NE(scene->getChildByName(ExitMenu::kNodeName), nullptr);
}

// The farm is built as the scene is made, on the map the loading screen
// loaded and from the records the server link filled by then: the map of
// the world building tests, every tile free, with an obstacle at (5, 10).
TEST_F(GameSceneTest, ItsEntryBuildsThePlayersFarmOnTheLoadedMapFromTheFilledRecords) {
    const ResourceRootSandbox fixtureMap("tests/game/world/fixtures/farm_map", {});
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // Empties the shared world manager when the test ends, also after a failed ASSERT, so later
    // tests do not find this farm. Being declared after fixtureMap, it is destroyed first, while
    // the fixture folder is still in use.
    struct ForgetFarm {
        WorldObjectManager* world;
        ~ForgetFarm() {
            world->getWorldObjectList().clear();
            world->setMapRoot(nullptr);
            world->setMap(nullptr);
            world->setMapLayer(nullptr);
            world->setWorldMapManager(0, 0);
            world->cleanWorldObjectData();
            world->setDestructionList({});
            world->setIsWorldReady(false);
        }
    } forget{world};
    eng::Node* farmMap = world->loadFarmMap();
    ASSERT_NE(farmMap, nullptr);

    // Filled after the map is loaded: loading it builds nothing.
    world->cleanWorldObjectData();
    auto barn = std::make_unique<StorageBuildingData>();
    barn->world_object_id = "u1-storage-a.1";
    barn->world_object_model_id = "storage-a";
    barn->x = 31;
    barn->y = 61;
    world->addWorldObjectData(std::move(barn));
    // This record is given no tile, unlike the barn. It is therefore expected in the store count
    // and not on the map.
    auto stored = std::make_unique<DecorationData>();
    stored->world_object_id = "u1-decoration-005.1";
    stored->world_object_model_id = "decoration-005";
    world->addWorldObjectData(std::move(stored));
    // The entry joins the obstacle's name and its tile, (5, 10), which is also the name its node
    // would carry on the map. Being listed, it has to be missing after the build.
    world->setDestructionList({"obstacle-01-a.5,10"});
    // Loading hands the map back without making it the current one; creating the scene does that.
    EXPECT_NE(world->getMapRoot(), farmMap);

    GameScene* scene = GameScene::create(farmMap);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(world->getMapRoot(), farmMap);
    EXPECT_TRUE(world->getIsWorldReady());
    auto* placed = farmMap->getChildByName<GameObject*>("u1-storage-a.1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getMapTileCoord(), eng::Vec2(31, 61));
    // The barn has to be found from both sides: the object knows its tile, and the tile's cell
    // points back at the same object.
    EXPECT_EQ(world->getWorldMapManager()->getStaggeredMap()->getCell(31, 61)->getGameObject(),
              placed);
    EXPECT_EQ(world->getNumOfDecorationInStore("decoration-005"), 1);
    EXPECT_EQ(farmMap->getChildByName("obstacle-01-a.5,10"), nullptr);
    // The rest of the loaded map has to survive the build, so a node with no record behind it is
    // looked up as well.
    EXPECT_NE(farmMap->getChildByName("home"), nullptr);
    // The player's layer shows the farm just built.
    EXPECT_EQ(scene->getChildByName(GameplayLayer::kNodeName)
                  ->getChildByName(GameplayLayer::kMapNodeName),
              farmMap);

    // A map without its tile map makes no scene and leaves the farm built.
    EXPECT_EQ(GameScene::create(eng::Node::create()), nullptr);
    EXPECT_EQ(world->getMapRoot(), farmMap);
}

}  // namespace
