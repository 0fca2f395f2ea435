/*
 * Drives the loading scene frame by frame until it reaches the game scene or stops under an error
 * popup. startLoading stores the story flag, puts the scene up and keeps its loading screen in a
 * member that the tests poll while frames run. Setting _debug sends loading down the demo path,
 * which makes no server request; a test that leaves it alone goes through the connect manager.
 * Captured logs show how often the farm was built or refused, which the scene's nodes alone would
 * not tell.
 */
#include <gtest/gtest.h>

#include "engine/resources/user_default.h"
#include "engine/ui/image_view.h"
#include "game/app/demo_data_loader.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_scene.h"
#include "game/app/loading_screen.h"
#include "game/app/loading_screen_connect_server_callback.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_server_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/app/app_scene_fixture.h"

namespace farmtest {
namespace {

class LoadingSceneTest : public AppSceneTest {
protected:
    // Starts a loading scene as the game does and runs its first frame.
    void startLoading(bool storyRead) {
        // Stored before the scene is created, so the choice between story and plain screen rests
        // on this value and not on one left by an earlier run.
        eng::UserDefault::getInstance()->setBoolForKey("ReadStory", storyRead);
        director()->replaceScene(LoadingScene::create());
        frame();
        screen = shown<LoadingScreen>(LoadingScene::kLoadingScreenName);
        // ASSERT_NE only compiles in a function returning void, so the screen is handed over
        // through the member instead of a return value.
        ASSERT_NE(screen, nullptr);
        // Kept past its removal, so the test can still read its flags.
        screen->retain();
    }
    void TearDown() override {
        // Gives back the reference taken in startLoading. The pointer is null in tests that start
        // no scene and in the one that drops its reference early.
        if (screen) screen->release();
        AppSceneTest::TearDown();
    }
    static bool inGameScene() {
        return dynamic_cast<GameScene*>(director()->getRunningScene()) != nullptr;
    }
    static int playerLevel() {
        return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    }

    // An owning reference while not null: whoever releases it must overwrite or clear it, or
    // TearDown releases it again.
    LoadingScreen* screen = nullptr;
};

TEST(LoadingScreenProgressTest, TheFillFollowsTheFinishedAssetsAndNeverOverflows) {
    struct Case {
        int completed;
        int total;
        float part;
    };
    // 211 of 212 must stay just below full, 300 of 212 is held at 1, and 0 of 0 counts as full
    // instead of dividing by zero.
    const Case cases[] = {{0, 212, 0.0f},   {106, 212, 0.5f}, {211, 212, 211.0f / 212.0f},
                          {212, 212, 1.0f}, {300, 212, 1.0f}, {0, 0, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LoadingScreen::progressOf(c.completed, c.total), c.part)
            << c.completed << " of " << c.total;
    }
}

TEST_F(LoadingSceneTest, LaterRunsShowTheScreenAtOnceAndTheDemoReachesTheGameScene) {
    _debug = true;
    startLoading(true);

    EXPECT_EQ(shown(LoadingScene::kStoryName), nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->getLocalZOrder(), _onClickMenuZOrder);
    ASSERT_TRUE(framesUntil(inGameScene));

    // The screen polls over many frames, so the count is checked to be exactly one and not just
    // present.
    EXPECT_EQ(logs.count("Create game object"), 1u);
    EXPECT_EQ(playerLevel(), 100);
    EXPECT_EQ(UserDataManager::getInstance()->getLevelUpExp(UserDataManager::PLAYER), 0)
        << "beyond the level table there is no next level to read";
    EXPECT_TRUE(network->requests().empty()) << "the demo never starts the server link";
}

TEST_F(LoadingSceneTest, OnTheFirstRunTheFarmIsBuiltOnlyOnceTheStoryHasEnded) {
    _debug = true;
    startLoading(false);
    auto* story = shown<IntroStoryLayer>(LoadingScene::kStoryName);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getLocalZOrder(), _onClickMenuZOrder + 1);
    EXPECT_FALSE(screen->isVisible());

    // Assets and data both finish under the playing story, which leaves the story's end as the one
    // thing the farm still waits for.
    ASSERT_TRUE(
        framesUntil([&] { return screen->getIsAssetComplete() && screen->getIsDataComplete(); }));
    auto* fill = screen->getChildByName("screen_size")
                     ->getChildByName("xp_bar")
                     ->getChildByName<eng::ui::ImageView*>("xp_progress");
    EXPECT_FLOAT_EQ(fill->getContentSize().width, 750.0f) << "full at 212 of 212";
    // Two seconds with everything else ready give a build that ignores the story time to show up
    // in the log.
    seconds(2.0f);
    EXPECT_FALSE(logs.contains("Create game object")) << "the story still plays";

    // Through the story, one touch a step.
    while (shown(LoadingScene::kStoryName)) {
        EXPECT_FALSE(logs.contains("Create game object"));
        // Read before the tap, so the wait can see the step change. The wait asks first whether
        // the story is still shown, because once it is removed the story pointer must not be used.
        const int step = story->getStep();
        tap({640, 360});
        ASSERT_TRUE(framesUntil(
            [&] { return !shown(LoadingScene::kStoryName) || story->getStep() != step; }, 120));
    }
    // The fallback is false, so true can only come from a stored value: startLoading wrote false,
    // and the story's end replaced it.
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("ReadStory", false));
    EXPECT_TRUE(screen->getIsStoryComplete());
    EXPECT_TRUE(framesUntil(inGameScene, 1));
    EXPECT_EQ(logs.count("Create game object"), 1u);
}

TEST_F(LoadingSceneTest, AConnectFailureOpensTheErrorPopupWhileTheScreenKeepsPolling) {
    startLoading(true);
    EXPECT_EQ(ConnectServerManager::getInstance()->getConnectServerCallback(),
              LoadingScreenConnectServerCallback::getInstance());

    ASSERT_TRUE(framesUntil([] { return ErrorPopup::findOpen() != nullptr; }));
    EXPECT_FALSE(network->requests().empty());
    EXPECT_TRUE(logs.contains("networkErrorCallback code"));
    EXPECT_EQ(shown(LoadingScene::kLoadingScreenName), screen);
    EXPECT_FALSE(screen->getIsDataComplete());
}

// A resource package whose farm map is broken: the loading screen stops
// under the error popup instead of opening a game scene without a farm.
TEST_F(LoadingSceneTest, AFarmThatCannotBeBuiltOpensTheErrorPopupInsteadOfTheGame) {
    struct Case {
        const char* name;
        const char* layout;
        const char* log;
    };
    // Each layout fails one stage later: the first is JSON cut off inside a key, the second parses
    // but has no map under its root, and the third has a map whose single layer is Tile Layer 2.
    const Case cases[] = {
        {"corrupt layout", R"({"version": 1, "root": {"name": "big_map_root", "chil)",
         "could not be loaded"},
        {"no tile map", R"({"version": 1, "root": {"name": "big_map_root"}})", "map is null"},
        {"no ground layer",
         R"({"version": 1, "root": {"name": "big_map_root", "children": [
              {"kind": "TileMap", "name": "big_map", "file": "mapInfo/big_map/no_ground.json"}]}})",
         "map has no layer Tile Layer 1"},
    };
    root.write("mapInfo/big_map/no_ground.json", R"({
      "orientation": "staggered", "staggerAxis": "y", "staggerIndex": "odd",
      "width": 2, "height": 2, "tileWidth": 192, "tileHeight": 96, "tilesets": [],
      "layers": [{"name": "Tile Layer 2", "width": 2, "height": 2, "gids": [0, 0, 0, 0]}]})");
    _debug = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.write(WorldObjectManager::kMapFile, c.layout);
        logs.clear();
        // startLoading overwrites the member with a newly retained screen, so the previous case's
        // reference has to go first. On the first pass there is none.
        if (screen) screen->release();
        startLoading(true);

        ASSERT_TRUE(framesUntil([] { return ErrorPopup::findOpen() != nullptr; }));
        EXPECT_TRUE(logs.contains(c.log));
        EXPECT_TRUE(logs.contains("LoadingScreen: the farm could not be built"));
        // A second of further frames would let a repeated build raise the log count above 1.
        seconds(1.0f);
        EXPECT_FALSE(inGameScene());
        EXPECT_EQ(shown(LoadingScene::kLoadingScreenName), screen);
        EXPECT_FALSE(screen->getIsWorldObjectComplete());
        EXPECT_EQ(WorldObjectManager::getInstance()->getMapRoot(), nullptr);
        EXPECT_EQ(logs.count("LoadingScreen: the farm could not be built"), 1u)
            << "the build is not tried again under the popup";
    }
}

TEST_F(LoadingSceneTest, TheCallbackOutlivesItsLoadingScreen) {
    startLoading(true);
    ConnectServerCallback* callback =
        ConnectServerManager::getInstance()->getConnectServerCallback();
    ASSERT_NE(callback, nullptr);
    director()->replaceScene(eng::Scene::create());
    screen->release();
    // Cleared so that TearDown does not release the same screen twice. With the scene replaced and
    // this reference gone, the callback has to work without the screen.
    screen = nullptr;
    frames(2);
    // A visit that fails long after loading still reports through it.
    callback->networkErrorCallback(3);
    EXPECT_NE(ErrorPopup::findOpen(), nullptr);
}

TEST_F(LoadingSceneTest, BrokenDemoFilesAreLoggedAndLoadingGoesOn) {
    // One file is empty and the other stops in the middle of an object, so both ways of failing
    // are met in one load.
    root.write("staticData.txt", "");
    root.write("userData.txt", "{\"data\": {\"user\": ");
    _debug = true;
    loadDemoData();
    EXPECT_TRUE(logs.contains("StaticDataFile is empty"));
    EXPECT_TRUE(logs.contains("userData file parsing error!"));
    // A complete demo run ends at level 100, as the later-runs test expects; the cut-off user file
    // leaves the player at 14.
    EXPECT_EQ(playerLevel(), 14);
    EXPECT_EQ(UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER), 25);
}

}  // namespace
}  // namespace farmtest
