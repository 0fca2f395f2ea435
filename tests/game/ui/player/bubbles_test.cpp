#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/ui/player/item_bubble.h"
#include "game/ui/player/message_bubble.h"
#include "tests/game/world/asset_fixture.h"

namespace {

class BubbleTest : public farmtest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        AssetTest::TearDown();
    }
    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
};

// The visitor may name the item before the bubble enters or after; its
// picture and its name in the player's language show either way.
TEST_F(BubbleTest, TheItemBubbleShowsTheItemSetBeforeOrAfterItEnters) {
    ItemBubble* early = ItemBubble::create();
    early->setItemImage("product-01-01");
    EXPECT_EQ(early->getItemImageView(), nullptr);
    scene()->addChild(early);
    ASSERT_NE(early->getItemImageView(), nullptr);
    EXPECT_EQ(early->getItemImageView()->getTextureFile(), "product/product-01-01.png");
    ASSERT_NE(early->getItemNameLabel(), nullptr);
    EXPECT_EQ(early->getItemNameLabel()->getString(),
              LanguageManager::getInstance()->getStringForKey("uiObject.product-01-01.name"));
    EXPECT_FALSE(early->getItemNameLabel()->getString().empty());

    ItemBubble* late = ItemBubble::create();
    scene()->addChild(late);
    late->setItemImage("feed-02");
    EXPECT_EQ(late->getItemImageView()->getTextureFile(), "product/feed-02.png");
    EXPECT_EQ(late->getItemNameLabel()->getString(),
              LanguageManager::getInstance()->getStringForKey("uiObject.feed-02.name"));
}

TEST_F(BubbleTest, EachMessageBubbleIsItsOwnCopyFittedToItsText) {
    MessageBubble* first = MessageBubble::createWithTempNode();
    MessageBubble* second = MessageBubble::createWithTempNode();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->getMessageText() && first->getBubbleBase());
    EXPECT_NE(first->getMessageText(), second->getMessageText());
    first->setMessage("Tap the bakery");
    second->setMessage("Tap the bakery to collect the bread it baked for you");
    EXPECT_EQ(first->getMessageText()->getString(), "Tap the bakery");
    EXPECT_EQ(second->getMessageText()->getString().size(), 52u);
    const float shortWidth = first->getBubbleBase()->getContentSize().width;
    const float longWidth = second->getBubbleBase()->getContentSize().width;
    EXPECT_GT(shortWidth, 2 * MessageBubble::kPaddingX);
    EXPECT_GT(longWidth, shortWidth);
}

}  // namespace
