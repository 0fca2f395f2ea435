/*
 * Checks the two popups a product icon can open: the detail popup, asked for through the icon's
 * component, and the recipe popup, toggled beside the icon's node. Each test builds icons inside a
 * shifted menu node, opens a popup and finds it among the scene's children by name. Places are
 * compared in world space, while texts are compared with the recipes set here and the stock put
 * into storage. The static data is shared by the whole process, so it is set before each test and
 * emptied after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/farm/product_detail_menu.h"
#include "game/ui/farm/product_popup_menu.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

// Bread takes wheat and eggs; the other items show the description
// fallbacks of the packaged English texts.
constexpr const char kRecipes[] = R"({"data": {
    "product-01-01": {"item_id": "product-01-01", "duration": "300", "ingredients": [
        {"ingredient_id": "i-1", "item_id": "product-01-01", "quantity": "2",
         "consist_of_item_id": "crop-01"},
        {"ingredient_id": "i-2", "item_id": "product-01-01", "quantity": "2",
         "consist_of_item_id": "rawproduct-01"}]},
    "product-01-02": {"item_id": "product-01-02", "duration": "3720", "ingredients": []},
    "crop-01": {"item_id": "crop-01", "duration": "120", "ingredients": []},
    "decoration-001": {"item_id": "decoration-001"}}})";

class ProductPopupsTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        StaticDataManager::getInstance()->setData(kRecipes);
        // The menu holding the icons stands off the origin, so that the
        // popups' places must be converted to world space.
        menu = eng::Node::create();
        menu->setPosition(40, 20);
        scene->addChild(menu, _onClickMenuZOrder);
    }
    void TearDown() override {
        // The manager is a singleton and outlives the fixture; without this the recipes would
        // still be there for the next test.
        StaticDataManager::getInstance()->setData("{}");
        UiSceneTest::TearDown();
    }

    // An icon of 100 x 100 whose centre is at the world point.
    ProdItemComponent* iconAt(const std::string& itemId, const eng::Vec2& world) {
        eng::Node* icon = eng::Node::create();
        icon->setContentSize(eng::Size(100, 100));
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Turns the world point into the menu's space. With the menu at (40, 20), an icon wanted
        // at (300, 200) gets the position (260, 180).
        icon->setPosition(world - menu->getPosition());
        menu->addChild(icon);
        // The component receives the position inside the menu, not the world point, so a popup
        // placed without conversion would land 40 and 20 off.
        ProdItemComponent* item = ProdItemComponent::create(itemId, icon->getPosition());
        icon->addComponent(item);
        return item;
    }
    // Counts the scene's direct children of that name, because a lookup by name returns one node
    // and would hide a second copy.
    int shown(const char* name) const {
        int copies = 0;
        for (eng::Node* child : scene->getChildren()) copies += child->getName() == name;
        return copies;
    }
    ProductDetailMenu* detail() const {
        return scene->getChildByName<ProductDetailMenu*>(ProductDetailMenu::kNodeName);
    }
    // A missing node gives a marker text instead of a null access, so the comparison fails with
    // the node's name in the message. It also keeps a missing text apart from an empty one, which
    // the decoration's time expects.
    static std::string textOf(eng::Node* parent, const char* name) {
        auto* text = parent ? parent->getChildByName<eng::ui::Text*>(name) : nullptr;
        return text ? text->getString() : "<missing " + std::string(name) + ">";
    }

    eng::Node* menu = nullptr;
};

// Above the icon while that fits under the top of the screen; near the top
// beside it, towards the screen's middle; exactly in the middle above it.
TEST_F(ProductPopupsTest, TheDetailPopupStandsAboveTheIconOrBesideItNearTheTop) {
    struct Case {
        const char* what;
        eng::Vec2 iconCentre;
        eng::Vec2 anchor;
        eng::Vec2 position;
    };
    // The icon reaches 50 from its centre on each side, and the popup's anchor lies on that edge.
    // Above: 200 + 50 = 250 with the anchor at the bottom centre. Right: 200 + 50 = 250 with the
    // anchor at the left. Left: 1000 - 50 = 950 with the anchor at the right. At x 640 neither
    // side wins, so it stays above at 650 + 50 = 700.
    for (const Case& c :
         {Case{"low on the screen: above", {300, 200}, {0.5f, 0.0f}, {300, 250}},
          Case{"top, left half: right of it", {200, 650}, {0.0f, 0.5f}, {250, 650}},
          Case{"top, right half: left of it", {1000, 650}, {1.0f, 0.5f}, {950, 650}},
          Case{"top, the very middle: stays above", {640, 650}, {0.5f, 0.0f}, {640, 700}}}) {
        SCOPED_TRACE(c.what);
        ProdItemComponent* item = iconAt("product-01-01", c.iconCentre);
        item->callProductDetailMenu();
        ProductDetailMenu* popup = detail();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 1010);
        EXPECT_EQ(popup->getAnchorPoint(), c.anchor);
        EXPECT_NEAR(popup->getPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(popup->getPosition().y, c.position.y, 1e-3);
        // Needed before the next case, since a popup still showing would keep the next one from
        // opening.
        item->removeProductDetailMenu();
        EXPECT_EQ(detail(), nullptr);
    }
}

TEST_F(ProductPopupsTest, TheDescriptionFallsBackToTheCropOrFamilyTextWithTheTime) {
    struct Case {
        const char* itemId;
        const char* description;
        const char* time;
    };
    // The times come from the durations in seconds: 120 is 2 min, and 3720 is 3600 + 120, so 1 hr
    // 2 min. The decoration has no duration, so its time is empty and its description ends without
    // one.
    for (const Case& c :
         {Case{"decoration-001", "Makes your farm prettier.", ""},
          Case{"crop-01", "Grows in a field in 2 min", "2 min"},
          Case{"product-01-02", "Baked in the bakery in 1 hr 2 min", "1 hr 2 min"}}) {
        SCOPED_TRACE(c.itemId);
        iconAt(c.itemId, {300, 200})->callProductDetailMenu();
        eng::Node* panel = detail() ? detail()->getChildByName("product_detail") : nullptr;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(textOf(panel, "product_text_box"), c.description);
        EXPECT_EQ(textOf(panel, "product_time"), c.time);
        // Taken down directly, as the component returned by iconAt is not kept here; the next case
        // needs the scene free of it.
        detail()->removeFromParentAndCleanup(true);
    }
    // The space before the time stays even when the text in front of it is empty.
    EXPECT_EQ(ProductDetailMenu::descriptionOf("ab", "1 min"), " 1 min")
        << "an id shorter than a family suffix has no family text";
}

// One copy while a finger holds an icon, and it takes no touches: the menu
// and the icon under it keep getting them.
TEST_F(ProductPopupsTest, ASecondPressOpensNoSecondDetailPopupAndTouchesPassThrough) {
    ProdItemComponent* first = iconAt("product-01-01", {300, 200});
    first->callProductDetailMenu();
    ProductDetailMenu* popup = detail();
    // Another item at another place, so a popup that was replaced or moved over would show in the
    // pointer or the product id.
    iconAt("crop-01", {500, 200})->callProductDetailMenu();
    EXPECT_EQ(shown(ProductDetailMenu::kNodeName), 1);
    EXPECT_EQ(detail(), popup);
    EXPECT_EQ(popup->getProductID(), "product-01-01");
    EXPECT_EQ(popup->getOwner(), first->getOwner());
    EXPECT_EQ(popup->getTouchListener(), nullptr);

    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and returns true to claim it; the count is always above 0 after the
    // increment.
    listener->onTouchBegan = [&below](eng::Touch*, eng::Event*) { return ++below > 0; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 100);
    // The popup stands on the icon's top edge at (300, 250), so this point is 50 above its lower
    // edge, on its centre line, and off the icon itself.
    tap({300, 300});
    EXPECT_EQ(below, 1);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    director()->getEventDispatcher()->removeEventListener(listener);

    first->removeProductDetailMenu();
    frame();
    EXPECT_EQ(shown(ProductDetailMenu::kNodeName), 0);
}

// Two ingredients fill rows 1 and 2 and hide 3 and 4; a short stock reads
// red, enough does not.
TEST_F(ProductPopupsTest, TheRecipeShowsEachIngredientsStockAgainstItsNeed) {
    storage.setItemQtyByID("product-01-01", 5);
    // One in stock against a need of 2 gives "1/2" in red; the 3 set below against 2 gives "3/2",
    // not red.
    storage.setItemQtyByID("crop-01", 1);
    storage.setItemQtyByID("rawproduct-01", 3);
    eng::Node* icon = iconAt("product-01-01", {300, 300})->getOwner();
    ProductPopupMenu* popup = ProductPopupMenu::toggleBeside(icon, "product-01-01");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(), "ProductComponentMenu");
    EXPECT_EQ(popup->getLocalZOrder(), 1010);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.9f);
    EXPECT_EQ(popup->getDirection(), ProductPopupMenu::Right);
    // The width is read from the popup, so the check does not depend on the layout's size. Half
    // the scaled width is added to 400: a width of 400, for example, would give 400 + 180 = 580.
    EXPECT_NEAR(popup->getPosition().x, 300 + 100 + popup->getContentSize().width * 0.9f * 0.5f,
                1e-3);
    EXPECT_NEAR(popup->getPosition().y, 300, 1e-3);

    eng::Node* panel = popup->getChildByName("product_detail");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel, "product_name"), "Bread");
    EXPECT_EQ(textOf(panel, "product_time"), "5 min");
    eng::Node* quantity =
        panel->getChildByName("panel_right_top")->getChildByName("panel_quantity");
    EXPECT_EQ(textOf(quantity, "product_quantity"), "5");
    const eng::Color4B red(255, 0, 0, 255);
    struct Row {
        const char* name;
        bool visible;
        const char* amount;
        bool isRed;
    };
    for (const Row& r :
         {Row{"product_res_1", true, "1/2", true}, Row{"product_res_2", true, "3/2", false},
          Row{"product_res_3", false, nullptr, false},
          Row{"product_res_4", false, nullptr, false}}) {
        SCOPED_TRACE(r.name);
        eng::Node* row = panel->getChildByName(r.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isVisible(), r.visible);
        // Hidden rows have a null amount in the table, so they must leave before the text is
        // compared with it.
        if (!r.visible) continue;
        auto* amount =
            row->getChildByName("product_icon")->getChildByName<eng::ui::Text*>("product_amount");
        EXPECT_EQ(amount->getString(), r.amount);
        EXPECT_EQ(amount->getTextColor() == red, r.isRed);
    }
}

TEST_F(ProductPopupsTest, ASecondRecipeCallClosesTheShownOne) {
    eng::Node* icon = iconAt("product-01-01", {300, 300})->getOwner();
    ASSERT_NE(ProductPopupMenu::toggleBeside(icon, "product-01-01"), nullptr);
    // Null is the expected result here: the call found the popup open and closed it instead of
    // making another.
    EXPECT_EQ(ProductPopupMenu::toggleBeside(icon, "product-01-01"), nullptr);
    // Lets a frame pass before counting, so the closing need not be complete within the call.
    frame();
    EXPECT_EQ(shown(ProductPopupMenu::kNodeName), 0);
    // Shows that closing leaves nothing behind that would make the next call take the popup for
    // open.
    EXPECT_NE(ProductPopupMenu::toggleBeside(icon, "product-01-01"), nullptr) << "a third opens it";
    EXPECT_EQ(shown(ProductPopupMenu::kNodeName), 1);
}

}  // namespace
}  // namespace farmtest
