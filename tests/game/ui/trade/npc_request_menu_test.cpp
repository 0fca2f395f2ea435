/*
 * Drives the visitor's request menu through a running scene. Apart from a check of the layout
 * files, a test opens the menu for one visitor, taps a button by its name and then reads the
 * outcome from the scene's children, the request slots, the storage, the recorded tutorial
 * messages and the text of the server batch. Opening and tapping are followed by a frame before
 * anything is looked up, since the scene's children are read after it. Requests, storage and batch
 * are shared by all steps of one test, so counts add up across several taps.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_action.h"
#include "game/data/orders/request_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/trade/npc_request_menu.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// In milliseconds, as setServerTime takes it. The manual clock gets the same instant times 1000,
// which is why the constant needs a 64-bit type.
constexpr long long kNowMs = 1500000000000LL;

// The request menu over the request slots of a fresh account: Penny (slot 1)
// asks for 3 wheat for 40 coins unless a test empties her slot.
class NPCRequestMenuTest : public UiSceneTest {
protected:
    NPCRequestMenuTest() : clock(kNowMs * 1000), installed(&clock) {}
    void SetUp() override {
        UiSceneTest::SetUp();
        // The account id is a global that outlives the test, so it is kept here for TearDown to
        // put back.
        previousAccount = account_user_id;
        account_user_id = "me";
        ServerTimeManager::getInstance()->setServerTime(kNowMs);
        StaticDataManager::getInstance()->setData(readDataFixture("orders_static_data.json"));
        // The manager is a singleton and its batch outlives a test. The exact counts in
        // actionCount need a batch without actions from before, hence the same call in TearDown.
        ServerActionManager::getInstance()->setData(3);
        rapidjson::Document document;
        // A single entry, with its numbers written as strings. It fills Penny's slot and leaves
        // Randy's empty, which the test of the empty slot relies on.
        document.Parse(R"({"a": {"request_id": "r1", "quantity": "3", "price": "40",
            "item_id": "crop-01", "character_model_id": "npc_b", "world_id": "me-farm"}})");
        requests.setData(document);
    }
    void TearDown() override {
        ServerActionManager::getInstance()->setData(3);
        account_user_id = previousAccount;
        UiSceneTest::TearDown();
    }

    static NPCRequestMenu* shown() {
        // Looks the menu up afresh by name, so a closed menu reads as null and no test has to
        // touch a stale pointer.
        return eng::Director::getInstance()->getRunningScene()->getChildByName<NPCRequestMenu*>(
            NPCRequestMenu::kClassName);
    }
    // Returns whichever menu is open after the frame. With one already open that is the old one,
    // perhaps for another visitor.
    NPCRequestMenu* openFor(NPCRequestMenu::NPC npc) {
        NPCRequestMenu::tryOpen(npc);
        frame();
        return shown();
    }
    // Counts the exact text "type":"..." in the batch, so it depends on the writer putting no
    // space after the colon. The length is passed on its own, and each search starts one character
    // after the last hit, which ends the loop once find returns npos.
    static int actionCount(const std::string& type) {
        const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
        const std::string text(batch.getData(), static_cast<size_t>(batch.getSize()));
        const std::string key = "\"type\":\"" + type + "\"";
        int count = 0;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            ++count;
        return count;
    }
    int soldMessages() const {
        int n = 0;
        // The comparison and the && bind tighter than +=, so a message adds 1 when both parts
        // match and 0 otherwise.
        for (const auto& [key, message] : tutorials.messages)
            n += key == "visitor_order_tutorial" && message == "sold";
        return n;
    }
    // Taps the button and lets the frame end.
    void tapButton(const char* name) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(tapMenuChild(std::string("NPCRequestMenu/") + name));
        frame();
    }

    // Must stay declared before the ScopedClock, which takes its address: members are built in
    // this order and destroyed in reverse.
    eng::ManualClock clock;
    eng::ScopedClock installed;
    std::string previousAccount;
    FreshRequests requests;
    RecordingTutorials tutorials;
};

TEST_F(NPCRequestMenuTest, BothLayoutSetsHoldEveryChildTheMenuLooksUp) {
    // The entrance each set plays once.
    for (const char* layoutSet : {"pad", "phone"}) {
        eng::ui::TimelineAction* timeline = eng::ui::LayoutLoader::createTimeline(
            std::string("UI/") + layoutSet + "/sell_to_visitors.csb");
        ASSERT_NE(timeline, nullptr) << layoutSet;
        EXPECT_TRUE(timeline->hasAnimation("spine_animation")) << layoutSet;
    }
    expectLayoutChildren(
        "sell_to_visitors.csb",
        {"screen_size", "npc_spine", "panel", "panel/speech_bubble",
         "panel/speech_bubble/message_a_text", "panel/speech_bubble/message_b_text",
         "panel/speech_bubble/coin_text", "panel/speech_bubble/req_item_num_text",
         "panel/speech_bubble/req_item_num_text/item_icon",
         "panel/speech_bubble/have_item_num_text",
         "panel/speech_bubble/have_item_num_text/item_icon_small", "panel/button_sell",
         "panel/button_sell/button_text", "panel/button_on", "panel/button_on/button_text",
         "panel/button_wait", "panel/button_wait/button_text"});
}

// Stock 2, wanted 3 and price 40 all differ, so a number written into the wrong text would be
// noticed. The stock goes in before the menu opens because the menu reads it just once.
TEST_F(NPCRequestMenuTest, TheMenuShowsTheRequestTheStockAndTheTalkingVisitorOnce) {
    storage.addItemQtyByID("crop-01", 2);
    NPCRequestMenu* menu = openFor(NPCRequestMenu::PENNY);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPriceText()->getString(), "40");
    EXPECT_EQ(menu->getWantedQuantityText()->getString(), "3");
    EXPECT_EQ(menu->getStockText()->getString(), "2");
    auto* icon = menu->getWantedQuantityText()->getChildByName<eng::ui::ImageView*>("item_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureFile(), "product/crop-01.png");
    auto* sell = menu->getChildByName("panel")->getChildByName("button_sell");
    EXPECT_EQ(sell->getChildByName<eng::ui::Text*>("button_text")->getString(),
              LanguageManager::getInstance()->getStringForKey("npcRequest.yes"));
    eng::Node* holder = menu->getChildByName("npc_spine");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 1u);

    // The open menu neither follows the storage nor takes another visitor.
    storage.addItemQtyByID("crop-01", 5);
    NPCRequestMenu::tryOpen(NPCRequestMenu::RANDY);
    frame();
    // Storage now holds 2 + 5 = 7, yet the text stays at 2, and the second tryOpen leaves the very
    // same object in place.
    EXPECT_EQ(shown(), menu);
    EXPECT_EQ(menu->getNPC(), NPCRequestMenu::PENNY);
    EXPECT_EQ(menu->getStockText()->getString(), "2");
}

// Three in stock against three wanted is the boundary: an equal amount is enough, and the sale
// leaves 3 - 3 = 0.
TEST_F(NPCRequestMenuTest, SellingWithEnoughStockCompletesTheRequestAndTellsTheTutorial) {
    storage.addItemQtyByID("crop-01", 3);
    ASSERT_NE(openFor(NPCRequestMenu::PENNY), nullptr);
    tapButton("button_sell");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(actionCount("complete-request"), 1);
    EXPECT_EQ(requests.getRequestData(NPCRequestMenu::PENNY), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    EXPECT_EQ(soldMessages(), 1);
}

// One in stock is two short of the three wanted. The menu still closes, but the request stays in
// its slot and neither the batch nor the tutorial hears of a sale.
TEST_F(NPCRequestMenuTest, SellingShortLeavesTheNotEnoughMenuAsTheOnlyDialog) {
    storage.addItemQtyByID("crop-01", 1);
    ASSERT_NE(openFor(NPCRequestMenu::PENNY), nullptr);
    tapButton("button_sell");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_NE(scene->getChildByName(NotEnoughResMenu::kNodeName), nullptr);
    EXPECT_EQ(actionCount("complete-request"), 0);
    EXPECT_NE(requests.getRequestData(NPCRequestMenu::PENNY), nullptr);
    EXPECT_EQ(soldMessages(), 0);
}

TEST_F(NPCRequestMenuTest, RefusingSendsTheVisitorAwayAndTellsTheTutorialAsASaleDoes) {
    ASSERT_NE(openFor(NPCRequestMenu::PENNY), nullptr);
    tapButton("button_on");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(actionCount("delete-request"), 1);
    EXPECT_EQ(requests.getRequestData(NPCRequestMenu::PENNY), nullptr);
    // The refused slot rests for exactly 600; the frame run by tapButton has taken nothing off it
    // yet.
    EXPECT_EQ(requests.getRestTime(NPCRequestMenu::PENNY), 600.0f);
    EXPECT_EQ(soldMessages(), 1);
}

// Waiting, and a tap beside the buttons, close the menu and leave the
// request as it was.
TEST_F(NPCRequestMenuTest, WaitingOrTappingBesideTheButtonsOnlyCloses) {
    // Both rounds share one fixture, so the second opens on the request that the first must have
    // left intact.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "wait" : "beside");
        ASSERT_NE(openFor(NPCRequestMenu::PENNY), nullptr);
        if (byButton) {
            tapButton("button_wait");
        } else {
            // This point has to stay clear of the buttons if the layout is rearranged.
            tap(eng::Vec2(1250, 700));
            frame();
        }
        EXPECT_EQ(shown(), nullptr);
        EXPECT_NE(requests.getRequestData(NPCRequestMenu::PENNY), nullptr);
        // Counts can't be negative, so a sum of 0 means that neither action was written.
        EXPECT_EQ(actionCount("delete-request") + actionCount("complete-request"), 0);
        EXPECT_EQ(soldMessages(), 0);
        EXPECT_EQ(scene->getChildByName(NotEnoughResMenu::kNodeName), nullptr);
    }
}

// The visitor tutorial opens Penny's menu without looking at her slot.
TEST_F(NPCRequestMenuTest, AnEmptySlotShowsBlanksAndItsButtonsDoNoRequestWork) {
    NPCRequestMenu* menu = openFor(NPCRequestMenu::RANDY);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPriceText()->getString(), "");
    EXPECT_EQ(menu->getWantedQuantityText()->getString(), "");
    EXPECT_EQ(menu->getStockText()->getString(), "");
    // The texts stay in place with empty strings, while the icon, having no item to show, is
    // hidden.
    EXPECT_FALSE(menu->getWantedQuantityText()->getChildByName("item_icon")->isVisible());
    tapButton("button_sell");
    EXPECT_EQ(scene->getChildByName(NotEnoughResMenu::kNodeName), nullptr);
    EXPECT_EQ(soldMessages(), 0);

    ASSERT_NE(openFor(NPCRequestMenu::RANDY), nullptr);
    tapButton("button_on");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(actionCount("delete-request") + actionCount("complete-request"), 0);
    // The sell tap sent no message and the refusal sent one, so "sold" is reported even when there
    // was no request to refuse.
    EXPECT_EQ(soldMessages(), 1);
    EXPECT_NE(requests.getRequestData(NPCRequestMenu::PENNY), nullptr);
}

}  // namespace
}  // namespace farmtest
