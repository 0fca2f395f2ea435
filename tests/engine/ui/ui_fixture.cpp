/*
 * Brings the engine's shared singletons into a known state before each UI test and empties them
 * afterwards, so that tests in one process do not affect each other. It also holds the helpers
 * that make picture files and turn touch events into words.
 */
#include "tests/engine/ui/ui_fixture.h"

#include <stb/stb_image_write.h>

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/ui/reader_registry.h"
#include "engine/ui/soft_keyboard.h"

namespace farmtest {

namespace {

// Matches the write callback of stb_image_write. The context is the string owned by writePng, and
// the data is appended because it may arrive in several pieces.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

// The environment variable wins over the path built in at compile time, which lets the tests run
// against another source tree.
std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

// Tests compare these exact words, so changing a spelling breaks their expectations.
const char* kindName(eng::ui::TouchEventType type) {
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            return "began";
        case eng::ui::TouchEventType::MOVED:
            return "moved";
        case eng::ui::TouchEventType::ENDED:
            return "ended";
        case eng::ui::TouchEventType::CANCELED:
            return "cancelled";
    }
    return "?";
}

}  // namespace

void UiTest::SetUp() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(root.path());
    files->setSearchPaths({packagedResources()});
    eng::FontCache::getInstance()->clear();
    // The drawing tests find their commands by node name.
    director()->getRenderer()->setRecordsNames(true);
    scene = eng::Scene::create();
    director()->runWithScene(scene);
    frame();
}

void UiTest::TearDown() {
    eng::ui::SoftKeyboard::getInstance()->reset();
    eng::ui::ReaderRegistry::getInstance()->clear();
    director()->getRenderer()->setRecordsNames(false);
    // Resetting the director comes before the caches are emptied, so the scene is given up before
    // the textures and fonts it used.
    director()->reset();
    eng::MainThreadQueue::getInstance()->drain();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::FontCache::getInstance()->clear();
    eng::AutoreleasePool::getInstance()->drain();
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::FileUtils::getInstance()->setSearchPaths({});
}

void UiTest::writePng(const std::string& relativePath, int width, int height) const {
    // Four bytes of 0xff per pixel give opaque white; a 90 by 80 picture takes 28800 bytes in rows
    // of 360.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0xff);
    std::string bytes;
    stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, pixels.data(), width * 4);
    root.write(relativePath, bytes);
}

void UiTest::record(eng::ui::Widget* widget, std::vector<std::string>* events) {
    // Only the pointer is captured, so the vector must outlive any touch the widget can still
    // receive.
    widget->addTouchEventListener(
        [events](eng::Ref*, eng::ui::TouchEventType type) { events->push_back(kindName(type)); });
}

}  // namespace farmtest
