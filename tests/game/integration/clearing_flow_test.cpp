/*
 * Clears a stone and places a turned decoration on the farm, then checks that the next login
 * reports the same farm, stock, coins and experience. The actions go through the game's own
 * objects and menu, pile up in the action managers, and travel when the test pushes them. The
 * scene part hangs under one root node, which the test hands to the world manager and takes away
 * again before the last login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/action_response_listener.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/decoration.h"
#include "game/objects/obstacle.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"

namespace {

using logintest::AnswerCodes;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

class ClearingFlowTest : public logintest::LoginTest {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "decoration/decoration.plist");
    }
    void TearDown() override {
        // A failed ASSERT leaves the test early with the root still attached, or not yet made; the
        // test's normal end has already removed it and set it to null.
        if (root) root->removeFromParent();
        // The world manager outlives the test, so it must not keep a pointer to the removed node.
        world()->setMapRoot(nullptr);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::LoginTest::TearDown();
    }
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    // Gives null both for an unknown id and for a record of another type, where the cast fails.
    // The pointer is borrowed; the record's smart pointer keeps ownership.
    static const DecorationData* decorationRecord(const std::string& id) {
        for (const auto& record : world()->getWorldObjectDatas()) {
            if (record->world_object_id == id) return dynamic_cast<DecorationData*>(record.get());
        }
        return nullptr;
    }

    eng::Node* root = nullptr;
};

TEST_F(ClearingFlowTest, AClearedStoneAndAPlacedTurnedDecorationAreWhatTheNextStartShows) {
    ASSERT_TRUE(login());
    // Decorations are sold from level 3; the stone's tool is in the starting stock.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 3 WHERE user_id = '" + account_user_id + "'");
    // The second login brings the new level into the client, which still holds the state of the
    // first.
    ASSERT_TRUE(login());
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Exactly one tool is in stock, so the count of 0 after the clearing shows that it was used
    // up.
    ASSERT_EQ(storage->getItemQtyByID("supply-01-b"), 1);
    AnswerCodes answers({"construct", "rotate", "destruct"});

    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);

    // A stone of the farm's map, named as world building names it.
    const std::string stoneName = "obstacle-01-b.13,46";
    ObstacleStoneA* stone = eng::createAutoreleased<ObstacleStoneA>();
    // The test reads the stone after the clearing may have taken it off the scene, so it holds a
    // reference of its own for the rest of the test.
    eng::RefHold keepStone(stone);
    stone->setName(stoneName);
    root->addChild(stone);
    stone->callOnClickMenu();
    // The menu is looked up by name on the running scene, not under the root; a missing node or
    // one of another type gives null and stops at the assert.
    auto* menu = dynamic_cast<ObstacleOnClickMenu*>(
        eng::Director::getInstance()->getRunningScene()->getChildByName(Obstacle::kMenuName));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->addNewJob("supply-01-b", true));
    ASSERT_TRUE(runUntil([stone] { return stone->getIsDestory(); }, 5.0));
    EXPECT_EQ(storage->getItemQtyByID("supply-01-b"), 0);

    // A keg bought as the shop buys it (paid first), dropped on a tile, then
    // turned three times.
    for (const CostInfo& cost :
         StaticDataManager::getInstance()->getWorldObjectConstructCost("decoration-001", 0))
        storage->addItemQtyByID(cost.item_id, -cost.amount);
    Kegs* kegs = eng::createAutoreleased<Kegs>();
    root->addChild(kegs);
    kegs->setMapTileCoord(eng::Vec2(24, 70));
    kegs->createNewInstance();
    // Read after createNewInstance, because this name is the id under which the record is sought
    // after the last login.
    const std::string kegsId = kegs->getName();
    // From unflipped, the turns give true, false, true. An even number would end where it began,
    // and the saved rotation would prove nothing.
    for (int turn = 0; turn < 3; ++turn) kegs->flipXAction(!kegs->getIsFlipped());
    ASSERT_TRUE(kegs->getIsFlipped());
    // Taken after the purchase, the clearing and the turns, so the last checks ask for equal
    // values: the login must neither add nor take anything.
    const int coins = storage->getCoin();
    const int exp = UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER);

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(answers.codes["destruct"], std::vector<int>{0});
    EXPECT_EQ(answers.codes["construct"], std::vector<int>{0});
    // The three turns travelled as one rotation.
    EXPECT_EQ(answers.codes["rotate"], std::vector<int>{0});
    // The old farm nodes go before the login, and the null keeps TearDown from removing the root a
    // second time.
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);

    // The next start-up bundle agrees with what the player saw.
    ASSERT_TRUE(login());
    const std::vector<std::string>& cleared = world()->getDestructionList();
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), stoneName), cleared.end());
    const DecorationData* placed = decorationRecord(kegsId);
    ASSERT_NE(placed, nullptr);
    // The tile is the one set above, (24, 70), and rotated is 1 for the flipped state left by the
    // third turn.
    EXPECT_EQ(placed->x, 24);
    EXPECT_EQ(placed->y, 70);
    EXPECT_EQ(placed->rotated, 1);
    EXPECT_EQ(storage->getItemQtyByID("supply-01-b"), 0);
    EXPECT_EQ(storage->getCoin(), coins);
    EXPECT_EQ(UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER), exp);
}

}  // namespace
