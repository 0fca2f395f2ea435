/*
 * Builds the grass background at several sizes and checks its tile grid, its texture settings and
 * which tiles update() leaves visible. Visibility depends on where the map root held by the
 * WorldObjectManager singleton stands, so the last test sets a root, moves it and calls update()
 * again after each change. Two of the tests switch to a 100 x 50 picture, which keeps the expected
 * tile numbers easy to work out by hand.
 */
#include "game/world/grass_bg_node.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/asset_fixture.h"

namespace {

class GrassBGNodeTest : public farmtest::AssetTest {
protected:
    // A root whose grass picture is 100 x 50.
    void useSmallGrass() {
        useRoot(farmtest::sourceDir() + "tests/game/world/fixtures/grass_100x50/");
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test, so a root left in it would reach the
        // next one.
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        AssetTest::TearDown();
    }
};

TEST_F(GrassBGNodeTest, TilesOverlapByAPixelAndTheTextureGetsMipmaps) {
    useSmallGrass();
    // Whole tiles only: 250 / 100 gives 2 columns and 120 / 50 gives 2 rows, with the remainder
    // left uncovered.
    GrassBGNode* grass = GrassBGNode::createWithSize(250, 120);
    ASSERT_NE(grass, nullptr);
    ASSERT_EQ(grass->getRowCount(), 2);
    ASSERT_EQ(grass->getColumnCount(), 2);
    ASSERT_EQ(grass->getRows().size(), 2u);
    EXPECT_EQ(grass->getChildrenCount(), 4u);
    // Each step is a pixel shorter than the tile: 100 - 1 = 99 across and 50 - 1 = 49 up.
    const float xs[] = {0, 99};
    const float ys[] = {0, 49};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(grass->getRows()[r].size(), 2u);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(grass->getRows()[r][c]->getPosition(), eng::Vec2(xs[c], ys[r]));
        }
    }
    eng::Texture2D* texture =
        eng::TextureCache::getInstance()->addImage(GrassBGNode::kGrassTexture);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texture->getTexParameters(),
              (eng::Texture2D::TexParams{eng::gl::NEAREST_MIPMAP_NEAREST, eng::gl::NEAREST,
                                         eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE}));
}

TEST_F(GrassBGNodeTest, AnAreaSmallerThanATileHasNoTilesAndAMissingPictureNoNode) {
    GrassBGNode* grass = GrassBGNode::createWithSize(191, 500);  // the packaged tile is 192 wide
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->getChildrenCount(), 0u);
    grass->update(0);  // nothing to show, nothing to index

    useRoot(farmtest::sourceDir() + "tests/game/world/fixtures/");
    EXPECT_EQ(GrassBGNode::createWithSize(1000, 1000), nullptr);
}

TEST_F(GrassBGNodeTest, ShowsOnlyTheTilesUnderTheScreen) {
    useSmallGrass();
    GrassBGNode* grass = GrassBGNode::createWithSize(100 * 40, 50 * 60);
    ASSERT_NE(grass, nullptr);
    auto shown = [&](int r, int c) { return grass->getRows()[r][c]->isVisible(); };

    // No farm yet: nothing is shown.
    grass->update(0);
    EXPECT_FALSE(shown(0, 0));

    // The screen's lower-left corner lies at (250, 120) of the map root.
    eng::Node* mapRoot = eng::Node::create();
    mapRoot->setPosition(eng::Vec2(-250, -120));
    WorldObjectManager::getInstance()->setMapRoot(mapRoot);
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    ASSERT_GT(screen.width, 0);
    // On a 960 x 640 screen, for example, the last row is 760 / 50 = 15 plus 1, so 16, and the
    // last column 1210 / 100 = 12 plus 2, so 14. The first shown tile is (2, 2), from 120 / 50 and
    // 250 / 100.
    const int lastRow = std::min(59, static_cast<int>((120 + screen.height) / 50) + 1);
    const int lastColumn = std::min(39, static_cast<int>((250 + screen.width) / 100) + 2);
    grass->update(0);
    EXPECT_FALSE(shown(1, 2));
    EXPECT_FALSE(shown(2, 1));
    EXPECT_TRUE(shown(2, 2));
    EXPECT_TRUE(shown(lastRow, lastColumn));
    // On a screen large enough to reach row 59 there is no next row, and indexing it would run off
    // the vector.
    if (lastRow < 59) {
        EXPECT_FALSE(shown(lastRow + 1, lastColumn));
    }
    if (lastColumn < 39) {
        EXPECT_FALSE(shown(lastRow, lastColumn + 1));
    }

    // Far past the area's top right the range is clamped to its last tiles.
    mapRoot->setPosition(eng::Vec2(-100000, -100000));
    grass->update(0);
    EXPECT_FALSE(shown(2, 2));
    EXPECT_TRUE(shown(59, 39));

    // A map root scaled to nothing has no finite screen corners: the range
    // still stays inside the area.
    mapRoot->setScale(0);
    // No expectation follows: the test is that the call returns without indexing outside the rows.
    grass->update(0);
}

}  // namespace
