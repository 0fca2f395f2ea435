/*
 * Points the engine's shared file lookup at the source tree before each test, with textures
 * decoded without the worker thread, then puts the singletons back and empties their caches.
 */
#include "tests/game/world/asset_fixture.h"

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"

namespace farmtest {

std::string sourceDir() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    // The slash is added here, so callers append "res" straight on; a variable set to an empty
    // text still counts as set.
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/";
}

void AssetTest::SetUp() {
    useRoot(sourceDir());
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
}

void AssetTest::useRoot(const std::string& root) {
    eng::FileUtils::getInstance()->setResourceRoot(root);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
}

void AssetTest::drain() { eng::MainThreadQueue::getInstance()->drain(); }

void AssetTest::TearDown() {
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    textures->waitForQuit();
    // Waiting completions run before the caches are emptied, or a late one could fill them again.
    drain();
    textures->setWorkerThreadEnabled(true);
    textures->removeAllTextures();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::AutoreleasePool::getInstance()->drain();
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace farmtest
