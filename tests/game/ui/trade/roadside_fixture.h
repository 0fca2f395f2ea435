/*
 * Gives each test its own markets, storage buildings and purse, and helpers to open the shop and
 * read back what it did. A test usually calls open, puts orders into sales and calls reopen, so
 * that the boxes are built from those orders. Trading commands end up in RecordingSales::commands,
 * while other server actions are read from the general batch.
 */
#pragma once

// The roadside shop's test world: a running scene with items, coins,
// diamonds, a silo and a barn, and markets that record the trading commands.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/roadside_shop_item.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

constexpr int kOwn = PlayerRoadSideShopData::PLAYER;
constexpr int kFriend = PlayerRoadSideShopData::FRIEND;
constexpr int kStore = PlayerRoadSideShopData::NPC;

// At the player's level 1, crop-01 is unlocked and crop-03 is not. The tests also use crop-02,
// which has no entry here, merely to take up room in the silo.
const char kItems[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "price": "2", "unlock_level": "1"},
    "crop-03": {"item_id": "crop-03", "price": "3", "unlock_level": "5"}}})";

// Markets of the test's own that record the trading commands.
class RecordingSales : public SaleOrderManager {
public:
    // Stands in as the shared instance for as long as it lives and withdraws in the destructor, so
    // that no pointer to a dead object remains.
    RecordingSales() { replaceInstance(this); }
    ~RecordingSales() override { replaceInstance(nullptr); }
    // The overrides note the command and don't call the base class. Shops, slots and insertItem
    // keep their normal behaviour, and the entries stand in the order of the calls.
    void postTransaction(const SaleOrder& order) override {
        commands.push_back("post " + order.item_id);
    }
    void postTransactionAd(const std::string&, bool paid) override {
        commands.push_back(paid ? "ad paid" : "ad free");
    }
    void completeTransaction(const std::string& id) override {
        commands.push_back("complete " + id);
    }
    void deleteTransaction(const std::string& id) override { commands.push_back("delete " + id); }
    void collectTransaction(const std::string& id) override { commands.push_back("collect " + id); }
    std::vector<std::string> commands;
};

// An empty buyer makes an order that is still for sale, any other name a sold one. The position is
// kept in the order apart from the slot given to insertItem, so a test can make the two disagree.
// The caller owns the result until it moves it into a shop.
inline std::unique_ptr<SaleOrder> order(const std::string& id, int position,
                                        const std::string& buyer = "", int quantity = 4,
                                        int price = 30, const std::string& itemId = "crop-01") {
    auto made = std::make_unique<SaleOrder>();
    made->market_transition_id = id;
    made->position = position;
    made->item_id = itemId;
    made->quantity = quantity;
    made->price = price;
    made->seller_user_id = "pal";
    made->buyer_user_id = buyer;
    return made;
}

class RoadsideShopTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        StaticDataManager::getInstance()->setData(std::string(kItems));
        ServerActionManager::getInstance()->setData(3);
        ServerTimeManager::getInstance()->setServerTime(1000000);
        account_user_id = "me";
        users.setUserLevel(UserDataManager::PLAYER, 1);
        _debug = false;
        // With 50 places the tests can reach the limit by one: 47 taken and 4 bought make 51.
        silo.capacity = 50;
        barn.capacity = 50;
        // The storage gets the addresses of these members, so a test can change a building after
        // this point.
        storage.setSiloInfo(&silo);
        storage.setBarnInfo(&barn);
        storage.addCoin(100);
        storage.addPremiumCoin(20);
    }
    void TearDown() override {
        ServerActionManager::getInstance()->setData(3);
        // A test may have ended on "pad"; the layout set is a global and would carry over.
        _padPhone = "phone";
        UiSceneTest::TearDown();
    }
    RoadsideShopMenu* open(int type, int slots, const std::string& set = "phone") {
        // The set has to be chosen before the menu is built, since the layouts are picked by it.
        _padPhone = set;
        sales.getShop(type)->init("m", slots, type == kOwn ? "me" : "pal");
        return reopen(type);
    }
    // The first frame lets the old menu go before tryOpen runs, and the second lets the new one
    // settle. Pointers to the former menu or its boxes must not be used afterwards.
    RoadsideShopMenu* reopen(int type) {
        RoadsideShopMenu::tryClose();
        frame();
        RoadsideShopMenu* menu = RoadsideShopMenu::tryOpen(type);
        frame();
        return menu;
    }
    static std::string batch() {
        const StringBuilder& b = ServerActionManager::getInstance()->getGeneralBatch();
        return std::string(b.getData(), static_cast<size_t>(b.getSize()));
    }
    std::string popupText() const {
        auto* popup = scene->getChildByName<eng::ui::Text*>(UIAction::kPopupName);
        // No popup gives an empty string, so a case that expects none can compare with "".
        return popup ? popup->getString() : "";
    }
    static std::string text(const char* key) {
        return LanguageManager::getInstance()->getStringForKey(key);
    }
    // Where the add-box button stands: "row/column", or "none".
    static std::string addButtonPlace(const RoadsideShopMenu* menu) {
        // Finds the row that is the button's parent. Rows count from 0 and the button bears the
        // name of its place, so "3/item_1" is the first place of the fourth row.
        const eng::ui::Widget* button = menu->getAddBoxButton();
        if (!button) return "none";
        for (size_t r = 0; r < menu->getRows().size(); ++r) {
            if (button->getParent() == menu->getRows().at(r))
                return std::to_string(r) + "/" + button->getName();
        }
        return "outside the rows";
    }
    void tapBox(RoadsideShopMenu* menu, int index) {
        RoadsideShopItem* box = menu->boxAt(index);
        ASSERT_NE(box, nullptr);
        // Zero relative to the anchor is the box's own anchor point, turned into world coordinates
        // for a real touch. The box must therefore lie in the visible part of the list.
        tap(box->convertToWorldSpaceAR(eng::Vec2::ZERO));
        frame();
    }

    RecordingSales sales;
    StorageBuildingData silo;
    StorageBuildingData barn;
};

}  // namespace farmtest
