/*
 * Gives the window tests one real window and a way to read back what was drawn in it. The host is
 * opened once per suite and left null when opening or launching fails, which turns each test into
 * a skip. SetUp() gives the director a new view for every test, draw() runs a frame and copies it
 * into `pixels`, and at(), boxOf(), drawnBox() and drawnCount() read that copy, so draw() has to
 * come before them.
 */
#include "tests/engine/window/window_fixture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <memory>

#include "engine/core/autorelease_pool.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/gl_view.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/window_host.h"

namespace farmtest {

namespace {

// Stb may deliver the encoded image in several pieces, so each one is appended to the string
// behind `context`.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

// Launches with nothing (each test sets its own view) and notes where it
// was sent.
class TestApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { notes.push_back("background"); }
    void applicationWillEnterForeground() override { notes.push_back("foreground"); }
    std::vector<std::string> notes;
};

// Declared before the host that points to it, so at program exit it is destroyed after the host.
TestApplication application;
std::unique_ptr<eng::WindowHost> sharedHost;

}  // namespace

std::string pngBytes(int width, int height, const std::function<eng::Color4B(int, int)>& pixel) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            eng::Color4B c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::string bytes;
    // The last argument is the row stride in bytes: four channels per pixel with no padding, as
    // the loops above packed them.
    stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

void WindowTest::SetUpTestSuite() {
    if (sharedHost) return;
    sharedHost =
        std::make_unique<eng::WindowHost>(&application, eng::WindowOptions{"tests", WIDTH, HEIGHT});
    // Null is the single sign of failure that SetUp() and TearDown() test.
    if (!sharedHost->isOpen() || !sharedHost->launch()) sharedHost.reset();
}

void WindowTest::TearDownTestSuite() {
    // Scene, textures and pooled objects go while the host still exists, since GL objects can only
    // be deleted while their context is there.
    director()->reset();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::AutoreleasePool::getInstance()->drain();
    sharedHost.reset();
}

eng::WindowHost* WindowTest::host() { return sharedHost.get(); }
std::vector<std::string>& WindowTest::applicationNotes() { return application.notes; }
eng::GLRenderBackend* WindowTest::backend() { return sharedHost->getBackend(); }

void WindowTest::SetUp() {
    // GTEST_SKIP returns from here, so the base SetUp() has not run either and TearDown() must
    // leave out its counterpart.
    if (!sharedHost) GTEST_SKIP() << "no display";
    RenderTest::SetUp();
    eng::GLView* view = eng::GLView::createWithFrameSize("tests", eng::Size(WIDTH, HEIGHT));
    view->setDesignResolutionSize(WIDTH, HEIGHT, eng::ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    backend()->setView(*view);
}

void WindowTest::TearDown() {
    if (sharedHost) RenderTest::TearDown();
}

void WindowTest::draw() {
    director()->mainLoop(1.0f / 60.0f);
    pixels = backend()->readPixels();
}

eng::Color4B WindowTest::at(int x, int y) const {
    // Rows are stored from the top while y counts from the bottom. For at(10, 200) the row is 240
    // - 1 - 200 = 39, and the index (39 * 320 + 10) * 4 = 49960.
    size_t i = (static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + static_cast<size_t>(x)) * 4;
    return eng::Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

PixelBox WindowTest::boxOf(const std::function<bool(const eng::Color4B&)>& keep) const {
    // Starts inside out, so the first kept pixel sets all four edges. When nothing is kept, maxX
    // stays -1, below minX, and empty() is true.
    PixelBox box{WIDTH, HEIGHT, -1, -1};
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!keep(at(x, y))) continue;
            box.minX = std::min(box.minX, x);
            box.minY = std::min(box.minY, y);
            box.maxX = std::max(box.maxX, x);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

namespace {
// Channels up to 8 still count as black and alpha is ignored: (8, 8, 8) is not drawn, (9, 0, 0)
// is.
bool isDrawn(const eng::Color4B& c) { return c.r > 8 || c.g > 8 || c.b > 8; }
}  // namespace

PixelBox WindowTest::drawnBox() const { return boxOf(isDrawn); }

int WindowTest::drawnCount() const {
    int count = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) count += isDrawn(at(x, y)) ? 1 : 0;
    }
    return count;
}

::testing::AssertionResult near(const eng::Color4B& actual, const eng::Color4B& expected,
                                int tolerance) {
    // Takes ints so that the difference can go negative: 0 against 3 gives -3, which passes at the
    // default tolerance of 3. Alpha is not compared.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "drawn (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

}  // namespace farmtest
