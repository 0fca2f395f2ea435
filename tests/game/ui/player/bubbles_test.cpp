/*
 * Tests the item bubble, which shows a picture and a translated name, and the message bubble,
 * which resizes to its text. Both run against the real assets with a bare scene on the director.
 * The item bubble is tried with its item set on either side of entering the scene, while the
 * message bubbles are measured without being added to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    // Assets are set up before the scene. The main loop then runs once with no time passing, so
    // the scene is in place before a test calls scene().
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
    // Setting the item early only remembers it: the picture does not exist until the bubble is
    // added to the scene.
    EXPECT_EQ(early->getItemImageView(), nullptr);
    scene()->addChild(early);
    ASSERT_NE(early->getItemImageView(), nullptr);
    EXPECT_EQ(early->getItemImageView()->getTextureFile(), "product/product-01-01.png");
    ASSERT_NE(early->getItemNameLabel(), nullptr);
    EXPECT_EQ(early->getItemNameLabel()->getString(),
              LanguageManager::getInstance()->getStringForKey("uiObject.product-01-01.name"));
    // Without this, the comparison above would also pass if both sides were empty.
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
    // Two bubbles must not share a text node, or a message set on one would change the other.
    EXPECT_NE(first->getMessageText(), second->getMessageText());
    // The default message is reported by getMessage() while the text node itself is still blank.
    EXPECT_EQ(first->getMessage(), MessageBubble::kDefaultMessage);
    EXPECT_EQ(first->getMessageText()->getString(), "");
    EXPECT_FALSE(first->isTouchEnabled());

    // A text within the template's area keeps the template's sizes, even
    // after a longer one grew the bubble.
    const eng::Size baseText = first->getBaseTextSize();
    const eng::Size baseBubble = first->getBaseBubbleSize();
    // This area is the divisor in the scale below, so it must be above zero.
    ASSERT_GT(baseText.width * baseText.height, 0);
    // Grows the bubble first, so the short text after it proves that sizes are computed from the
    // template and not from the last size.
    first->setMessage("Tap the bakery to collect the bread it baked for you, then sell it");
    first->setMessage("Hi");
    EXPECT_EQ(first->getMessageText()->getContentSize(), baseText);
    EXPECT_EQ(first->getBubbleBase()->getContentSize(), baseBubble);

    // A longer one grows text and background alike by the area it needs.
    const std::string text = "Tap the bakery to collect the bread it baked for you, then sell it";
    second->setMessage(text);
    EXPECT_EQ(second->getMessageText()->getString(), text);
    const eng::Size rendered = second->getMessageText()->getAutoRenderSize();
    const float needed = rendered.width * (rendered.height + MessageBubble::kLineSpacing) * 1.6f;
    // Width and height are both multiplied by k, so the area grows by k squared, hence the root.
    // With a base of 100 by 50 and a needed area of 20000, k is 2 and the text becomes 200 by 100.
    const float k = std::sqrt(needed / (baseText.width * baseText.height));
    ASSERT_GT(k, 1.0f);
    const eng::Size grown = second->getMessageText()->getContentSize();
    EXPECT_NEAR(grown.width, baseText.width * k, 0.01f);
    EXPECT_NEAR(grown.height, baseText.height * k, 0.01f);
    // The background is 40 larger than the text in each direction; this margin is not scaled by k.
    EXPECT_NEAR(second->getBubbleBase()->getContentSize().width, grown.width + 40, 0.01f);
    EXPECT_NEAR(second->getBubbleBase()->getContentSize().height, grown.height + 40, 0.01f);
}

}  // namespace
