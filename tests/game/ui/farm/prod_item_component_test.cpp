/*
 * Checks how a product icon's component animates the node it is attached to: growth on a press,
 * the return on release, and the jump of a quantity label. Time moves only through seconds(),
 * after which the tests read scales, positions and the number of running actions. Actions are
 * counted by tag as well, to tell the component's own from others on the same node.
 */
#include "game/ui/farm/prod_item_component.h"

#include <gtest/gtest.h>

#include "engine/actions/delay_time.h"
#include "engine/scene/node.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

class ProdItemComponentTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        icon = eng::Node::create();
        icon->setContentSize(eng::Size(100, 100));
        icon->setPosition(200, 200);
        scene->addChild(icon);
        item = ProdItemComponent::create("product-01-01", icon->getPosition());
        // A fatal failure here also keeps the test body from running, so the tests can use item
        // without checking it.
        ASSERT_NE(item, nullptr);
        icon->addComponent(item);
    }

    eng::Node* icon = nullptr;
    ProdItemComponent* item = nullptr;
};

TEST_F(ProdItemComponentTest, RestsAtScaleOneWithTheQuantityLabelAtItsLayoutPlace) {
    EXPECT_EQ(icon->getComponent(ProdItemComponent::kName), item);
    EXPECT_EQ(item->getItemID(), "product-01-01");
    EXPECT_EQ(item->getItemInitPos(), eng::Vec2(200, 200));
    EXPECT_FLOAT_EQ(item->getItemInitScale(), 1.0f);
    EXPECT_EQ(item->getQtyInitPos(), eng::Vec2(47.08f, 137.54f));
    EXPECT_FLOAT_EQ(item->getQtyInitScale(), 1.0f);
    EXPECT_EQ(item->getDetailLayoutPath(), "UI/phone/product_detail_b.csb");
}

// The press starts over from the resting scale whatever the icon was doing,
// grows it, and the release puts it back at once.
TEST_F(ProdItemComponentTest, APressGrowsTheIconAndTheReleasePutsItBack) {
    // Resting scale 0.8 and current scale 1.1 differ on purpose: only a real reset gives the 0.8
    // expected right after the press.
    item->setItemInitScale(0.8f);
    icon->setScale(1.1f);
    // Five seconds is far longer than the test waits, so this action can vanish from the count
    // only by being stopped, not by finishing.
    icon->runAction(eng::DelayTime::create(5.0f));
    item->onTouchBegan();
    EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u) << "the icon's other actions stop";
    EXPECT_EQ(icon->getNumberOfRunningActionsByTag(ProdItemComponent::kPressActionTag), 1u);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.3f);

    item->onTouchBegan();
    seconds(0.1f);
    item->onTouchEnded();
    EXPECT_EQ(icon->getNumberOfRunningActionsByTag(ProdItemComponent::kPressActionTag), 0u);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
    // Waits as long as the full growth was given above, so a growth left running would show in the
    // scale.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.8f) << "nothing grows it after the release";
}

// The jump ends on the target grown to 1.5; eased out at rate 0.2 it barely
// leaves the start in its first half; a second jump replaces the first.
TEST_F(ProdItemComponentTest, TheQuantityLabelJumpsToTheTargetAndGrows) {
    eng::Node* label = eng::Node::create();
    label->setPosition(item->getQtyInitPos());
    icon->addChild(label);
    item->itemQtyMoveUpAnimation(label, 0.2f, eng::Vec2(90, 220));
    // The same call again: without replacement two actions would run and the count below would be
    // 2.
    item->itemQtyMoveUpAnimation(label, 0.2f, eng::Vec2(90, 220));
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(label->getNumberOfRunningActionsByTag(ProdItemComponent::kQtyMoveUpActionTag), 1u);
    seconds(0.1f);
    // Halfway through the 0.2 s the label may have covered less than a tenth of the way: 47.08 +
    // 0.1 * 42.92 = 51.37.
    EXPECT_LT(label->getPosition().x, 47.08f + 0.1f * (90 - 47.08f));
    // Brings the total to 0.3 s, past the jump's 0.2 s, so the end values are final.
    seconds(0.2f);
    EXPECT_NEAR(label->getPosition().x, 90.0f, 1e-3);
    EXPECT_NEAR(label->getPosition().y, 220.0f, 1e-3);
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
}

TEST_F(ProdItemComponentTest, WithoutAnIconNothingPlays) {
    // Never added to a node, so it has no owner to animate or to place a popup by. Getting through
    // the calls without a crash is part of the test.
    ProdItemComponent* loose = ProdItemComponent::create("product-01-01", eng::Vec2());
    ASSERT_NE(loose, nullptr);
    loose->onTouchBegan();
    loose->onTouchEnded();
    loose->itemQtyMoveUpAnimation(nullptr, 0.2f, eng::Vec2(90, 220));
    loose->callProductDetailMenu();
    EXPECT_EQ(scene->getChildByName("ProductDetailMenu"), nullptr);
}

}  // namespace
}  // namespace farmtest
