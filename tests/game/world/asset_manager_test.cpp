#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/world/asset_list.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using farmtest::FreshAssetManager;

class AssetManagerTest : public farmtest::AssetTest {};

TEST_F(AssetManagerTest, CountsTheSoundsAtOnceAndEveryPictureAfterTheQueueDrains) {
    farmtest::LogCapture log;
    FreshAssetManager assets;
    // The music and the effects as one; every picture, the sprite sheets
    // too, is on its way from the texture cache.
    EXPECT_EQ(assets.getCompletedAsset(), 2);
    EXPECT_EQ(assets.getTotalNumOfAsset(), 61);
    EXPECT_TRUE(assets.getSkeletonDataCache().empty());

    drain();
    EXPECT_EQ(assets.getCompletedAsset(), 61);
    EXPECT_EQ(assets.getSkeletonDataCache().size(), asset_list::skeletons().size());
    for (const asset_list::Skeleton& entry : asset_list::skeletons()) {
        EXPECT_NE(assets.getSkeletonData(entry.name), nullptr) << entry.name;
    }
    EXPECT_FALSE(log.contains("AssetManager")) << log.lines().front();

    for (const asset_list::Texture& entry : asset_list::textures()) {
        eng::Texture2D* texture = eng::TextureCache::getInstance()->getTextureForKey(entry.path);
        ASSERT_NE(texture, nullptr) << entry.path;
        EXPECT_EQ(texture->hasMipmaps(), entry.mipmap) << entry.path;
        if (entry.mipmap) {
            EXPECT_EQ(texture->getTexParameters().minFilter, eng::gl::LINEAR_MIPMAP_NEAREST);
        }
    }
    // The interface's sheet is drawn near its own size: mipmaps would pick a
    // smaller level and blur the names printed on the item icons.
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        eng::Texture2D* texture = eng::TextureCache::getInstance()->getTextureForKey(sheet.image);
        ASSERT_NE(texture, nullptr) << sheet.image;
        EXPECT_EQ(texture->hasMipmaps(), sheet.mipmap) << sheet.image;
    }
    EXPECT_FALSE(
        eng::TextureCache::getInstance()->getTextureForKey("atlas/icons-1.png")->hasMipmaps());
}

// The world's sheet is one texture for the sprites that draw its frames and
// the skeletons whose atlases name it, the texture cache's own entry: were
// the sheet loaded apart for its frames, every field next to its crop would
// cost a draw call of its own.
TEST_F(AssetManagerTest, TheWorldSheetsFramesAndSkeletonsDrawFromOneTexture) {
    FreshAssetManager assets;
    drain();
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->getTextureForKey("atlas/world-1.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->hasMipmaps());
    for (const char* frame : {"building/farm_slot/farm-plot.png", "kegs.png"}) {
        const eng::SpriteFrame* found =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        ASSERT_NE(found, nullptr) << frame;
        EXPECT_EQ(found->getTexture(), sheet) << frame;
    }
    for (const char* skeleton : {"crop-01", "home", "cow", "truck"}) {
        const eng::SkeletonData* data = assets.getSkeletonData(skeleton);
        ASSERT_NE(data, nullptr) << skeleton;
        EXPECT_EQ(data->getAtlas()->getPages()[0].texture, sheet) << skeleton;
    }
}

TEST_F(AssetManagerTest, SharedFilesStillGiveEachEntryItsOwnData) {
    FreshAssetManager assets;
    drain();
    // Two entries over one picture and atlas, each with its own skeleton file.
    const eng::SkeletonData* movies = assets.getSkeletonData("03-05");
    const eng::SkeletonData* last = assets.getSkeletonData("06");
    ASSERT_TRUE(movies && last);
    EXPECT_NE(movies, last);
    EXPECT_NE(movies->findAnimation("tutorial-003"), nullptr);
    EXPECT_EQ(last->findAnimation("tutorial-003"), nullptr);
    EXPECT_NE(last->findAnimation("tutorial-006"), nullptr);
    // Three atlases over one skeleton file.
    const eng::SkeletonData* a = assets.getSkeletonData("butterflya");
    const eng::SkeletonData* b = assets.getSkeletonData("butterflyb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->getAtlas()->getFile(), b->getAtlas()->getFile());
}

TEST_F(AssetManagerTest, TheFirstEntryOfANameStaysEvenWhenItIsEmpty) {
    FreshAssetManager assets;
    drain();
    eng::Texture2D* picture =
        eng::TextureCache::getInstance()->getTextureForKey("atlas/world-1.png");
    ASSERT_NE(picture, nullptr);
    const eng::SkeletonData* home = assets.getSkeletonData("home");

    // A later completion under a loaded name keeps the first data.
    assets.textureDidFinishLoadingCreateSpine(picture, "tutorial/01-02_images/01-02.atlas",
                                              "tutorial/tutorial-001-002.json", "home", false);
    EXPECT_EQ(assets.getSkeletonData("home"), home);
    // A name whose first load failed stays empty, and every completion counts.
    assets.textureDidFinishLoadingCreateSpine(nullptr, "building/home_images/home.atlas",
                                              "building/home.json", "later", true);
    assets.textureDidFinishLoadingCreateSpine(picture, "building/home_images/home.atlas",
                                              "building/home.json", "later", true);
    ASSERT_EQ(assets.getSkeletonDataCache().count("later"), 1u);
    EXPECT_EQ(assets.getSkeletonData("later"), nullptr);
    EXPECT_EQ(assets.getCompletedAsset(), 64);
}

// A pack with one file taken away still finishes, and says which file.
class MissingAssetTest : public farmtest::AssetTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingAssetTest, LoadingStillReachesTheTotalAndLogsTheMissingFile) {
    farmtest::TempDir root;
    std::filesystem::copy(farmtest::sourceDir() + "res", root.path() + "res",
                          std::filesystem::copy_options::recursive);
    const std::string removed = GetParam();
    ASSERT_TRUE(std::filesystem::remove(root.path() + "res/" + removed)) << removed;
    useRoot(root.path());

    farmtest::LogCapture log;
    FreshAssetManager assets;
    drain();
    EXPECT_EQ(assets.getCompletedAsset(), 61);
    EXPECT_EQ(assets.getSkeletonDataCache().size(), asset_list::skeletons().size());
    EXPECT_TRUE(log.contains(removed)) << removed;
}

INSTANTIATE_TEST_SUITE_P(
    OneFileEach, MissingAssetTest,
    ::testing::Values("tutorial/crops_multiply.png",          // plain texture
                      "mapInfo/big_map/image/map_mark.png",   // mipmapped texture
                      "mapInfo/big_map/sea.png",              // sprite sheet image
                      "atlas/icons-1.plist",                  // sprite sheet frames
                      "atlas/world-1.png",                    // sheet of frames and skeletons
                      "sound/bgm/bgm.mp3",                    // music
                      "sound/effect/Remove/remove_pond.mp3",  // one of the effects
                      "tutorial/08-09_images/08-09.png",      // skeleton picture
                      "building/barn.json",                   // skeleton file
                      "ranch_animal/cow_images/cow.atlas"));  // skeleton atlas

TEST_F(AssetManagerTest, ASkeletonWhoseFilesFailIsCachedEmpty) {
    farmtest::TempDir root;
    std::filesystem::copy(farmtest::sourceDir() + "res", root.path() + "res",
                          std::filesystem::copy_options::recursive);
    root.write("res/building/barn.json", "{ not json");
    ASSERT_TRUE(std::filesystem::remove(root.path() + "res/env/pond_images/pond.atlas"));
    useRoot(root.path());

    FreshAssetManager assets;
    drain();
    for (const char* name : {"barn", "pond"}) {
        ASSERT_EQ(assets.getSkeletonDataCache().count(name), 1u) << name;
        EXPECT_EQ(assets.getSkeletonData(name), nullptr) << name;
    }
    EXPECT_NE(assets.getSkeletonData("silo"), nullptr);
}

}  // namespace
