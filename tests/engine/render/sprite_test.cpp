/*
 * Checks where a sprite gets its picture and size from, and which render command, if any, it
 * queues in a frame. The usual path is to make a 10 x 10 coin, name it and add it to the scene,
 * then let drawn run a frame and find the command by that name. A sprite that is not in the scene
 * is not visited, so adding must come before drawing. Each frame starts its commands afresh, so a
 * command has to be read before the next frame runs.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::RenderCommand;
using eng::Sprite;

class SpriteTest : public farmtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("product/coin.png", 10, 10);
    }

    // The sprite's command in the next frame, or null when it queued none.
    const RenderCommand* drawn(Sprite* sprite) {
        // The lookup goes by name and not by pointer, so the name must be unique among the nodes
        // drawn in this frame.
        frame();
        return renderer()->findByName(sprite->getName());
    }
    // Relies on the picture written in SetUp; the result of create is used without a null check.
    Sprite* addCoin(const std::string& name) {
        Sprite* sprite = Sprite::create("product/coin.png");
        sprite->setName(name);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(SpriteTest, PictureThatCannotLoadGivesNoSprite) {
    // This file exists but does not decode, so it fails at a later step than "missing.png".
    root.write("broken.png", "not a picture");
    farmtest::LogCapture logs;
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("Sprite: cannot load missing.png"));
    EXPECT_TRUE(logs.contains("Sprite: no sprite frame named nothing.png"));
}

TEST_F(SpriteTest, ContentSizeIsThePictureAndFlipMirrorsOnlyThePicture) {
    writePng("wide.png", 30, 12);
    Sprite* sprite = addCoin("coin");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    eng::Node* child = eng::Node::create();
    child->setPosition(3, 4);
    sprite->addChild(child);
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);
    const RenderCommand* command = drawn(sprite);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->flippedX);
    EXPECT_FALSE(command->flippedY);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
    // The anchor is the centre, so the sprite's lower left corner is at 100 - 5 = 95 on both axes,
    // and the child at (3, 4) lands on (98, 99). Were the child mirrored too, its x would be 95 +
    // 7 = 102.
    EXPECT_EQ(child->convertToWorldSpace(eng::Vec2::ZERO), eng::Vec2(98, 99))
        << "children keep their place when the picture flips";

    // A new texture resets the rectangle and the content size to the whole picture but leaves the
    // flip alone.
    sprite->setTexture(eng::TextureCache::getInstance()->addImage("wide.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 12));
    EXPECT_EQ(sprite->getTextureRect(), eng::Rect(0, 0, 30, 12));
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(SpriteTest, CommandCarriesTheLookOfTheSprite) {
    eng::Node* layer = eng::Node::create();
    layer->setName("GameplayLayer");
    scene->addChild(layer);
    Sprite* sprite = Sprite::create("product/coin.png");
    sprite->setName("home");
    layer->addChild(sprite);
    sprite->setPosition(50, 60);
    sprite->setGlobalZOrder(-3.5f);
    sprite->setColor(eng::Color3B(180, 180, 180));
    sprite->setOpacity(128);
    sprite->setBlendFunc(eng::BlendFunc::ADDITIVE);

    const RenderCommand* command = drawn(sprite);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->kind, RenderCommand::Kind::QUAD);
    EXPECT_EQ(command->node, sprite);
    EXPECT_EQ(command->namePath, "Scene/GameplayLayer/home");
    // -3.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(command->globalZ, -3.5f);
    EXPECT_EQ(command->transform, sprite->getNodeToWorldTransform());
    EXPECT_EQ(command->texture, root.path() + "product/coin.png");
    // The picture comes from its own file and not from a sheet, so there is no frame to name.
    EXPECT_EQ(command->frameName, "");
    EXPECT_EQ(command->program, eng::GLProgram::POSITION_TEXTURE_COLOR);
    EXPECT_EQ(command->blendFunc, eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(command->color, eng::Color3B(180, 180, 180));
    EXPECT_EQ(command->opacity, 128);
    EXPECT_FALSE(command->grey);
}

TEST_F(SpriteTest, GreyStateSwitchesToTheGreyProgramAndBack) {
    eng::GLProgramCache* programs = eng::GLProgramCache::getInstance();
    // A program other than the default is set first. With the default, a sprite that forgot its
    // earlier program and simply fell back would pass as well.
    eng::GLProgram* outline = eng::GLProgram::createWithName("outline");
    Sprite* sprite = addCoin("coin");
    sprite->setGLProgram(outline);

    sprite->setGrey(true);
    EXPECT_TRUE(sprite->isGrey());
    EXPECT_EQ(sprite->getGLProgram(), programs->getProgram(eng::GLProgram::GREY));
    const RenderCommand* command = drawn(sprite);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->grey);
    EXPECT_EQ(command->program, eng::GLProgram::GREY);

    sprite->setGrey(false);
    EXPECT_EQ(sprite->getGLProgram(), outline) << "leaving grey restores the program before it";
    // Null stands for the default program, so the getter still returns one.
    sprite->setGLProgram(nullptr);
    EXPECT_EQ(sprite->getGLProgram(), programs->getProgram(eng::GLProgram::POSITION_TEXTURE_COLOR));
}

TEST_F(SpriteTest, SpriteOutsideTheVisibleAreaQueuesNothing) {
    // Visible area: (0, 0) to (1280, 720); the coin is 10 x 10 around its position.
    const struct {
        const char* what;
        eng::Vec2 position;
        float scale;
        float rotation;
        bool queued;
    } cases[] = {
        {"centre", {640, 360}, 1, 0, true},
        {"overlapping the left edge", {-4, 360}, 1, 0, true},
        {"just left", {-6, 360}, 1, 0, false},
        {"just right", {1286, 360}, 1, 0, false},
        {"overlapping the right edge", {1284, 360}, 1, 0, true},
        {"just above", {640, 726}, 1, 0, false},
        {"just below", {640, -6}, 1, 0, false},
        {"scaled up into view", {-10, 360}, 3, 0, true},
        {"rotated corner into view", {-6.5f, 360}, 1, 45, true},
    };
    for (const auto& c : cases) {
        Sprite* sprite = addCoin("coin");
        sprite->setPosition(c.position);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        EXPECT_EQ(drawn(sprite) != nullptr, c.queued) << c.what;
        // Each case reuses the name "coin", so the sprite must go before the next lookup.
        sprite->removeFromParent();
    }

    eng::Node* farAway = eng::Node::create();
    // The sprite's own position would be in view; with the parent's it is at x = -360.
    farAway->setPosition(-1000, 0);
    scene->addChild(farAway);
    Sprite* sprite = Sprite::create("product/coin.png");
    sprite->setName("coin");
    sprite->setPosition(640, 360);
    farAway->addChild(sprite);
    EXPECT_EQ(drawn(sprite), nullptr) << "the parent's transform counts";
}

TEST_F(SpriteTest, ASpriteSkippedByItsParentsVisitIsOneItsOwnTestWouldNotQueue) {
    // A scaled, moved holder: the visit tests each sprite's box in the
    // holder's space first. Sprites on a fine grid across every edge.
    eng::Node* holder = eng::Node::create();
    // In the holder's space the visible area runs from about x = -55.5 to 2077.8 and y = -29.5 to
    // 1170.5, so the grid below crosses all four edges.
    holder->setPosition(33.3f, 17.7f);
    holder->setScale(0.6f);
    scene->addChild(holder);
    std::vector<Sprite*> sprites;
    for (float x = -80; x <= 2240; x += 7.3f) {
        for (float y : {-40.0f, -12.1f, -8.3f, 600.0f, 1170.0f, 1176.7f, 1190.0f}) {
            Sprite* sprite = Sprite::create("product/coin.png");
            // Numbered names let each sprite's command be found separately after the single frame.
            sprite->setName("coin " + std::to_string(sprites.size()));
            sprite->setPosition(x, y);
            // Every third sprite is larger. With seven sprites to a column, each row gets both
            // sizes, which matters near an edge: at y = 1176.7 the small one starts at 1171.7,
            // outside, and the large one at 1168.2, inside.
            sprite->setScale(sprites.size() % 3 == 0 ? 1.7f : 1.0f);
            holder->addChild(sprite);
            sprites.push_back(sprite);
        }
    }
    frame();
    size_t queued = 0;
    for (Sprite* sprite : sprites) {
        // Builds the world transform the way the tree does, parent first. The sprite's own test on
        // it is the reference: the early test in the holder's space may not skip a sprite that
        // this one would show.
        const eng::Mat4 world =
            holder->getNodeToWorldTransform() * sprite->getNodeToParentTransform();
        const bool shows = sprite->isVisibleToCamera(world);
        EXPECT_EQ(renderer()->findByName(sprite->getName()) != nullptr, shows)
            << sprite->getName() << " at " << sprite->getPositionX() << ", "
            << sprite->getPositionY();
        if (shows) ++queued;
    }
    // Guards the loop above, which would prove little if all sprites were in view or none were.
    EXPECT_GT(queued, 0u);
    EXPECT_LT(queued, sprites.size());
}

TEST_F(SpriteTest, SpriteWithoutPictureDrawsNothing) {
    // Creating a sprite without arguments succeeds, unlike naming a picture that cannot load; it
    // just has nothing to queue.
    Sprite* sprite = Sprite::create();
    sprite->setName("empty");
    scene->addChild(sprite);
    EXPECT_EQ(drawn(sprite), nullptr);
}

}  // namespace
