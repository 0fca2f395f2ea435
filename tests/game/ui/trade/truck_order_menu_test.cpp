/*
 * Tests the truck order board from the player's side: orders are put on the board, the menu is
 * opened and tapped, and the results are read from the menu, the board, the storage and the
 * recorded actions. TruckOrderMenuTest runs on a manager of its own that stands in for the shared
 * instance, and place() fills its slots. Two clocks matter: frame() and seconds() run the engine's
 * animations, while advanceSeconds() moves the time the trash countdowns are measured by. Closing
 * only hides the menu, so a reopened one is the same object and must be brought up to date.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/double_tap_component.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/product_detail_menu.h"
#include "game/ui/trade/truck_order_menu.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace farmtest {
namespace {

// Path prefixes for the two places tapped most. This one ends in a slash, so a child's name is
// appended to it directly.
constexpr const char kDetail[] = "TruckOrderMenu/task_detail/";
constexpr const char kRefill[] = "TruckOrderMenu/button_instant_trash/button_add";
// The price of the instant refill at the player's level 6, unlike every
// other level's 2 in the fixture: a price read at another level shows.
constexpr int kLevelSixPrice = 5;

// An empty board behind TruckOrderManager::getInstance() for the test.
class FreshTruckOrders : public TruckOrderManager {
public:
    // Puts itself in place of the shared instance on construction, so the menu, which asks for
    // that instance, works on this board.
    FreshTruckOrders() { replaceInstance(this); }
    // Takes itself out again, so that no pointer to a destroyed manager stays behind for the next
    // test.
    ~FreshTruckOrders() override { replaceInstance(nullptr); }
};

// Patches the fixture's text and leaves the file alone. It finds the row of level 6 and changes
// the first price after it from 2 to 5.
std::string staticDataWithLevelSixPrice() {
    std::string data = readDataFixture("orders_static_data.json");
    const size_t row = data.find("\"_6\"");
    const std::string price = "\"trash_order_boost_premium_coin\": \"2\"";
    // Starting at the row skips the same text in the rows before it. If the row is missing, the
    // start is npos and this search finds nothing either.
    const size_t at = data.find(price, row);
    // With either part missing the data goes back unchanged, and the tests that expect the price
    // of 5 would then fail.
    if (row != std::string::npos && at != std::string::npos) {
        data.replace(
            at, price.size(),
            "\"trash_order_boost_premium_coin\": \"" + std::to_string(kLevelSixPrice) + "\"");
    }
    return data;
}

class TruckOrderMenuTest : public OrdersTest, public OneFinger {
protected:
    // The order counts: the patched data has to be in place and the level set before the manager
    // is given its parameters and items.
    void SetUp() override {
        OrdersTest::SetUp();
        StaticDataManager::getInstance()->setData(staticDataWithLevelSixPrice());
        users.setUserLevel(UserDataManager::PLAYER, 6);
        const StaticDataManager* statics = StaticDataManager::getInstance();
        // The manager gets its data from the instance filled above, so it can't be initialised
        // before setData().
        orders.init(statics->getGameParameters(), statics->getItemStaticDatas());
        // With the second tap switched off, a single tap on the refill acts at once; one test
        // turns it on again.
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, false);
    }

    // One pass of the engine's main loop with a step of a sixtieth of a second.
    static void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    // Runs whole frames, rounded to the nearest: 0.5 s gives 30 frames, 2.5 s gives 150.
    static void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) frame();
    }

    // An order in the slot asking for the lines, trashed until trashEndMs
    // when that is not 0.
    void place(int slot, const std::vector<std::pair<std::string, int>>& lines,
               int64_t trashEndMs = 0) {
        auto mission = std::make_unique<TruckMission>();
        mission->mission_id = "m" + std::to_string(slot);
        mission->position = slot;
        mission->mission_holder_model_id = "03";
        // The rewards depend on the slot, so a text taken from the wrong slot shows: slot 1 pays
        // 41 coins and 13 experience.
        mission->reward_coin = 40 + slot;
        mission->reward_exp = 12 + slot;
        // A time of 0 means that the order is not trashed.
        mission->trash_end_timestamp = trashEndMs;
        for (const auto& line : lines) {
            auto item = std::make_unique<TruckMissionItem>();
            item->item_id = line.first;
            item->quantity = line.second;
            mission->items.push_back(std::move(item));
        }
        // Clears the slot first, so that a test can place an order over an earlier one. The board
        // then owns the mission.
        board().removeTruckMission(slot);
        board().insertTruckMission(slot, std::move(mission));
    }
    TruckOrderData& board() { return *orders.getTruckOrderData(); }

    // Runs one frame after opening, so that the checks see the menu settled. The result is null if
    // no menu was found.
    static TruckOrderMenu* open() {
        TruckOrderMenu::tryOpen(false);
        frame();
        return menu();
    }
    static TruckOrderMenu* menu() { return findPopup<TruckOrderMenu>(); }
    // False both without a menu and with a hidden one, because closing keeps the node in the
    // scene.
    static bool shown() { return menu() && menu()->isVisible(); }
    static std::string textOf(const std::string& path) {
        auto* text = dynamic_cast<eng::ui::Text*>(findMenuChild(path));
        return text ? text->getString() : "<none>";
    }
    // Needs an existing menu, open or hidden; tests call it after open().
    static bool detailShown() { return menu()->getTaskDetail()->isVisible(); }
    static bool trashDetailShown() { return menu()->getTrashDetail()->isVisible(); }
    // Storage takes a change, so the difference to the wanted number is added, which may be
    // negative.
    void giveDiamonds(int n) { storage.addPremiumCoin(n - storage.getPremiumCoin()); }

    // As a member it is built after the base fixtures and destroyed before them, so the manager is
    // never in place without what they set up.
    FreshTruckOrders orders;
};

TEST_F(TruckOrderMenuTest, EverySetHoldsEveryChildTheMenuLooksUp) {
    std::vector<std::string> paths = {"screen_size",
                                      "order_popup/button_close",
                                      "order_popup/title/title_text",
                                      "order_popup/task_detail/task_name_text",
                                      "order_popup/task_detail/coin_text",
                                      "order_popup/task_detail/xp_text",
                                      "order_popup/task_detail/button_go",
                                      "order_popup/task_detail/button_trash",
                                      "order_popup/task_trash_detail/trash_text",
                                      "order_popup/task_trash_detail/button_instant_trash/"
                                      "button_add/diamond_panel/diamond"};
    // Node names count from 1 while slots count from 0, here and in the tests below: slot 3 is
    // task_4.
    for (int i = 1; i <= 9; ++i) paths.push_back("order_popup/task_" + std::to_string(i));
    // The detail has room for five item lines, and the menu looks up the same four children in
    // each.
    for (int i = 1; i <= 5; ++i) {
        const std::string line = "order_popup/task_detail/product_" + std::to_string(i) + "/";
        for (const char* child : {"panel/item_image", "number_text_l", "number_text_r", "done"})
            paths.push_back(line + child);
    }
    expectLayoutChildren("order_board_popup.csb", paths);

    // The slot templates are one file for both sets.
    struct Template {
        const char* file;
        std::vector<std::string> paths;
    };
    for (const Template& t :
         {Template{TruckOrderMenu::kOrderTemplateFile,
                   {"panel/coin_text", "panel/xp_text", "panel/done", "panel/task_bg"}},
          Template{TruckOrderMenu::kTrashTemplateFile, {"bg/time_text", "bg/trash_bg"}}}) {
        // The template is loaded by itself, so a missing child is found without opening the menu.
        eng::Node* root = eng::ui::LayoutLoader::createNode(t.file);
        ASSERT_NE(root, nullptr) << t.file;
        for (const std::string& path : t.paths) {
            eng::Node* node = root;
            // Walks the path name by name. For "panel/coin_text" the slash is at 5, so "panel" is
            // looked up first; the next start is 6 and the end is the length, 15. The start then
            // becomes 16 and the loop ends. It also ends at the first missing name, with node
            // null.
            for (size_t from = 0; node && from <= path.size();) {
                // Past the last slash find() gives npos, and the minimum turns that into the end
                // of the path.
                const size_t slash = std::min(path.find('/', from), path.size());
                node = node->getChildByName(path.substr(from, slash - from));
                from = slash + 1;
            }
            EXPECT_NE(node, nullptr) << t.file << ": " << path;
        }
    }
}

TEST_F(TruckOrderMenuTest, OpeningShowsTheBoardAndAnEmptyFirstSlotNoDetail) {
    // Three in stock make the order in slot 1 ready and leave the one in slot 2 a single item
    // short.
    storage.setItemQtyByID("crop-01", 3);
    place(1, {{"crop-01", 3}});
    place(2, {{"crop-01", 4}});
    // Half a second more than 65 s, to show that the countdown drops the fraction.
    place(4, {{"crop-02", 1}}, kNowMs + 65500);
    TruckOrderMenu* shownMenu = open();
    ASSERT_NE(shownMenu, nullptr);
    EXPECT_TRUE(shownMenu->isVisible());
    // Opening selects slot 0 whatever it holds; as it is empty, neither of the two details may
    // show.
    EXPECT_EQ(shownMenu->getSelectedSlot(), 0);
    EXPECT_FALSE(detailShown()) << "slot 0 is empty";
    EXPECT_FALSE(trashDetailShown());

    for (int slot = 0; slot < TruckOrderMenu::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        // A slot has an order item, a trash item or nothing. Both kinds are checked for all slots,
        // so a leftover item would be noticed.
        EXPECT_EQ(shownMenu->getTaskItem(slot) != nullptr, slot == 1 || slot == 2);
        EXPECT_EQ(shownMenu->getTrashTaskItem(slot) != nullptr, slot == 4);
    }
    EXPECT_EQ(textOf("TruckOrderMenu/task_2/coin_text"), "41");
    EXPECT_EQ(textOf("TruckOrderMenu/task_2/xp_text"), "13");
    EXPECT_TRUE(findMenuChild("TruckOrderMenu/task_2/done")) << "ready: the tick shows";
    // The tick of the short order exists but is hidden, so it is fetched from the item directly
    // and asked whether it is visible.
    EXPECT_FALSE(shownMenu->getTaskItem(2)->getChildByName("done")->isVisible());
    EXPECT_EQ(textOf("TruckOrderMenu/trash_task_5/time_text"), "1 min 5 sec");
    // The price is there even while the trash detail is hidden. A price read at another level
    // would be 2.
    EXPECT_EQ(shownMenu->getTrashDetail()->getPriceText()->getString(),
              std::to_string(kLevelSixPrice))
        << "the price of the player's level, as the server charges it";
    EXPECT_EQ(textOf("TruckOrderMenu/title/title_text"), "Order Board");
}

TEST_F(TruckOrderMenuTest, ASlotShowsItsLinesAgainstStockAndWobblesOnce) {
    // More than enough of the first item and too little of the second, so one order shows both
    // looks of a line.
    storage.setItemQtyByID("crop-01", 5);
    storage.setItemQtyByID("crop-02", 1);
    place(3, {{"crop-01", 2}, {"crop-02", 4}});
    open();
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/task_4/task_bg"));
    EXPECT_EQ(menu()->getSelectedSlot(), 3);
    EXPECT_TRUE(detailShown());
    // The name belongs to the holder model "03" that place() gives its orders.
    EXPECT_EQ(textOf(std::string(kDetail) + "task_name_text"), "Mayor Tom");
    EXPECT_EQ(textOf(std::string(kDetail) + "coin_text"), "43");
    struct Line {
        int index;
        const char* have;
        const char* need;
        bool enough;
    };
    for (const Line& l : {Line{1, "5", "/2", true}, Line{2, "1", "/4", false}}) {
        SCOPED_TRACE(l.index);
        const std::string line = std::string(kDetail) + "product_" + std::to_string(l.index) + "/";
        // Stock and need are two texts, so that the left one alone can change its colour. It shows
        // the whole stock, 5, and is not cut to the 2 needed.
        EXPECT_EQ(textOf(line + "number_text_l"), l.have);
        EXPECT_EQ(textOf(line + "number_text_r"), l.need);
        auto* have = dynamic_cast<eng::ui::Text*>(findMenuChild(line + "number_text_l"));
        ASSERT_NE(have, nullptr);
        // The green part tells the colours apart: 255 with enough in stock, 0 for red.
        EXPECT_EQ(have->getTextColor().g, l.enough ? 255 : 0) << "short stock is red";
        // The lines are named from 1 but stored from 0, hence the index less one.
        EXPECT_EQ(menu()
                      ->getTaskDetail()
                      ->getItemNodes()[l.index - 1]
                      ->getChildByName("done")
                      ->isVisible(),
                  l.enough);
    }
    // Two lines are in use, so the nodes at 2, 3 and 4 of the five must be hidden.
    for (int hidden = 2; hidden < 5; ++hidden)
        EXPECT_FALSE(menu()->getTaskDetail()->getItemNodes()[hidden]->isVisible()) << hidden;
    EXPECT_EQ(menu()->getTaskDetail()->getItemImage(0)->getTextureFile(), "product/crop-01.png");

    // The wobble runs its course and is not started over by a second tap.
    TaskItem* item = menu()->getTaskItem(3);
    // Started by the tap that selected the slot. The pointer is kept to recognise this very action
    // later.
    eng::Action* wobble = item->getActionByTag(TaskItem::kWobbleTag);
    ASSERT_NE(wobble, nullptr);
    seconds(0.5f);
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/task_4/task_bg"));
    // The same action means that the second tap neither replaced nor restarted it.
    EXPECT_EQ(item->getActionByTag(TaskItem::kWobbleTag), wobble);
    // With the half second before, three seconds have passed since the first tap, enough for the
    // wobble to end.
    seconds(2.5f);
    EXPECT_EQ(item->getActionByTag(TaskItem::kWobbleTag), nullptr);
    // The item must come to rest upright, not at the angle of its last swing.
    EXPECT_FLOAT_EQ(item->getRotation(), 0.0f);
}

TEST_F(TruckOrderMenuTest, PressingAnItemIconShowsItsDetailUntilTheFingerLifts) {
    // Slot 0 is selected on opening, so its detail is there without a tap.
    place(0, {{"crop-01", 2}});
    open();
    eng::Vec2 at;
    // Presses without lifting and stores the place in at, which the release below needs to end the
    // same touch.
    ASSERT_TRUE(pressMenuChild(std::string(kDetail) + "product_1/panel/item_image", &at));
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* detail = scene->getChildByName<ProductDetailMenu*>(ProductDetailMenu::kNodeName);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getProductID(), "crop-01");
    release(at);
    // Gone as soon as the finger lifts, with no frame run in between.
    EXPECT_EQ(scene->getChildByName(ProductDetailMenu::kNodeName), nullptr);
    EXPECT_TRUE(shown()) << "the icon took the touch: the menu stays";
}

TEST_F(TruckOrderMenuTest, TrashingCountsDownAndTheBoardRefillsTheSlot) {
    place(0, {{"crop-01", 2}});
    place(2, {{"crop-02", 1}});
    open();
    // Works on slot 0, which opening has selected.
    ASSERT_TRUE(tapMenuChild(std::string(kDetail) + "button_trash"));
    EXPECT_EQ(actionCount("trash-mission"), 1);
    // The order item makes way for a trash item in the same slot, without a frame being run.
    EXPECT_EQ(menu()->getTaskItem(0), nullptr);
    TrashTaskItem* trashed = menu()->getTrashTaskItem(0);
    ASSERT_NE(trashed, nullptr);
    // The trash item wobbles under the same tag as an order item.
    EXPECT_NE(trashed->getActionByTag(TaskItem::kWobbleTag), nullptr);
    eng::Sprite* flash = menu()->getTrashFlash(0);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_NE(flash->getActionByTag(TruckOrderMenu::kTrashFlashTag), nullptr);
    EXPECT_FALSE(detailShown());
    EXPECT_TRUE(trashDetailShown()) << "the instant refill is offered at once";
    // Level 6 waits 1800 s.
    EXPECT_EQ(textOf("TruckOrderMenu/trash_task_1/time_text"), "30 min");
    // Lets the flash finish. These frames don't count against the 30 minutes, which follow the
    // server's time.
    seconds(0.5f);
    EXPECT_FALSE(flash->isVisible()) << "the flash ends hidden";

    // Below one second left: no time, and the selected slot's detail goes.
    advanceSeconds(1799);
    frame();
    // After 1799 of the 1800 s one second is left, still enough for a text and for the refill
    // offer.
    EXPECT_EQ(textOf("TruckOrderMenu/trash_task_1/time_text"), "1 sec");
    EXPECT_TRUE(trashDetailShown());
    advanceSeconds(1);
    frame();
    EXPECT_EQ(textOf("TruckOrderMenu/trash_task_1/time_text"), "");
    EXPECT_FALSE(trashDetailShown());
    EXPECT_FALSE(detailShown());
    // The menu doesn't replace the order itself; the run-out item stays until the board changes.
    ASSERT_NE(menu()->getTrashTaskItem(0), nullptr) << "until the board replaces the order";

    // The board's tick drops the order, and the next one puts a new one.
    orders.update(TruckOrderManager::UPDATE_INTERVAL);
    frame();
    // The item may be removed or merely hidden while the slot is empty; both are accepted.
    EXPECT_FALSE(menu()->getTrashTaskItem(0) && menu()->getTrashTaskItem(0)->isVisible());
    orders.update(TruckOrderManager::UPDATE_INTERVAL);
    frame();
    ASSERT_NE(board().getTruckMission(0), nullptr);
    // The new order must not share the slot with the old trash item.
    EXPECT_EQ(menu()->getTrashTaskItem(0), nullptr);
    ASSERT_NE(menu()->getTaskItem(0), nullptr);
    EXPECT_TRUE(menu()->getTaskItem(0)->isVisible());
}

TEST_F(TruckOrderMenuTest, TheInstantRefillChargesTheLevelsPriceOnlyForARefill) {
    // The expected result of one tap on the refill. The second case is one diamond short of the
    // price, 4 against 5, and there the menu closes too.
    struct Case {
        const char* what;
        int diamonds;
        int playerLevel;
        bool refilled;
        bool menuStays;
    };
    for (const Case& c : {Case{"enough diamonds", 7, 6, true, true},
                          Case{"too few diamonds", kLevelSixPrice - 1, 6, false, false},
                          Case{"no orders below level 4", 7, 3, false, true}}) {
        SCOPED_TRACE(c.what);
        users.setUserLevel(UserDataManager::PLAYER, 6);
        // Every case starts with a freshly trashed order that has ten minutes to wait.
        place(0, {{"crop-01", 2}}, kNowMs + 600000);
        giveDiamonds(c.diamonds);
        // The count runs on from case to case, so the number before the tap is taken off
        // afterwards.
        const int actionsBefore = actionCount("instant-trash-mission");
        open();
        // Changed after opening, so that the refill is offered as usual and the level is found too
        // low at the tap itself.
        users.setUserLevel(UserDataManager::PLAYER, c.playerLevel);
        const int price = TruckOrderMenu::instantTrashPrice();
        ASSERT_TRUE(trashDetailShown());
        ASSERT_TRUE(tapMenuChild(kRefill));
        const TruckMission* now = board().getTruckMission(0);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->isTrashed(), !c.refilled);
        // With 7 diamonds the refill leaves 2. A refusal leaves the number as it was, so the
        // charge must depend on a new order having come.
        EXPECT_EQ(storage.getPremiumCoin(), c.diamonds - (c.refilled ? price : 0));
        EXPECT_EQ(actionCount("instant-trash-mission") - actionsBefore, c.refilled ? 1 : 0);
        EXPECT_EQ(shown(), c.menuStays);
        if (c.refilled) {
            // The new order appears right after the tap, as no frame runs in this case.
            EXPECT_NE(menu()->getTaskItem(0), nullptr);
            EXPECT_EQ(menu()->getTrashTaskItem(0), nullptr);
            EXPECT_TRUE(detailShown()) << "the new order's detail";
        }
        // Hides the menu if it is still open, so that the next case begins with an opening.
        TruckOrderMenu::tryClose();
    }
}

TEST_F(TruckOrderMenuTest, WithTheSecondTapSettingTheFirstTapOnlyArmsTheRefill) {
    AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, true);
    place(0, {{"crop-01", 2}}, kNowMs + 600000);
    giveDiamonds(20);
    open();
    ASSERT_TRUE(tapMenuChild(kRefill));
    // The first tap changes neither the board nor the diamonds; it is only remembered by the
    // component on the button.
    EXPECT_TRUE(board().getTruckMission(0)->isTrashed());
    EXPECT_EQ(storage.getPremiumCoin(), 20);
    auto* secondTap =
        dynamic_cast<DoubleTapComponent*>(findMenuChild("TruckOrderMenu/button_instant_trash")
                                              ->getComponent(DoubleTapComponent::kName));
    ASSERT_NE(secondTap, nullptr);
    // The component keeps its state as a number: other than 0 is armed, 0 is not.
    EXPECT_NE(secondTap->getIsDoAction(), 0.0f);

    // A reopening forgets the armed tap.
    TruckOrderMenu::tryClose();
    open();
    // The pointer is still good because closing only hid the menu. The state has to be 0, or a
    // single tap after reopening would spend diamonds.
    EXPECT_EQ(secondTap->getIsDoAction(), 0.0f);
    ASSERT_TRUE(tapMenuChild(kRefill));
    EXPECT_EQ(storage.getPremiumCoin(), 20);
    // This is the second tap since reopening, so the refill goes through and 20 - 5 = 15 diamonds
    // are left.
    ASSERT_TRUE(tapMenuChild(kRefill));
    EXPECT_FALSE(board().getTruckMission(0)->isTrashed());
    EXPECT_EQ(storage.getPremiumCoin(), 20 - kLevelSixPrice);
}

TEST_F(TruckOrderMenuTest, GoSendsAReadyOrderOffersTheShortItemsAndWaitsForTheTruck) {
    // Exactly what the order asks for, so that sending it empties the stock.
    storage.setItemQtyByID("crop-01", 2);
    place(0, {{"crop-01", 2}});
    const std::string go = std::string(kDetail) + "button_go";

    // Set before the tap on an order that is ready, so the truck is the one reason left to refuse.
    truck()->setIsTruckMoving(true);
    open();
    ASSERT_TRUE(tapMenuChild(go));
    EXPECT_TRUE(shown()) << "ignored while the truck is away";
    EXPECT_EQ(truck()->runs, 0);
    EXPECT_NE(board().getTruckMission(0), nullptr);

    truck()->setIsTruckMoving(false);
    ASSERT_TRUE(tapMenuChild(go));
    EXPECT_FALSE(shown());
    // The menu closes, and the truck's run, the action, the goods and the emptied slot all follow
    // from the single tap.
    EXPECT_EQ(truck()->runs, 1);
    EXPECT_EQ(actionCount("submit-mission"), 1);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    EXPECT_EQ(board().getTruckMission(0), nullptr);

    // Short: the not-enough menu offers the missing items; the board closes.
    orders.tryCollectOrder();
    // The stock is 0 after the order sent above, so all 3 items asked for are missing.
    place(0, {{"crop-01", 3}});
    open();
    ASSERT_TRUE(shown());
    ASSERT_TRUE(tapMenuChild(go));
    EXPECT_FALSE(shown());
    ASSERT_NE(openShortfallMenu(), nullptr);
    ASSERT_EQ(openShortfallMenu()->getMissingItemList().size(), 1u);
    // The menu offers what is missing: 3 needed less 0 in stock.
    EXPECT_EQ(openShortfallMenu()->getMissingItemList()[0].quantity, 3);
}

TEST_F(TruckOrderMenuTest, AReopenedMenuIsRefilledFromTheBoardAndKeepsItsCountdowns) {
    place(0, {{"crop-01", 1}});
    // The trash time ends 100 s from now, which the later countdown is worked out from.
    place(5, {{"crop-01", 1}}, kNowMs + 100000);
    open();
    // A trashed slot can be selected as well; 5 differs from the 0 that a reopening must go back
    // to.
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/trash_task_6/trash_bg"));
    EXPECT_EQ(menu()->getSelectedSlot(), 5);
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/button_close"));
    EXPECT_FALSE(shown());
    // Kept to show further down that reopening brings back this object and not a new one.
    TruckOrderMenu* hidden = menu();
    ASSERT_NE(hidden, nullptr) << "closing only hides it";

    // The board changes while the menu is hidden: slot 0 loses its order and slot 1 gets one.
    board().removeTruckMission(0);
    place(1, {{"crop-02", 1}});
    advanceSeconds(40);
    frame();
    // Looked up from the item itself, since the menu around it is hidden.
    auto* countdown = hidden->getTrashTaskItem(5)->getChildByName<eng::ui::Text*>("time_text");
    ASSERT_NE(countdown, nullptr);
    // Of the 100 s, 40 have passed, which leaves 60.
    EXPECT_EQ(countdown->getString(), "1 min") << "counting while hidden";
    open();
    EXPECT_EQ(menu(), hidden);
    EXPECT_TRUE(shown());
    EXPECT_EQ(menu()->getSelectedSlot(), 0);
    // Slot 0 is selected again but empty now, so the detail of its earlier order must not come
    // back.
    EXPECT_FALSE(detailShown());
    // The old item may be gone or hidden; both are accepted.
    EXPECT_FALSE(menu()->getTaskItem(0) && menu()->getTaskItem(0)->isVisible());
    ASSERT_NE(menu()->getTaskItem(1), nullptr);
    EXPECT_TRUE(menu()->getTaskItem(1)->isVisible());

    // A touch outside the board's widgets closes it.
    tap(eng::Vec2(5, 5));
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace farmtest
