/*
 * Clones widget trees with clone() and compares each copy with its source, once across many kinds
 * of child and once through many levels. The first test builds its tree in rowTemplate(), hangs a
 * touch callback, a component, a running action and a scheduled step on it, then expects the look
 * in the copy and none of those four. It finishes by tapping the copy, so both trees are in the
 * scene and their callbacks can be told apart. The second test nests six levels and follows the
 * copy down by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::Node;
using eng::Vec2;
using eng::ui::Button;
using eng::ui::ImageView;
using eng::ui::Text;
using eng::ui::Widget;
using CloneTest = farmtest::UiTest;

// A shop-row template: panels, texts, a touchable grey icon, a button, a
// plain node holding a sprite, and a small list.
Widget* rowTemplate() {
    // The first test repeats these values as literals in its expectations, so a change here needs
    // the same change there. The picture files named below are expected to exist before this runs,
    // because the icon's and the dot's sizes are taken from them rather than set.
    Widget* row = Widget::create();
    row->setName("shop_item");
    row->setContentSize(eng::Size(400, 100));
    row->setAnchorPoint(Vec2(0, 1));

    auto* panel = eng::ui::Layout::create();
    panel->setName("item_text");
    panel->setContentSize(eng::Size(200, 100));
    panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(eng::Color3B(10, 20, 30));
    row->addChild(panel);
    // The text hangs under the panel, not the row, so the copy has to go two levels down to
    // include it.
    Text* name = Text::create("Field", "UI/GROBOLD.ttf", 24);
    name->setName("item_name");
    name->setTextColor(eng::Color4B(255, 0, 0, 255));
    name->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
    name->setPosition(Vec2(100, 70));
    panel->addChild(name);

    ImageView* icon = ImageView::create("shop_item/field.png");
    icon->setName("item_icon");
    icon->setTouchEnabled(true);
    icon->setSwallowTouches(false);
    icon->setGrey(true);
    icon->setScale(0.8f);
    icon->setLocalZOrder(3);
    icon->setPosition(Vec2(300, 50));
    icon->setColor(eng::Color3B(128, 128, 128));
    icon->setOpacity(200);
    row->addChild(icon);

    Button* buy = Button::create("UI/buy.png", "UI/buy_down.png");
    buy->setName("buy");
    buy->setBright(false);
    buy->setTitleText("Buy");
    buy->setVisible(false);
    row->addChild(buy);

    Node* marker = Node::create();
    marker->setName("marker");
    eng::Sprite* dot = eng::Sprite::create("UI/dot.png");
    dot->setName("dot");
    dot->setFlippedX(true);
    marker->addChild(dot);
    row->addChild(marker, -1);

    auto* list = eng::ui::ListView::create();
    list->setName("mini_list");
    list->setContentSize(eng::Size(100, 50));
    // Items go in through pushBackCustomItem, and the test asks the copied list for them with
    // getItems(). The copy must therefore know them as list items; having them as mere child nodes
    // would not do.
    for (const char* itemName : {"a", "b"}) {
        Widget* item = Widget::create();
        item->setName(itemName);
        item->setContentSize(eng::Size(100, 40));
        list->pushBackCustomItem(item);
    }
    row->addChild(list);
    return row;
}

// Lists direct children in getChildren() order, so comparing two such lists catches a missing, an
// extra or a reordered child. It says nothing of types or deeper levels, which the test checks
// with casts and lookups of its own.
std::vector<std::string> childNames(const Node* node) {
    std::vector<std::string> names;
    for (Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
}

TEST_F(CloneTest, CopiesEveryChildAndItsLookButNoCallbacksComponentsActionsOrSteps) {
    // Written before the template is built, so that the pictures load. The 90 by 80 and 8 by 8
    // sizes come back as the content sizes expected of the copied icon and dot.
    writePng("shop_item/field.png", 90, 80);
    writePng("UI/buy.png", 120, 50);
    writePng("UI/buy_down.png", 120, 50);
    writePng("UI/dot.png", 8, 8);
    Widget* original = rowTemplate();
    scene->addChild(original);
    auto* icon = static_cast<ImageView*>(original->getChildByName("item_icon"));
    int originalTaps = 0;
    icon->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::ENDED) ++originalTaps;
    });
    // The component, the action and the scheduled step are attached before clone() runs; attached
    // later, their absence from the copy would prove nothing.
    auto* component = eng::Component::create();
    component->setName("Button");
    icon->addComponent(component);
    original->runAction(eng::RotateBy::create(1.0f, 90.0f));
    original->scheduleUpdate();

    // The source is already in the scene here, while the copy has no parent until it is added
    // further down. No frame runs in between.
    Widget* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(childNames(copy), childNames(original));
    EXPECT_EQ(copy->getContentSize(), eng::Size(400, 100));
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0, 1));

    // getChildByName gives a plain Node pointer, so the dynamic_cast doubles as a type check: a
    // clone that made a bare node here would yield null and stop the test before the pointer is
    // used.
    auto* name =
        dynamic_cast<Text*>(copy->getChildByName("item_text")->getChildByName("item_name"));
    ASSERT_NE(name, nullptr);
    // A different address shows that the copy has a text of its own instead of sharing the
    // source's.
    EXPECT_NE(name, original->getChildByName("item_text")->getChildByName("item_name"));
    EXPECT_EQ(name->getString(), "Field");
    EXPECT_EQ(name->getFontName(), "UI/GROBOLD.ttf");
    EXPECT_EQ(name->getFontSize(), 24);
    EXPECT_EQ(name->getTextColor(), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(name->getOutlineSize(), 2);
    EXPECT_EQ(name->getPosition(), Vec2(100, 70));
    auto* panel = static_cast<eng::ui::Layout*>(copy->getChildByName("item_text"));
    EXPECT_EQ(panel->getBackGroundColor(), eng::Color3B(10, 20, 30));

    auto* iconCopy = dynamic_cast<ImageView*>(copy->getChildByName("item_icon"));
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_EQ(iconCopy->getTextureFile(), "shop_item/field.png");
    // This size was never set on the icon; it matches the PNG, so the copy must have its picture
    // as well as the file name.
    EXPECT_EQ(iconCopy->getContentSize(), eng::Size(90, 80));
    EXPECT_TRUE(iconCopy->isTouchEnabled());
    EXPECT_FALSE(iconCopy->isSwallowTouches());
    EXPECT_TRUE(iconCopy->isGrey());
    // Exact comparison works because the same float literal was set, and copying a scale needs no
    // arithmetic.
    EXPECT_EQ(iconCopy->getScale(), 0.8f);
    EXPECT_EQ(iconCopy->getLocalZOrder(), 3);
    EXPECT_EQ(iconCopy->getColor(), eng::Color3B(128, 128, 128));
    EXPECT_EQ(iconCopy->getOpacity(), 200);
    EXPECT_EQ(iconCopy->getComponent("Button"), nullptr);

    auto* buy = dynamic_cast<Button*>(copy->getChildByName("buy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getPressedFile(), "UI/buy_down.png");
    EXPECT_FALSE(buy->isBright());
    EXPECT_EQ(buy->getTitleText(), "Buy");
    EXPECT_FALSE(buy->isVisible());

    auto* dot = dynamic_cast<eng::Sprite*>(copy->getChildByName("marker")->getChildByName("dot"));
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isFlippedX());
    EXPECT_EQ(dot->getContentSize(), eng::Size(8, 8));
    EXPECT_EQ(copy->getChildByName("marker")->getLocalZOrder(), -1);

    auto* list = dynamic_cast<eng::ui::ListView*>(copy->getChildByName("mini_list"));
    ASSERT_NE(list, nullptr);
    // Fatal on purpose: getItem(1) below needs a second item.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "b");

    // The source has one action running and its update scheduled at this point, so zero and false
    // can only describe the copy's own state.
    EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(copy));

    // The copy takes touches through its own listener and callback only.
    copy->setPosition(Vec2(0, 600));
    // With the anchor at (0, 1), position (0, 600) is the row's top left corner. The 400 by 100
    // row then covers x 0 to 400 and y 500 to 600, inside the 1280 by 720 scene.
    scene->addChild(copy);
    original->setVisible(false);
    int copyTaps = 0;
    iconCopy->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::ENDED) ++copyTaps;
    });
    // (45, 40) is the middle of the 90 by 80 icon in its own coordinates. Converting it through
    // the copied icon takes the row's position and the icon's 0.8 scale into account.
    tap(iconCopy->convertToWorldSpace(Vec2(45, 40)));
    EXPECT_EQ(copyTaps, 1);
    EXPECT_EQ(originalTaps, 0);
}

TEST_F(CloneTest, CopiesTheWholeDepthThroughPlainNodesAndScrollContent) {
    Widget* top = Widget::create();
    Node* parent = top;
    for (int depth = 1; depth <= 6; ++depth) {
        // Odd depths get a plain node and even ones a widget, except that depth 3 becomes a scroll
        // view. The chain is Node, Widget, ScrollView, Widget, Node, Widget, so a clone that stops
        // at plain nodes would already lose level 2.
        Node* next = depth % 2 ? static_cast<Node*>(Node::create()) : Widget::create();
        if (depth == 3) next = eng::ui::ScrollView::create();
        next->setName("level_" + std::to_string(depth));
        // Each level has its own position, which lets the walk below notice properties that ended
        // up on the wrong level.
        next->setPosition(Vec2(depth, depth));
        parent->addChild(next);
        parent = next;
    }
    Widget* copy = top->clone();
    Node* node = copy;
    for (int depth = 1; depth <= 6; ++depth) {
        // At depth 4 the current node is the scroll view. The lookup then goes through a
        // ScrollView pointer, so that class's own getChildByName is used even if the function is
        // not virtual.
        auto* view = dynamic_cast<eng::ui::ScrollView*>(node);
        node = view ? view->getChildByName("level_" + std::to_string(depth))
                    : node->getChildByName("level_" + std::to_string(depth));
        // Checked at every level because the next round calls through this pointer.
        ASSERT_NE(node, nullptr) << "level " << depth;
        EXPECT_EQ(node->getPosition(), Vec2(depth, depth));
    }
    // The deepest node had no children, so the clone must not have added any.
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

}  // namespace
