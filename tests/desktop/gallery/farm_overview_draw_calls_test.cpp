// The demo farm the gallery shows, drawn from the asset pack through the
// window's OpenGL backend: its sprites and skeletons come from a few shared
// sheets, so the whole farm takes a handful of draw calls. A change that
// loads a sheet's picture twice, points an atlas at a picture of its own or
// creates a sprite from a file instead of the sheet's frame splits the
// batches and fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/renderer.h"
#include "engine/window/gl_render_backend.h"
#include "game/data/static/game_globals.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/engine/window/window_fixture.h"

namespace farmtest {
namespace {

std::string sourceDir() {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    return root ? root : FARM_SOURCE_DIR_DEFAULT;
}

class FarmOverviewDrawCallsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        eng::FileUtils::getInstance()->setResourceRoot(sourceDir());
        eng::FileUtils::getInstance()->setSearchPaths({"res"});
        _padPhone = "phone";
        // The whole pack, decoded inside the requests.
        eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
        assets = AssetManager::getInstance();
        eng::MainThreadQueue::getInstance()->drain();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            WorldObjectManager::getInstance()->setMapRoot(nullptr);
            WorldObjectManager::getInstance()->setMap(nullptr);
            _debug = false;
        }
        WindowTest::TearDown();
    }

    AssetManager* assets = nullptr;
};

TEST_F(FarmOverviewDrawCallsTest, TheDemoFarmDrawsFromItsSheetsInAFewDrawCalls) {
    ASSERT_EQ(assets->getCompletedAsset(), assets->getTotalNumOfAsset());
    FarmOverviewScene* farm = FarmOverviewScene::create();
    ASSERT_NE(farm, nullptr);
    scene->addChild(farm);
    draw();

    size_t pictures = 0;
    for (const eng::RenderCommand& command : renderer()->getCommands()) {
        if (command.textureObject) ++pictures;
    }
    EXPECT_GT(pictures, 100u) << "the farm's fields, crops, buildings and trees";
    EXPECT_GT(drawnCount(), WIDTH * HEIGHT / 4);
    // The ground's tiles, every object of the farm from the world's sheet,
    // and the item icons above the machines from the icons sheet. (The
    // machines' sparks have none to show in the first frame.)
    EXPECT_EQ(backend()->getDrawCallCount(), 3);
}

}  // namespace
}  // namespace farmtest
