#include <gtest/gtest.h>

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
#include "game/data/static/game_globals.h"
#include "game/services/track_event_manager.h"
#include "game/ui/hud/main_ui.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"

namespace {

using Journal = std::vector<std::string>;

// Writes each call to the managers as a line.
class RecordingManagers : public GameSceneManagers {
public:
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
    RecordingTracker() { replaceInstance(this); }
    ~RecordingTracker() override { replaceInstance(nullptr); }
    void setUserId(const std::string&) override { journal.push_back("user id"); }
    void setBasicProperty(int, const std::string& abText, int, int guildSize, int, int, int, int,
                          int, int, const std::string&) override {
        journal.push_back("basic property '" + abText + "' " + std::to_string(guildSize));
    }
    void trackLoginEvent() override { journal.push_back("login"); }

    Journal journal;
};

const Journal kFrame = {"adverts",        "mqtt",         "send actions",
                        "server actions", "truck orders", "requests"};
const Journal kSavePoint = {"push and send", "helper list", "tutorial progress", "guild data"};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _padPhone = "phone";
        _debug = false;
        _isTouchable = false;
    }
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
        EXPECT_EQ(scene->getChildren().size(), 3u);
        EXPECT_EQ(scene->getOtherWorldTouchFilterZ(), 2);
        EXPECT_EQ(scene->getOtherWorldLayerZ(), 3);
        auto* handler =
            scene->getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName);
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
    EXPECT_EQ(managers.journal, Journal{"action queues"});
    frame();  // the scene enters
    EXPECT_EQ(since(1), Journal{"enable mqtt, touchable off"});
    EXPECT_TRUE(_isTouchable);

    frame();
    Journal second = {"tutorials, touchable on"};
    second.insert(second.end(), kFrame.begin(), kFrame.end());
    EXPECT_EQ(since(2), second);

    const size_t before = managers.journal.size();
    frame();
    EXPECT_EQ(since(before), kFrame);
}

TEST_F(GameSceneTest, TheOfflineDemoModeRunsNoManagers) {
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
    last.insert(last.end(), kSavePoint.begin(), kSavePoint.end());
    EXPECT_EQ(since(before), last);
}

TEST_F(GameSceneTest, TheBackKeyOpensTheExitMenu) {
    // The exit menu is loaded from its packaged layout.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    const std::vector<std::string> oldPaths = files->getSearchPaths();
    files->setResourceRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/");
    files->setSearchPaths({"res"});
    struct Restore {
        eng::FileUtils* files;
        std::string root;
        std::vector<std::string> paths;
        ~Restore() {
            files->setResourceRoot(root);
            files->setSearchPaths(paths);
        }
    } restore{files, oldRoot, oldPaths};

    GameScene* scene = GameScene::create();
    director()->runWithScene(scene);
    frame();
    director()->getEventDispatcher()->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_NE(scene->getChildByName(ExitMenu::kNodeName), nullptr);
}

}  // namespace
