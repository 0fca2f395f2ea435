/*
 * Points the resource lookup at the source tree's res folder for the object's lifetime, gets the
 * shared asset manager made under it, and puts the saved lookup back on destruction.
 */
#include "tests/game/integration/packaged_skeletons.h"

#include "engine/core/main_thread_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "game/world/asset_manager.h"

namespace logintest {

PackagedSkeletons::PackagedSkeletons()
    : _root(eng::FileUtils::getInstance()->getResourceRoot()),
      _paths(eng::FileUtils::getInstance()->getSearchPaths()) {
    // The initialisers have already copied the old root and paths, so overwriting both here loses
    // nothing.
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(false);
    AssetManager::getInstance();
    eng::MainThreadQueue::getInstance()->drain();
}

PackagedSkeletons::~PackagedSkeletons() {
    eng::TextureCache::getInstance()->setWorkerThreadEnabled(true);
    eng::FileUtils::getInstance()->setResourceRoot(_root);
    eng::FileUtils::getInstance()->setSearchPaths(_paths);
}

}  // namespace logintest
