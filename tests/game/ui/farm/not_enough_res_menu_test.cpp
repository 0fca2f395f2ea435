/*
 * Opens the popup that sells missing items for diamonds and checks its rows, its price, the
 * purchase and the request to repeat the refused step. open() goes through NotEnoughResOpener and
 * runs a frame before the popup is looked up; a test then taps a button or calls its handler.
 * RecordingOwner notes the repeats, and purchases show in the storage and in the batch of written
 * actions. As the batch keeps growing within a test, loops compare counts with earlier ones. One
 * test starts a step earlier, at consumeResourceItem, which decides whether an offer is made.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/ui_action.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/not_enough_res_opener.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// Small fixed prices keep the totals easy to follow. The last item has no premium_price on
// purpose, for the case of an item that costs nothing.
const char kPrices[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "premium_price": "1"},
    "crop-02": {"item_id": "crop-02", "premium_price": "2"},
    "product-01-01": {"item_id": "product-01-01", "premium_price": "5"},
    "supply-01-a": {"item_id": "supply-01-a"}}})";

constexpr const char kBuyButton[] = "NotEnoughResMenu/increase_storage_button";

// A refused step's menu that records how it is asked to repeat the step.
class RecordingOwner : public ProductionMenu {
public:
    static RecordingOwner* create() { return eng::createAutoreleased<RecordingOwner>(); }
    // A repeat without a target is noted with a null one, so both overloads fill the same list and
    // the tests need to look in one place only.
    bool addNewJob(const std::string& itemId, const bool& repeated) override {
        calls.push_back({itemId, nullptr, repeated});
        return true;
    }
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& repeated) override {
        calls.push_back({itemId, target, repeated});
        return true;
    }
    // The arguments of one repeat request. The target is only compared and is not kept alive by
    // this list.
    struct Call {
        std::string itemId;
        eng::Node* target;
        bool repeated;
    };
    std::vector<Call> calls;

protected:
    // Objects are made through create(); the friend declaration lets the engine's factory reach
    // this protected constructor.
    RecordingOwner() : ProductionMenu("RecordingOwner") {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class NotEnoughResMenuTest : public UiSceneTest {
protected:
    // The base fixture has to come first, because it provides the scene that the nodes below are
    // added to.
    void SetUp() override {
        UiSceneTest::SetUp();
        // Replaces the static data, so that totals follow from the prices above.
        StaticDataManager::getInstance()->setData(std::string(kPrices));
        ServerActionManager::getInstance()->setData(3);
        // This id is the start of every entry id that a purchase reports.
        account_user_id = "me";
        // Reset here because one test switches it on, and with it on no purchase is written to the
        // batch.
        _debug = false;
        farmObject = eng::Node::create();
        scene->addChild(farmObject);
        owner = RecordingOwner::create();
        // Without a target, the spent diamonds are shown on this object.
        owner->setOwner(farmObject);
        // Hidden in the scene, as a refused step leaves it.
        owner->setVisible(false);
        scene->addChild(owner);
        target = eng::Node::create();
        scene->addChild(target);
    }
    // The base TearDown comes last, the reverse of the order in SetUp.
    void TearDown() override {
        ServerActionManager::getInstance()->setData(3);
        UiSceneTest::TearDown();
    }

    NotEnoughResMenu* open(const std::vector<ConsumeItem>& missing, eng::Node* on = nullptr) {
        // A refusal is recorded as a failure but does not stop the test, and the result may then
        // be null, so callers that use the menu assert on it.
        EXPECT_TRUE(NotEnoughResOpener::open(owner, "product-01-01", missing, on));
        frame();
        return shown();
    }
    static NotEnoughResMenu* shown() { return findPopup<NotEnoughResMenu>(); }
    static std::string batch() {
        // Copied by its stated size, so later actions do not change text already taken.
        const StringBuilder& b = ServerActionManager::getInstance()->getGeneralBatch();
        return std::string(b.getData(), static_cast<size_t>(b.getSize()));
    }
    // Counts the purchases in the whole batch, including those of earlier cases.
    static int instantBuys() {
        int n = 0;
        for (const WrittenAction& a : writtenActions(batch())) n += a.type == "instant-buy";
        return n;
    }
    // Sets the balance instead of raising it: with 3 diamonds in hand, giveDiamonds(10) adds 7.
    void giveDiamonds(int n) { storage.addPremiumCoin(n - storage.getPremiumCoin()); }
    // The effect of spending is a child added to a node, so the number of children tells where it
    // was shown.
    static size_t effectsOn(eng::Node* node) { return node->getChildrenCount(); }

    eng::Node* farmObject = nullptr;
    RecordingOwner* owner = nullptr;
    eng::Node* target = nullptr;
};

TEST_F(NotEnoughResMenuTest, RowsStandAtEvenFractionsOfThePanelWithTheirQuantities) {
    const std::vector<ConsumeItem> all = {{"crop-01", 3}, {"crop-02", 1}, {"product-01-01", 2}};
    // Tries one, two and three rows, since the spacing depends on how many there are.
    for (size_t n = 1; n <= all.size(); ++n) {
        SCOPED_TRACE(n);
        NotEnoughResMenu* menu = open({all.begin(), all.begin() + n});
        ASSERT_NE(menu, nullptr);
        const eng::RefVector<eng::Node*>& rows = menu->getItemRows();
        ASSERT_EQ(rows.size(), n);
        auto* panel = findMenuChild("NotEnoughResMenu/item_panel");
        ASSERT_NE(panel, nullptr);
        const float width = panel->getContentSize().width;
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(rows.at(i)->getParent(), panel);
            // The panel is split into n + 1 equal parts with a row at each inner border. Three
            // rows on a width of 400 stand at 100, 200 and 300, and a single row stands in the
            // middle.
            EXPECT_FLOAT_EQ(rows.at(i)->getPositionX(), (i + 1) * width / (n + 1));
            auto* qty = rows.at(i)->getChildByName<eng::ui::Text*>("qty_text");
            ASSERT_NE(qty, nullptr);
            EXPECT_EQ(qty->getString(), std::to_string(all[i].quantity));
            // The picture's file name is made from the item id.
            EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(rows.at(i))->getTextureFile(),
                      "product/" + all[i].itemId + ".png");
        }
        EXPECT_EQ(panel->getChildrenCount(), n) << "the template is gone";
        // The opener refuses a second offer, so this one has to be gone before the next round
        // opens its own.
        menu->close();
        frame();
    }
}

TEST_F(NotEnoughResMenuTest, TheTotalPricesEveryRowAndTheButtonGreysWhenShort) {
    // 3 x 1 + 1 x 2 + 2 x 5 = 15; the price-less tool adds nothing.
    const std::vector<ConsumeItem> missing = {
        {"crop-01", 3}, {"crop-02", 1}, {"product-01-01", 2}, {"supply-01-a", 4}};
    // One case has exactly the total, the other one diamond less.
    struct Case {
        int diamonds;
        bool buys;
    };
    for (const Case& c : {Case{15, true}, Case{14, false}}) {
        SCOPED_TRACE(c.diamonds);
        giveDiamonds(c.diamonds);
        // A stock of 1 to begin with shows that a purchase adds to what is there and does not
        // replace it.
        storage.setItemQtyByID("crop-01", 1);
        owner->calls.clear();
        const int actionsBefore = instantBuys();
        NotEnoughResMenu* menu = open(missing);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getTotal(), 15);
        auto* price = dynamic_cast<eng::ui::Text*>(
            findMenuChild("NotEnoughResMenu/increase_storage_button/diamond_qty_text"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), "15");
        eng::ui::Button* buy = menu->getBuyButton();
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->isGrey(), !c.buys);
        EXPECT_EQ(buy->isTouchEnabled(), c.buys);

        // Tapping closes the menu in both cases; the extra reference keeps the pointer valid until
        // the release below.
        menu->retain();
        // Taps by position and not by name, so the touch also lands where the greyed button stands
        // and falls through to the background.
        tap(buy->convertToWorldSpace(
            eng::Vec2(buy->getContentSize().width / 2, buy->getContentSize().height / 2)));
        if (c.buys) {
            // The whole balance of 15 goes, and each item arrives in the quantity listed.
            EXPECT_EQ(storage.getPremiumCoin(), 0);
            EXPECT_EQ(storage.getItemQtyByID("crop-01"), 1 + 3);
            EXPECT_EQ(storage.getItemQtyByID("crop-02"), 1);
            EXPECT_EQ(storage.getItemQtyByID("product-01-01"), 2);
            EXPECT_EQ(storage.getItemQtyByID("supply-01-a"), 4) << "free, still added";
            EXPECT_EQ(instantBuys() - actionsBefore, 4) << "one per item, the free one too";
            EXPECT_TRUE(
                hasAction(batch(), "instant-buy", {{"item_id", "supply-01-a"}, {"quantity", "4"}}));
            EXPECT_EQ(shown(), nullptr);
            // One purchase of four items asks for the step once, not once per item.
            ASSERT_EQ(owner->calls.size(), 1u);
        } else {
            // One diamond short buys nothing at all; there is no partial purchase of the cheaper
            // rows.
            EXPECT_EQ(storage.getPremiumCoin(), 14);
            EXPECT_EQ(storage.getItemQtyByID("crop-01"), 1);
            EXPECT_EQ(instantBuys(), actionsBefore);
            EXPECT_TRUE(owner->calls.empty());
            EXPECT_EQ(shown(), nullptr) << "an inert button is background: the tap closes";
        }
        menu->release();
        frame();
    }
}

TEST_F(NotEnoughResMenuTest, EveryBoughtItemIsReportedUnderAFreshEntryId) {
    // Ten diamonds cover both purchases, which cost 1 + 2 and then 1.
    giveDiamonds(10);
    open({{"crop-01", 1}, {"crop-02", 1}});
    ASSERT_TRUE(tapMenuChild(kBuyButton));
    // A set drops repeated values, so its size of 2 proves that the two items were reported under
    // different ids.
    std::set<std::string> entries;
    for (const WrittenAction& a : writtenActions(batch())) {
        if (a.type == "instant-buy") entries.insert(a.parameters.at("monetization_entry_id"));
    }
    EXPECT_EQ(entries.size(), 2u);
    // rfind with start 0 looks only at the front of the text, so the result 0 means that the id
    // begins with "me-".
    for (const std::string& entry : entries) EXPECT_EQ(entry.rfind("me-", 0), 0u) << entry;

    // The offline demo writes nothing, but still buys.
    _debug = true;
    open({{"crop-01", 1}});
    ASSERT_TRUE(tapMenuChild(kBuyButton));
    // Still the two actions of the first purchase, while the stock of crop-01 has gone from 1 to
    // 2.
    EXPECT_EQ(instantBuys(), 2);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
}

TEST_F(NotEnoughResMenuTest, TheRepeatGoesToTheTargetOrElseToTheOwnersObject) {
    // The second round passes a null target; the cast gives both list entries the same type.
    for (eng::Node* on : {target, static_cast<eng::Node*>(nullptr)}) {
        SCOPED_TRACE(on ? "with a target" : "without");
        giveDiamonds(5);
        owner->calls.clear();
        // Earlier rounds may have left effects on either node, so growth is checked and not an
        // absolute number.
        const size_t targetBefore = effectsOn(target);
        const size_t objectBefore = effectsOn(farmObject);
        open({{"crop-01", 2}}, on);
        ASSERT_TRUE(tapMenuChild(kBuyButton));
        ASSERT_EQ(owner->calls.size(), 1u);
        EXPECT_EQ(owner->calls[0].itemId, "product-01-01");
        EXPECT_EQ(owner->calls[0].target, on);
        // The flag tells the owner that this is a second attempt at the same step.
        EXPECT_TRUE(owner->calls[0].repeated);
        EXPECT_EQ(effectsOn(target) > targetBefore, on != nullptr) << "the spend shows there";
        EXPECT_EQ(effectsOn(farmObject) > objectBefore, on == nullptr);
        // Two of crop-01 cost 2 of the 5 diamonds.
        EXPECT_EQ(storage.getPremiumCoin(), 3);
    }
}

// Closing charges nothing, however it comes, and a close and a buy in one
// frame charge at most once.
TEST_F(NotEnoughResMenuTest, ClosingChargesNothingAndClosingAndBuyingActOnce) {
    // The flags choose which handlers run and in which order; charged is how many diamonds may be
    // gone afterwards.
    struct Case {
        const char* what;
        bool tapBackground;
        bool closeFirst;
        bool buy;
        int charged;
    };
    for (const Case& c : {Case{"a tap on the background", true, false, false, 0},
                          Case{"the close button", false, true, false, 0},
                          Case{"close, then buy", false, true, true, 0},
                          Case{"buy, then close", false, false, true, 2},
                          Case{"buy twice", false, false, true, 2}}) {
        SCOPED_TRACE(c.what);
        // Ten diamonds would pay for several purchases, so a second charge would show up in the
        // balance and not be stopped by a lack of money.
        giveDiamonds(10);
        owner->calls.clear();
        NotEnoughResMenu* menu = open({{"crop-02", 1}});
        ASSERT_NE(menu, nullptr);
        // The menu and both buttons are retained because their handlers are called again after the
        // menu has closed.
        menu->retain();
        eng::ui::Button* buy = menu->getBuyButton();
        eng::ui::Button* close = menu->getCloseButton();
        ASSERT_NE(buy, nullptr);
        ASSERT_NE(close, nullptr);
        buy->retain();
        close->retain();
        // A point near the corner of the screen, outside the popup's own controls.
        if (c.tapBackground) tap({20, 20});
        // The handlers are called directly, so that several of them run without a frame in
        // between.
        if (c.closeFirst) menu->closeBtnOnTouch(close, eng::ui::TouchEventType::ENDED);
        if (c.buy) {
            // The buy handler is called twice whenever a case buys. One crop-02 costs 2, so a
            // result of 4 would mean it was charged twice.
            menu->buyBtnOnTouch(buy, eng::ui::TouchEventType::ENDED);
            menu->buyBtnOnTouch(buy, eng::ui::TouchEventType::ENDED);
        }
        // Runs in every case that has not closed by the button yet, so it also hits a menu that a
        // background tap or a purchase has already closed, where it must change nothing.
        if (!c.closeFirst) menu->closeBtnOnTouch(close, eng::ui::TouchEventType::ENDED);
        EXPECT_EQ(10 - storage.getPremiumCoin(), c.charged);
        // Exactly one repeat goes with a charge, and none goes with a plain close.
        EXPECT_EQ(owner->calls.size(), c.charged ? 1u : 0u);
        EXPECT_EQ(shown(), nullptr);
        buy->release();
        close->release();
        menu->release();
        frame();
    }
}

// A visitor can walk out while the player looks at the offer: what was
// bought stays bought and is reported, but nothing is repeated on it.
TEST_F(NotEnoughResMenuTest, ATargetOrOwnerThatLeftGetsNoRepeatButThePurchaseHolds) {
    for (bool ownerLeaves : {false, true}) {
        SCOPED_TRACE(ownerLeaves ? "the owner left" : "the target left");
        // Just enough for two of crop-01, so a finished purchase leaves 0.
        giveDiamonds(2);
        storage.setItemQtyByID("crop-01", 0);
        owner->calls.clear();
        const int actionsBefore = instantBuys();
        open({{"crop-01", 2}}, target);
        (ownerLeaves ? static_cast<eng::Node*>(owner) : target)->removeFromParent();
        // Capturing begins once the offer is open and the node is gone, so the messages are those
        // of the purchase.
        LogCapture logs;
        ASSERT_TRUE(tapMenuChild(kBuyButton));
        EXPECT_TRUE(owner->calls.empty());
        EXPECT_EQ(storage.getPremiumCoin(), 0);
        EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
        EXPECT_EQ(instantBuys() - actionsBefore, 1);
        // The target has left or its owner has, and in neither case may the spending be shown on
        // it.
        EXPECT_EQ(effectsOn(target), 0u);
        EXPECT_TRUE(logs.contains("has left, not repeated"));
        // Puts the removed node back, so that the next round starts with both of them in the
        // scene.
        scene->addChild(ownerLeaves ? static_cast<eng::Node*>(owner) : target);
    }
}

TEST_F(NotEnoughResMenuTest, AnItemIdThatIsNoIdGetsNoPicture) {
    LogCapture logs;
    // The bad id stands first, which also shows that it does not spoil the row after it. Both rows
    // are made; only the picture is left out.
    NotEnoughResMenu* menu = open({{"../../secret", 1}, {"crop-01", 1}});
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getItemRows().size(), 2u);
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(menu->getItemRows().at(0))->getTextureFile(), "");
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(menu->getItemRows().at(1))->getTextureFile(),
              "product/crop-01.png");
    EXPECT_TRUE(logs.contains("not an id"));
}

// The step's own opener refuses while an offer shows; the HUD's replaces it.
TEST_F(NotEnoughResMenuTest, OneOfferAtATimeOpenedThroughItsLayout) {
    NotEnoughResMenu* first = open({{"crop-01", 1}});
    ASSERT_NE(first, nullptr);
    // Keeps the first menu alive after it is replaced. Otherwise its memory could be reused, and
    // comparing the two pointers would prove nothing.
    first->retain();
    EXPECT_EQ(first->getSourceFileName(), "UI/phone/not_enough_resource.csb");
    EXPECT_EQ(first->getLocalZOrder(), _onClickMenuZOrder + 10);
    EXPECT_EQ(first->getPosition(), eng::Vec2(640, 360));
    EXPECT_EQ(first->getOwner(), owner);
    // A refused opener returns false and leaves the shown offer as it was.
    EXPECT_FALSE(NotEnoughResOpener::open(owner, "crop-02", {{"crop-02", 1}}, nullptr));
    EXPECT_EQ(shown(), first);

    UIAction::callNotEnoughResMenu(owner, "crop-02", {{"crop-02", 1}}, target);
    frame();
    NotEnoughResMenu* second = shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The product and the target have to be those of the new request, not carried over from the
    // replaced menu.
    EXPECT_EQ(second->getProductID(), "crop-02");
    EXPECT_EQ(second->getActionTarget(), target);
    int copies = 0;
    // Counting the children by name shows that the old menu has left the scene, which a lookup of
    // a single one could not.
    for (eng::Node* child : scene->getChildren()) copies += child->getName() == "NotEnoughResMenu";
    EXPECT_EQ(copies, 1);
    first->release();
}

// What the production menu takes and offers, case by case.
TEST_F(NotEnoughResMenuTest, AStepTakesAllItsItemsOrNoneAndOffersOnlyTheShortfall) {
    // Each case gives the items a step needs, the stock, whether an offer is already open, and
    // what should be taken and offered.
    struct Case {
        const char* what;
        std::vector<ConsumeItem> items;
        int crop01Stock;
        int crop02Stock;
        bool offerShownBefore;
        bool taken;
        std::vector<ConsumeItem> offered;
    };
    // In the second case the step needs 3 of crop-02 and 1 is there, so 2 are offered and the 2 of
    // crop-01 stay untouched. In the last case the older offer for 9 stays up, though the step
    // itself lacks 3 of crop-01.
    const Case cases[] = {
        {"all in stock, one just enough", {{"crop-01", 2}, {"crop-02", 3}}, 2, 5, false, true, {}},
        {"one of two short",
         {{"crop-01", 2}, {"crop-02", 3}},
         2,
         1,
         false,
         false,
         {{"crop-02", 2}}},
        {"nothing needed", {}, 0, 0, false, true, {}},
        {"short while an offer shows", {{"crop-01", 4}}, 1, 0, true, false, {{"crop-02", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.setItemQtyByID("crop-01", c.crop01Stock);
        storage.setItemQtyByID("crop-02", c.crop02Stock);
        // A refused step hides the owner, so it is shown again before each case to make the later
        // check meaningful.
        owner->setVisible(true);
        if (c.offerShownBefore) open({{"crop-02", 9}});
        EXPECT_EQ(owner->consumeResourceItem("product-01-01", c.items, target), c.taken);
        frame();
        // The expected stock starts at the full amount and is lowered only when the step was
        // taken: 2 - 2 = 0 and 5 - 3 = 2 in the first case.
        int left01 = c.crop01Stock;
        int left02 = c.crop02Stock;
        if (c.taken) {
            for (const ConsumeItem& item : c.items)
                (item.itemId == "crop-01" ? left01 : left02) -= item.quantity;
        }
        EXPECT_EQ(storage.getItemQtyByID("crop-01"), left01);
        EXPECT_EQ(storage.getItemQtyByID("crop-02"), left02);
        // The owner stays on screen when the step goes ahead and is hidden when it is refused.
        EXPECT_EQ(owner->isVisible(), c.taken);
        NotEnoughResMenu* offer = shown();
        if (c.offered.empty()) {
            EXPECT_EQ(offer, nullptr);
            // Without an offer there is no menu to compare or close.
            continue;
        }
        ASSERT_NE(offer, nullptr);
        ASSERT_EQ(offer->getMissingItemList().size(), c.offered.size());
        EXPECT_EQ(offer->getMissingItemList()[0].itemId, c.offered[0].itemId);
        EXPECT_EQ(offer->getMissingItemList()[0].quantity, c.offered[0].quantity);
        // Cleared away because an open offer would turn the next case into one of a step that
        // falls short while an offer shows.
        offer->close();
        frame();
    }
}

TEST_F(NotEnoughResMenuTest, BothLayoutSetsHoldEveryChildTheMenuLooksUp) {
    // Here the paths start at the layout's root, so the panel and the buttons are listed under
    // popup_bg, whereas the lookups in the tests above start from the menu's own name.
    expectLayoutChildren(
        "not_enough_resource.csb",
        {"screen_size", "popup_bg", "popup_bg/item_panel", "popup_bg/item_panel/item_icon",
         "popup_bg/item_panel/item_icon/qty_text", "popup_bg/button_close", "popup_bg/title",
         "popup_bg/title/title_text", "popup_bg/desc_text", "popup_bg/increase_storage_button",
         "popup_bg/increase_storage_button/diamond_qty_text",
         "popup_bg/increase_storage_button/diamond_text"});
}

}  // namespace
}  // namespace farmtest
