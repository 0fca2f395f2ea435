/*
 * Sets up and clears the shared engine state around each rendering test. SetUp points the file
 * lookup at the test's own folder and the packaged resources, then runs an empty scene for one
 * frame. TearDown undoes this, because the director, caches and queues are single instances that
 * the next test will use again.
 */
#include "tests/engine/render/render_fixture.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"

namespace farmtest {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string pngBytes(int width, int height) {
    // All bytes are 0xff, which gives opaque white pixels in RGBA.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0xff);
    std::string bytes;
    stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

std::string packagedResources() {
    // The environment variable takes precedence over the path compiled in, so a test binary can be
    // run against another source tree.
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

void RenderTest::SetUp() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(root.path());
    files->setSearchPaths({packagedResources()});
    // Fonts cached under earlier search paths must not answer for this test's files.
    eng::FontCache::getInstance()->clear();
    scene = eng::Scene::create();
    // The drawing tests find their commands by node name.
    director()->getRenderer()->setRecordsNames(true);
    scene->setName("Scene");
    director()->runWithScene(scene);
    frame();
}

void RenderTest::TearDown() {
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    // The texture loader is stopped first, so that no background load is still running while the
    // caches are emptied. The worker setting is then switched back on for tests that turned it
    // off.
    textures->waitForQuit();
    textures->setWorkerThreadEnabled(true);
    director()->getRenderer()->setRecordsNames(false);
    director()->reset();
    eng::MainThreadQueue::getInstance()->drain();
    textures->removeAllTextures();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::FontCache::getInstance()->clear();
    // Drained after the director and the caches have been cleared, so that objects released along
    // the way go too.
    eng::AutoreleasePool::getInstance()->drain();
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace farmtest
