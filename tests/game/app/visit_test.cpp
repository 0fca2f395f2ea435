/*
 * Takes the player from the home farm to another farm and back inside a running GameScene.
 * loadOtherWorld opens a loading screen, changeToOtherWorld puts the visited farm's layer and a
 * touch filter over the hidden home farm, and changeToPlayerWorld removes them behind a second,
 * timed screen. With _debug set a visit completes in its first frame; otherwise it waits for a
 * server that does not answer, and arrive completes it by hand. The world and market managers are
 * singletons that outlast a scene, so the loops go home after each case and TearDown resets what a
 * stopped test may leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "game/app/change_world_loading_screen.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/app/go_back_loading_screen.h"
#include "game/app/loading_screen_connect_server_callback.h"
#include "game/app/other_world_layer.h"
#include "game/app/touch_filter.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_server_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/net/mqtt_topics.h"
#include "game/objects/newspaper_stand.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/truck_order_board.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/ui/trade/truck_order_menu.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"
#include "game/world/world_object_manager.h"
#include "rapidjson/document.h"
#include "tests/game/app/app_scene_fixture.h"
#include "tests/game/data/orders_fixture.h"

namespace farmtest {
namespace {

// What the visited farm's roadside shop logs when it is asked to open.
constexpr char kShopOpened[] = "roadsideShop callOnClickMenu";

class VisitTest : public AppSceneTest {
protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        // A borrowed pointer: the director keeps the scene once it is put up, so it is used only
        // while that scene is the current one.
        game = GameScene::create();
        director()->replaceScene(game);
        frame();
    }
    void TearDown() override {
        // Subscriptions belong to the manager singleton and not to the scene. A test that stops in
        // the middle of a visit would otherwise leave its market in the next test's list.
        for (const char* id : {"friend-a", "friend-b"}) {
            MQTTManager::getInstance()->unSubscrideMarketTopic(std::string(id) + "-market-1");
        }
        // The visited map root and the world type also live in a singleton, so both go back to the
        // state of being at home.
        world()->setOtherWorldMapRoot(nullptr);
        world()->setCurWorldUserType(WorldObjectManager::SELF);
        AppSceneTest::TearDown();
    }
    static WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
    static bool inputOn() { return director()->getEventDispatcher()->isEnabled(); }
    // The visited user's record, as that user's bundle would leave it.
    static void visitedUserIs(UserDataManager::DataOwner owner, const std::string& userId) {
        rapidjson::Document user;
        // The id is pasted in without escaping, so it must hold no quote or backslash. For
        // friend-a the text is {"user_id":"friend-a"}.
        user.Parse(("{\"user_id\":\"" + userId + "\"}").c_str());
        UserDataManager::getInstance()->setUserData(user, owner);
    }
    // The friends' markets whose updates are subscribed now.
    static std::vector<std::string> friendMarkets() {
        // Follows the order of the subscriptions, and a market subscribed twice is listed twice,
        // so comparing with a single id also proves that there is no duplicate.
        std::vector<std::string> markets;
        for (const SubscrideInfo& info : MQTTManager::getInstance()->getSubscriptions()) {
            for (const char* id : {"friend-a", "friend-b"}) {
                if (info.topic == MQTTTopics::marketUpdate(std::string(id) + "-market-1")) {
                    markets.push_back(id);
                }
            }
        }
        return markets;
    }
    // The visit the change-world screen would show once the world is in.
    void arrive(UserDataManager::DataOwner owner, const std::string& userId) {
        // The screen is removed first because its own fetch never ends here. The record is set
        // before the switch, as it would be when the user's data has come in.
        game->removeChildByName(ChangeWorldLoadingScreen::kClassName, true);
        visitedUserIs(owner, userId);
        game->changeToOtherWorld();
    }
    // The layer that the touch handler works on at present. It has to change along with the world,
    // or taps would go on acting on the hidden home farm.
    GameplayLayer* handlersLayer() const {
        return game->getChildByName<GameplayTouchHandler*>(GameplayTouchHandler::kNodeName)
            ->getGameplayLayer();
    }

    // The middle of the visited farm's object of that name, in the window.
    static eng::Vec2 middleOfVisited(const char* name) {
        eng::Node* object = world()->getOtherWorldMapRoot()->getChildByName(name);
        if (!object) {
            // ADD_FAILURE records the failure without returning, so it can be used in a function
            // with a result, where ASSERT cannot. The caller then gets the origin.
            ADD_FAILURE() << "no " << name << " on the visited farm";
            return eng::Vec2();
        }
        const eng::Size& size = object->getContentSize();
        // Half the content size is the middle in the object's own coordinates: a size of 100 by 60
        // gives (50, 30), which is then converted to the world position that tap needs.
        return object->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }

    GameScene* game = nullptr;
    // Cases name the active tutorial in running, and messages collects what tutorials were told as
    // pairs of tutorial and event.
    RecordingTutorials tutorials;
};

TEST_F(VisitTest, AnOfflineVisitIsShownAtOnceWithTheShopOpenOrTheTutorialTold) {
    struct Case {
        const char* userId;
        const char* runningTutorial;
        int worldType;
        // Telling the tutorial and opening the shop exclude each other: when this is true the shop
        // must stay shut, and when it is false the shop is asked exactly once.
        bool tutorialTold;
    };
    const Case cases[] = {
        {"friend-a", "", WorldObjectManager::FRIEND, false},
        {"npc_randy", "", WorldObjectManager::NPC, false},
        {"npc_randy", "visit_otherworld_tutorial", WorldObjectManager::NPC, true},
        // The built-in friend is its id alone: another id with "npc" in it
        // is a player's farm, and the tutorial does not wait for it.
        {"npc_other", "visit_otherworld_tutorial", WorldObjectManager::FRIEND, false},
    };
    _debug = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId + std::string(" ") + c.runningTutorial);
        tutorials.running = c.runningTutorial;
        tutorials.messages.clear();
        // The log is not cleared between cases, so the check below compares the growth since this
        // point and not the total.
        const size_t shopOpenedBefore = logs.count(kShopOpened);
        visitedUserIs(UserDataManager::NPC, c.userId);

        game->loadOtherWorld(c.userId);
        // Looked up before any frame runs, since the first frame already removes the screen; after
        // that the pointer is not used again. The world type is set by loadOtherWorld itself, so
        // it too can be checked at once.
        auto* screen = shown<ChangeWorldLoadingScreen>(ChangeWorldLoadingScreen::kClassName);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getLocalZOrder(), _onClickMenuZOrder);
        EXPECT_EQ(screen->getUserID(), c.userId);
        EXPECT_EQ(world()->getCurWorldUserType(), c.worldType);
        frame();
        // Built and shown in the first frame, the bar far from full.
        EXPECT_EQ(shown(ChangeWorldLoadingScreen::kClassName), nullptr);
        EXPECT_TRUE(inputOn());

        eng::Node* filter = game->getChildByName("TouchFilter");
        auto* visited = game->getChildByName<OtherWorldLayer*>(OtherWorldLayer::kNodeName);
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(visited, nullptr);
        EXPECT_NE(dynamic_cast<TouchFilter*>(filter), nullptr);
        // The filter sits at 2 and the visited farm at 3, so the farm's own objects get a touch
        // first and the filter takes what they leave.
        EXPECT_EQ(filter->getLocalZOrder(), 2);
        EXPECT_EQ(visited->getLocalZOrder(), 3);
        ASSERT_NE(world()->getOtherWorldMapRoot(), nullptr);
        EXPECT_EQ(world()->getOtherWorldMapRoot()->getParent(), visited);
        EXPECT_EQ(handlersLayer(), visited);
        // The home farm stays in the scene and is only hidden, so going back needs no rebuild,
        // just showing it again.
        EXPECT_FALSE(game->getChildByName(GameplayLayer::kNodeName)->isVisible());
        using Messages = std::vector<std::pair<std::string, std::string>>;
        const Messages told = {{"visit_otherworld_tutorial", "changeworld"}};
        EXPECT_EQ(tutorials.messages, c.tutorialTold ? told : Messages{});
        EXPECT_EQ(logs.count(kShopOpened) - shopOpenedBefore, c.tutorialTold ? 0u : 1u);

        // Home again for the next case; the tutorial hears of that too.
        tutorials.messages.clear();
        game->changeToPlayerWorld();
        EXPECT_EQ(tutorials.messages.size(), c.tutorialTold ? 1u : 0u);
        EXPECT_EQ(game->getChildByName(OtherWorldLayer::kNodeName), nullptr);
        EXPECT_EQ(game->getChildByName("TouchFilter"), nullptr);
        EXPECT_EQ(world()->getCurWorldUserType(), WorldObjectManager::SELF);
        EXPECT_EQ(handlersLayer(), game->getChildByName(GameplayLayer::kNodeName));
        EXPECT_TRUE(game->getChildByName(GameplayLayer::kNodeName)->isVisible());
        // The going-home screen keeps input off for a little over one and a half seconds. Two
        // seconds let it close before the next case starts.
        seconds(2.0f);
    }
}

TEST_F(VisitTest, LeavingAFriendDropsThatFriendsMarketWhateverComesNext) {
    struct Case {
        const char* next;  // null: going home
        std::vector<std::string> marketsAfter;
    };
    // Another friend's market replaces the old one, while the built-in character and the way home
    // leave no friend's market at all.
    const Case cases[] = {
        {"friend-b", {"friend-b"}},
        {"npc_randy", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? c.next : "home");
        // _debug is not set in this test, so the visit stays on its loading screen. That is what
        // gives the second request something to collide with.
        game->loadOtherWorld("friend-a");
        // A second request while the first loads is ignored.
        game->loadOtherWorld("friend-b");
        frame();
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(
            shown<ChangeWorldLoadingScreen>(ChangeWorldLoadingScreen::kClassName)->getUserID(),
            "friend-a");
        EXPECT_EQ(friendMarkets(), std::vector<std::string>{"friend-a"});
        arrive(UserDataManager::FRIEND, "friend-a");

        if (c.next) {
            // Leaves straight for the next farm without going home. The markets are checked while
            // that visit is still loading, so the old one must be dropped on leaving and not on
            // arrival.
            game->loadOtherWorld(c.next);
            frame();
        } else {
            game->changeToPlayerWorld();
        }
        EXPECT_EQ(friendMarkets(), c.marketsAfter);

        // Back to a quiet farm for the next case.
        director()->getEventDispatcher()->setEnabled(true);
        if (c.next) arrive(UserDataManager::FRIEND, c.next);
        game->changeToPlayerWorld();
        seconds(2.0f);
        EXPECT_TRUE(friendMarkets().empty());
    }
}

TEST_F(VisitTest, GoingHomeKeepsInputOffALittleOverOneAndAHalfSeconds) {
    // Called while already at home, where it must not open the going-home screen.
    game->changeToPlayerWorld();
    EXPECT_EQ(shown(GoBackLoadingScreen::kClassName), nullptr) << "no visit, nothing to leave";

    // With _debug the visit is complete after one frame, so the call that follows really has a
    // visited farm to leave.
    _debug = true;
    game->loadOtherWorld("friend-a");
    frame();
    game->changeToPlayerWorld();
    auto* screen = shown<GoBackLoadingScreen>(GoBackLoadingScreen::kClassName);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSourceFileName(), "UI/phone/loading_page_goback.csb");
    frame();
    EXPECT_FALSE(inputOn());
    ASSERT_NE(screen->getBar().getFill(), nullptr);
    // After a single frame the fill exists but is narrower than the whole bar, so the screen is
    // seen to fill over time and not to start full.
    EXPECT_LT(screen->getBar().getFill()->getContentSize().width,
              screen->getBar().getFullSize().width);
    // A second way home while the screen shows opens no other.
    GoBackLoadingScreen::tryOpen();
    EXPECT_EQ(std::count_if(game->getChildren().begin(), game->getChildren().end(),
                            [](eng::Node* child) {
                                return child->getName() == GoBackLoadingScreen::kClassName;
                            }),
              1);

    // Brackets the closing time: after the first frame the screen is still there at 1.45 s and
    // gone at 1.55 s, and input comes back with its removal.
    seconds(1.45f);
    EXPECT_NE(shown(GoBackLoadingScreen::kClassName), nullptr);
    EXPECT_FALSE(inputOn());
    seconds(0.1f);
    EXPECT_EQ(shown(GoBackLoadingScreen::kClassName), nullptr);
    EXPECT_TRUE(inputOn());
}

TEST_F(VisitTest, AFailedFetchLeavesTheErrorPopupUsable) {
    // These tests start in the game scene and skip the loading scene, which would have installed
    // this callback. Without it the failure would have no route to the popup.
    ConnectServerManager::getInstance()->setConnectServerCallback(
        LoadingScreenConnectServerCallback::getInstance());
    game->loadOtherWorld("friend-a");
    frame();
    EXPECT_FALSE(inputOn());
    // Nothing answers: the link retries, gives up and shows the popup.
    ASSERT_TRUE(framesUntil([] { return ErrorPopup::findOpen() != nullptr; }));
    EXPECT_TRUE(inputOn()) << "the reconnect button must be reachable";
    EXPECT_NE(shown(ChangeWorldLoadingScreen::kClassName), nullptr) << "the visit never completes";
    EXPECT_EQ(game->getChildByName(OtherWorldLayer::kNodeName), nullptr);
}

// A visited farm whose map cannot be built is not shown empty: the visit
// stays on its loading screen under the error popup, as a failed fetch does.
TEST_F(VisitTest, AVisitedFarmThatCannotBeBuiltOpensTheErrorPopup) {
    // The JSON breaks off inside a name. SetUp has already put the game scene up, so the broken
    // file is met by the visit alone.
    root.write(WorldObjectManager::kMapFile, R"({"version": 1, "root": {"name": "big_map_)");
    _debug = true;
    game->loadOtherWorld("friend-a");
    ASSERT_TRUE(framesUntil([] { return ErrorPopup::findOpen() != nullptr; }));
    EXPECT_TRUE(logs.contains("ChangeWorldLoadingScreen: the visited farm could not be built"));
    // Further frames under the popup would show a repeated build as a second log line, which the
    // count at the end rules out.
    seconds(1.0f);
    EXPECT_NE(shown(ChangeWorldLoadingScreen::kClassName), nullptr) << "the visit never completes";
    EXPECT_EQ(game->getChildByName(OtherWorldLayer::kNodeName), nullptr);
    // The home farm is hidden only when the worlds are switched, so a failed build must leave it
    // visible.
    EXPECT_TRUE(game->getChildByName(GameplayLayer::kNodeName)->isVisible());
    EXPECT_TRUE(inputOn()) << "the reconnect button must be reachable";
    EXPECT_EQ(logs.count("ChangeWorldLoadingScreen: the visited farm could not be built"), 1u);
}

// On a visited farm the roadside shop is tapped through the engine's touch
// dispatch ahead of the visit's touch filter, and opens the visited market
// when the player's level or the built-in character's farm allows; the
// newspaper stand and the order board take no touch there, so the filter
// swallows their taps, whatever the level.
TEST_F(VisitTest, OnAVisitedFarmATapReachesTheRoadsideShopOnlyAndItOpensAsTheLevelAllows) {
    struct Case {
        UserDataManager::DataOwner owner;
        const char* userId;
        int level;
        bool menuOpens;
    };
    // The same level 6 is refused on a friend's farm and accepted on the built-in character's, so
    // there the level does not matter. Level 10 is enough for a friend.
    const Case cases[] = {
        {UserDataManager::FRIEND, "friend-a", 10, true},
        {UserDataManager::FRIEND, "friend-a", 6, false},
        {UserDataManager::NPC, "npc_randy", 6, true},
    };
    _debug = true;
    // Logged when the filter takes a touch. Counting it beside the shop's line shows which of the
    // two received a tap.
    const std::string filterTook = "TouchFilter TouchFilter onTouchBegan";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId + std::string(" at level ") + std::to_string(c.level));
        UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, c.level);
        visitedUserIs(c.owner, c.userId);
        game->loadOtherWorld(c.userId);
        frame();
        ASSERT_NE(game->getChildByName(OtherWorldLayer::kNodeName), nullptr);
        // Arriving reopens the shop's menu; the tap must open it again.
        game->removeChildByName(RoadsideShopMenu::kNodeName, true);
        frame();

        // Both counts are taken after the arrival, because arriving asks the shop to open as well
        // and would be mistaken for the tap.
        const size_t shopAsked = logs.count(kShopOpened);
        const size_t filtered = logs.count(filterTook);
        tap(middleOfVisited(RoadsideShop::kNodeName));
        EXPECT_EQ(logs.count(kShopOpened), shopAsked + 1) << "the tap reached the shop";
        EXPECT_EQ(logs.count(filterTook), filtered) << "the shop swallowed it";
        // The log line proves only that the shop was asked. At level 6 on a friend's farm it is
        // still written, but no menu appears.
        auto* menu = game->getChildByName<RoadsideShopMenu*>(RoadsideShopMenu::kNodeName);
        EXPECT_EQ(menu != nullptr, c.menuOpens);
        if (menu) {
            EXPECT_EQ(menu->getRoadsideShopType(), world()->getCurWorldUserType());
        }
        // Removed so that an open menu cannot take the taps aimed at the other two objects.
        game->removeChildByName(RoadsideShopMenu::kNodeName, true);

        for (const char* other : {NewspaperStand::kNodeName, TruckOrderBoard::kNodeName}) {
            SCOPED_TRACE(other);
            const size_t filteredBefore = logs.count(filterTook);
            tap(middleOfVisited(other));
            // The reverse of the shop's check: the object takes nothing, so the filter's count
            // grows by one for each tap.
            EXPECT_EQ(logs.count(filterTook), filteredBefore + 1);
        }
        EXPECT_EQ(game->getChildByName(NewspaperPopupMenu::kNodeName), nullptr);
        EXPECT_EQ(game->getChildByName(TruckOrderMenu::kNodeName), nullptr);

        game->changeToPlayerWorld();
        // Input is off while the going-home screen shows, and the next case's tap would be lost
        // without this wait.
        seconds(2.0f);
    }
}

}  // namespace
}  // namespace farmtest
