// One player's advertised sale found in another player's newspaper, and the
// tap on it that visits the seller's farm, against the development server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/http/http_client.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/app/game_scene_managers.h"
#include "game/app/go_back_loading_screen.h"
#include "game/app/intro_story_layer.h"
#include "game/app/loading_scene.h"
#include "game/app/other_world_layer.h"
#include "game/data/orders/advertisement_manager.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_states.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/advert.h"
#include "game/ui/trade/advert_photo.h"
#include "game/ui/trade/newspaper_page.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/game/integration/packaged_skeletons.h"
#include "tests/server/game_client.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace {

constexpr char kGoods[] = "crop-01";
constexpr int kQuantity = 5;
// The most the sell popup lets five of them go for.
constexpr int kPrice = 10;
constexpr int kTradeLevel = 7;
constexpr char kSellerFarm[] = "Meadow End";

UserDataManager* users() { return UserDataManager::getInstance(); }
AdvertisementManager* adverts() { return AdvertisementManager::getInstance(); }

// The game's managers, with every tutorial marked done before the farm
// shows: a tutorial's dialogue would take the touches this test makes.
class TutorialsDone : public GameSceneManagers {
public:
    TutorialsDone() { replaceInstance(this); }
    ~TutorialsDone() override { replaceInstance(nullptr); }
    void startTutorials() override {
        TutorialManager::getInstance()->markEveryTutorialDone();
        GameSceneManagers::startTutorials();
    }
};

const SaleOrder* pendingAdvertOf(const std::string& sellerId) {
    for (const auto& order : adverts()->getPendingSaleOrders()) {
        if (order->seller_user_id == sellerId) return order.get();
    }
    return nullptr;
}

eng::Vec2 middleOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

class NewspaperFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void TearDown() override {
        eng::Director::getInstance()->reset();
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::SELF);
        logintest::LoginTest::TearDown();
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    // A fresh account at the level the roadside shop and the newspaper open.
    std::string tradingAccount() {
        EXPECT_TRUE(login());
        sql("UPDATE users SET user_level = " + std::to_string(kTradeLevel) + " WHERE user_id = '" +
            account_user_id + "'");
        return account_user_id;
    }
    static bool farmShows() {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()) &&
               ConnectServerManager::getInstance()->getStateMachine()->getCurrentState() ==
                   ServerIdleState::getInstance() &&
               !ErrorPopup::findOpen();
    }
    static GameScene* game() {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    }
    // Lets the game's frames run, the server's answers arriving meanwhile.
    void wait(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    static NewspaperPopupMenu* shownPaper() {
        NewspaperPopupMenu* paper = findPopup<NewspaperPopupMenu>();
        return paper && paper->isVisible() && paper->isReady() ? paper : nullptr;
    }
    // The advert of the seller on the spread shown after the cover, or null.
    static Advert* advertOnFirstSpread(NewspaperPopupMenu* paper, const std::string& sellerId) {
        const int perPage = NewspaperPopupMenu::pageLayoutOf(_padPhone).advertsPerPage;
        for (int slot = 0; slot < 2 * perPage; ++slot) {
            Advert* advert = paper->getAdvert(slot);
            if (advert && advert->isVisible() && advert->getSaleOrder() &&
                advert->getSaleOrder()->seller_user_id == sellerId) {
                return advert;
            }
        }
        return nullptr;
    }
    // The player drags the cover by most of its width; past 60 degrees it
    // turns on by itself and page 2 settles.
    bool turnCoverByFinger(NewspaperPopupMenu* paper) {
        NewspaperPage* cover = paper->getRightPages().back();
        const eng::Size& size = cover->getContentSize();
        const eng::Vec2 from =
            cover->convertToWorldSpace(eng::Vec2(size.width * 0.97f, size.height / 2));
        const float width = cover->convertToWorldSpace(eng::Vec2(cover->getPageWidth(), 0)).x -
                            cover->convertToWorldSpace(eng::Vec2()).x;
        const eng::Vec2 to(from.x - 0.8f * width, from.y);
        press(from);
        drag(eng::Vec2((from.x + to.x) / 2, from.y));
        drag(to);
        release(to);
        return runUntil([paper] { return paper->getLeftIndex() == 0; }, 5.0) &&
               runUntil(
                   [paper] {
                       return paper->getLeftPages().front()->getNumberOfRunningActionsByTag(
                                  NewspaperPage::FLIP_TO_0) == 0;
                   },
                   5.0);
    }

    const logintest::PackagedSkeletons skeletons;
    TutorialsDone managers;
};

// The seller puts goods on sale with a free advert, as its roadside shop box
// does; the buyer's game takes the advert from the server, prints it in the
// newspaper, and a tap on it visits the seller's farm with its shop and that
// very order; back home the advert is greyed.
TEST_F(NewspaperFlowTest, ATappedAdvertVisitsTheSellersFarmAndIsGreyedOnReopening) {
    // ---- the seller ----
    const std::string seller = tradingAccount();
    sql("UPDATE users SET name = '" + std::string(kSellerFarm) + "' WHERE user_id = '" + seller +
        "'");
    sql("INSERT OR REPLACE INTO stocks VALUES ('" + seller + "', '" + kGoods + "', 20)");
    ASSERT_TRUE(login());
    ASSERT_EQ(users()->getUserLevel(UserDataManager::PLAYER), kTradeLevel);
    MQTTManager* link = MQTTManager::getInstance();
    link->enableMQTT();
    pumpBroker = true;
    ASSERT_TRUE(runUntil([link] { return link->isMQTTConnected(); }, 20.0));
    // The box takes the goods from storage and hands the sale on.
    ASSERT_TRUE(StorageDataManager::getInstance()->addItemQtyByID(kGoods, -kQuantity));
    SaleOrderManager::getInstance()->addNewOrder(PlayerRoadSideShopData::PLAYER, 0, kGoods,
                                                 kQuantity, kPrice, true, false);
    const SaleOrder* posted =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::PLAYER)->getSaleOrder(0);
    ASSERT_NE(posted, nullptr);
    const std::string orderId = posted->market_transition_id;
    const int64_t advertEnd = posted->advertise_end_timestamp;
    ASSERT_TRUE(
        runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); }, 20.0));
    ASSERT_NE(SendActionManager::getInstance()->getStatus(), SendActionManager::FAILED);
    link->gamePause();
    runUntil([link] { return !link->isMQTTConnected(); }, 5.0);
    pumpBroker = false;
    // A fresh login: the server took the goods and keeps the advertised order.
    ASSERT_TRUE(login());
    EXPECT_EQ(StorageDataManager::getInstance()->getItemQtyByID(kGoods), 20 - kQuantity);
    const SaleOrder* kept =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::PLAYER)->getSaleOrder(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->market_transition_id, orderId);
    EXPECT_GT(kept->advertise_end_timestamp, 0);

    // ---- the buyer, on another device, in the game as the player runs it ----
    useNewDevice();
    const std::string buyer = tradingAccount();
    ASSERT_NE(buyer, seller);
    pumpLink = false;
    eng::UserDefault::getInstance()->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
    ASSERT_TRUE(LoadingScene::restartGame());
    ASSERT_TRUE(runUntil(farmShows, 60.0));
    ASSERT_EQ(users()->getUserLevel(UserDataManager::PLAYER), kTradeLevel);

    // The start-up bundle brought the advert, with the seller's farm.
    const SaleOrder* fromBundle = pendingAdvertOf(seller);
    ASSERT_NE(fromBundle, nullptr) << "the server lists the running advert";
    EXPECT_EQ(fromBundle->market_transition_id, orderId);
    EXPECT_EQ(fromBundle->item_id, kGoods);
    EXPECT_EQ(fromBundle->quantity, kQuantity);
    EXPECT_EQ(fromBundle->price, kPrice);
    EXPECT_EQ(fromBundle->market_id, seller + "-market-1");
    EXPECT_EQ(fromBundle->buyer_user_id, "");
    // The server ends it by its own clock, a delivery's time after the seller's.
    EXPECT_GE(fromBundle->advertise_end_timestamp, advertEnd);
    EXPECT_LT(fromBundle->advertise_end_timestamp, advertEnd + 10000);
    ASSERT_NE(fromBundle->seller, nullptr);
    EXPECT_EQ(fromBundle->seller->name, kSellerFarm);
    EXPECT_EQ(fromBundle->seller->user_level, kTradeLevel);

    // The first opening: the paper takes the list over and shows its cover
    // shut; the player turns it and finds the sale on the first spread.
    NewspaperPopupMenu::tryOpen(false);
    ASSERT_TRUE(runUntil([] { return shownPaper() != nullptr; }, 5.0));
    NewspaperPopupMenu* paper = shownPaper();
    EXPECT_TRUE(adverts()->getPendingSaleOrders().empty());
    ASSERT_TRUE(turnCoverByFinger(paper));
    Advert* advert = advertOnFirstSpread(paper, seller);
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->getNameText()->getString(), kSellerFarm);
    EXPECT_EQ(advert->getCoinText()->getString(), std::to_string(kPrice));
    EXPECT_EQ(advert->getQuantityText()->getString(), "x" + std::to_string(kQuantity));
    EXPECT_FALSE(advert->getGrayCover()->isVisible());
    ASSERT_TRUE(tapMenuChild("NewspaperPopupMenu/popup_bg/button_close"));
    ASSERT_TRUE(runUntil([paper] { return !paper->isVisible(); }, 5.0));

    // The minute's poll asks the server again; the answer waits for the
    // next opening.
    adverts()->update(AdvertisementManager::POLL_INTERVAL + 0.1f);
    ASSERT_TRUE(runUntil([&seller] { return pendingAdvertOf(seller) != nullptr; }, 10.0))
        << "the poll brought the advert";

    // Reopened, the cover turns by itself; the player taps the sale.
    NewspaperPopupMenu::tryOpen(false);
    ASSERT_TRUE(runUntil([paper] { return paper->getLeftIndex() == 0; }, 5.0));
    wait(1.2);
    advert = advertOnFirstSpread(paper, seller);
    ASSERT_NE(advert, nullptr);
    const eng::Vec2 at = middleOf(advert);
    press(at);
    wait(0.05);
    release(at);

    // The visit: the server answers the farm's request, and the farm shown is
    // the seller's, its roadside shop holding the advertised order.
    ASSERT_TRUE(runUntil(
        [] { return game() && game()->getChildByName(OtherWorldLayer::kNodeName) && farmShows(); },
        30.0));
    EXPECT_FALSE(paper->isVisible()) << "the visit closes the paper";
    EXPECT_EQ(WorldObjectManager::getInstance()->getCurWorldUserType(), WorldObjectManager::FRIEND);
    EXPECT_EQ(users()->getUserData(UserDataManager::FRIEND).user_id, seller);
    EXPECT_EQ(users()->getUserData(UserDataManager::FRIEND).name, kSellerFarm);
    const SaleOrder* onSale =
        SaleOrderManager::getInstance()->getShop(PlayerRoadSideShopData::FRIEND)->getSaleOrder(0);
    ASSERT_NE(onSale, nullptr);
    EXPECT_EQ(onSale->market_transition_id, orderId);

    // Home by the HUD's button once the seller's shop, open on arrival, is
    // closed, and the paper again: the sale is greyed.
    wait(0.5);
    RoadsideShopMenu::tryClose();
    wait(0.2);
    ASSERT_TRUE(tapMenuChild("MainUI/button_backhome"));
    ASSERT_TRUE(runUntil(
        [] {
            return game() && !game()->getChildByName(OtherWorldLayer::kNodeName) &&
                   !findPopup<GoBackLoadingScreen>();
        },
        10.0));
    EXPECT_EQ(WorldObjectManager::getInstance()->getCurWorldUserType(), WorldObjectManager::SELF);
    NewspaperPopupMenu::tryOpen(false);
    ASSERT_TRUE(runUntil([paper] { return paper->getLeftIndex() == 0; }, 5.0));
    Advert* again = advertOnFirstSpread(paper, seller);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getGrayCover()->isVisible());
    for (int slot = 0; slot < paper->getAdvertCount(); ++slot) {
        const Advert* other = paper->getAdvert(slot);
        if (other && other != again && other->getSaleOrder()) {
            EXPECT_FALSE(other->getGrayCover()->isVisible()) << "slot " << slot;
        }
    }
}

}  // namespace
