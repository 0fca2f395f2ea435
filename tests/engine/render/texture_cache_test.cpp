/*
 * Checks that the texture cache keeps one texture for each path, whether a picture is loaded at
 * once or through a request that completes later. The asynchronous tests go through three steps:
 * addImageAsync makes the request, finishDecodes waits for the decoding, and frame delivers the
 * completions. They run with the worker thread on and off and expect the same result, so callers
 * need not know which mode is set. The remaining tests cover loading inside the call, lookup by
 * path and the texture's parameters.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/render/texture2d.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Texture2D;
using eng::TextureCache;

// What each completion saw, by requested path, in completion order.
struct Completions {
    struct Call {
        Texture2D* texture;
        bool inCacheAtCompletion;
    };
    std::map<std::string, std::vector<Call>> byPath;
    int total = 0;

    // The returned callback keeps a pointer to this object, which therefore has to outlive each
    // frame that may still deliver it. The path is copied.
    TextureCache::Completion forPath(const std::string& path) {
        return [this, path](Texture2D* texture) {
            // The cache is asked from inside the callback, since a check after the frame could not
            // tell whether the texture was there in time.
            Texture2D* cached = TextureCache::getInstance()->getTextureForKey(path);
            // A failed load passes null, and the lookup then gives null too; testing the texture
            // first keeps that from counting as cached.
            byPath[path].push_back({texture, texture && cached == texture});
            ++total;
        };
    }
};

// Runs every case twice: decoding on the worker thread and inside the call.
class TextureCacheAsyncTest : public farmtest::RenderTest,
                              public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        cache->setWorkerThreadEnabled(GetParam());
    }
    // Lets every decode finish without running any completion.
    void finishDecodes() { cache->waitForQuit(); }

    TextureCache* cache = TextureCache::getInstance();
};

TEST_P(TextureCacheAsyncTest, EveryRequestCompletesExactlyOnceOnALaterFrame) {
    farmtest::LogCapture logs;
    writePng("a.png", 3, 2);
    writePng("cached.png", 5, 4);
    // Begins like a PNG, so the file is found and the failure comes from decoding it.
    root.write("corrupt.png", "\x89PNG\r\n\x1a\n but no picture");
    Texture2D* cachedBefore = cache->addImage("cached.png");
    ASSERT_NE(cachedBefore, nullptr);

    Completions done;
    // "a.png" is asked for twice while neither request has completed, so both must end up with the
    // same texture. The others cover a picture already cached, one that does not exist and one
    // that does not decode.
    for (const char* path : {"a.png", "a.png", "cached.png", "missing.png", "corrupt.png"}) {
        cache->addImageAsync(path, done.forPath(path));
    }
    finishDecodes();
    // This holds without the worker as well: decoding then happens inside the request, but the
    // completion still waits for a frame.
    EXPECT_EQ(done.total, 0) << "a completion ran inside the request or outside a frame";

    frame();
    ASSERT_EQ(done.total, 5);
    ASSERT_EQ(done.byPath["a.png"].size(), 2u);
    Texture2D* a = done.byPath["a.png"][0].texture;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(done.byPath["a.png"][1].texture, a) << "one path, one texture";
    EXPECT_TRUE(done.byPath["a.png"][0].inCacheAtCompletion);
    EXPECT_EQ(a->getPixelsWide(), 3);
    EXPECT_EQ(a->getPixelsHigh(), 2);
    EXPECT_EQ(done.byPath["cached.png"].at(0).texture, cachedBefore);
    EXPECT_TRUE(done.byPath["cached.png"].at(0).inCacheAtCompletion);
    EXPECT_EQ(done.byPath["missing.png"].at(0).texture, nullptr);
    EXPECT_EQ(done.byPath["corrupt.png"].at(0).texture, nullptr);
    EXPECT_TRUE(logs.contains("TextureCache: cannot find missing.png"));
    // A file that exists is reported by its full path, a missing one by the path that was
    // requested.
    EXPECT_TRUE(logs.contains("TextureCache: cannot load " + root.path() + "corrupt.png"));

    frames(3);
    EXPECT_EQ(done.total, 5) << "a request completed twice";
}

TEST_P(TextureCacheAsyncTest, RequestMadeInsideACompletionWaitsForTheNextFrame) {
    writePng("a.png", 2, 2);
    int inner = 0;
    cache->addImageAsync("a.png", [&](Texture2D*) {
        // By now "a.png" is in the cache, so this request needs no decoding and the next frame is
        // enough to complete it. Were it delivered in the same frame, completions that keep making
        // requests could hold that frame up without end.
        cache->addImageAsync("a.png", [&](Texture2D* texture) {
            EXPECT_NE(texture, nullptr);
            ++inner;
        });
    });
    finishDecodes();
    frame();
    EXPECT_EQ(inner, 0);
    frame();
    EXPECT_EQ(inner, 1);
}

TEST_P(TextureCacheAsyncTest, SynchronousLoadDuringADecodeKeepsOneTexture) {
    writePng("a.png", 2, 2);
    Texture2D* delivered = nullptr;
    cache->addImageAsync("a.png", [&](Texture2D* texture) { delivered = texture; });
    // With the worker on, the decode may still be running here; with it off, it is already done.
    // Either way the completion must hand over the texture this call returned and not add a second
    // one.
    Texture2D* sync = cache->addImage("a.png");
    finishDecodes();
    frame();
    EXPECT_EQ(delivered, sync);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_P(TextureCacheAsyncTest, TextureRemovedBeforeItsCompletionIsBackInTheCache) {
    writePng("a.png", 2, 2);
    Texture2D* texture = cache->addImage("a.png");
    Completions done;
    cache->addImageAsync("a.png", done.forPath("a.png"));
    // The request is still pending, so it has to keep the texture alive through the removal and
    // put it back before the callback runs. No wait is needed, as a cached picture is not decoded
    // again.
    cache->removeAllTextures();
    frame();
    ASSERT_EQ(done.byPath["a.png"].size(), 1u);
    EXPECT_EQ(done.byPath["a.png"][0].texture, texture);
    EXPECT_TRUE(done.byPath["a.png"][0].inCacheAtCompletion);
}

// A pack queued at once keeps every worker busy together: each picture still
// completes once, with its own texture, whatever order the workers finish in.
TEST_P(TextureCacheAsyncTest, APackQueuedAtOnceCompletesEachPictureOnce) {
    // One more than a multiple of the workers, so the pack never divides evenly among them: 4
    // workers would get 13 pictures.
    const int pictures = static_cast<int>(TextureCache::workerCount()) * 3 + 1;
    // The width n + 1 marks each picture, so a texture delivered to the wrong request shows in its
    // size below.
    for (int n = 0; n < pictures; ++n) writePng("pack/" + std::to_string(n) + ".png", n + 1, 2);
    Completions done;
    for (int n = 0; n < pictures; ++n) {
        const std::string path = "pack/" + std::to_string(n) + ".png";
        cache->addImageAsync(path, done.forPath(path));
    }
    finishDecodes();
    frame();
    // One frame delivers the whole pack; completions are not spread over several frames.
    ASSERT_EQ(done.total, pictures);
    for (int n = 0; n < pictures; ++n) {
        const auto& calls = done.byPath["pack/" + std::to_string(n) + ".png"];
        ASSERT_EQ(calls.size(), 1u) << n;
        ASSERT_NE(calls[0].texture, nullptr) << n;
        EXPECT_TRUE(calls[0].inCacheAtCompletion) << n;
        EXPECT_EQ(calls[0].texture->getPixelsWide(), n + 1) << "picture " << n;
    }
}

// Bool supplies false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(WorkerAndInline, TextureCacheAsyncTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Worker" : "Inline";
                         });

using TextureCacheTest = farmtest::RenderTest;

TEST_F(TextureCacheTest, SynchronousLoadsAreKeyedByFullPath) {
    farmtest::LogCapture logs;
    writePng("pictures/a.png", 7, 9);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("pictures/a.png");
    ASSERT_NE(byName, nullptr);
    // The relative and the full path resolve to the same key, so no second texture is made.
    EXPECT_EQ(cache->addImage(root.path() + "pictures/a.png"), byName);
    EXPECT_EQ(cache->getTextureForKey("pictures/a.png"), byName);
    EXPECT_EQ(byName->getPath(), root.path() + "pictures/a.png");
    EXPECT_EQ(byName->getContentSize(), eng::Size(7, 9));

    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_TRUE(logs.contains("TextureCache: cannot find missing.png"));
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache->getTextureForKey("missing.png"), nullptr);

    cache->removeTextureForKey("pictures/a.png");
    EXPECT_EQ(cache->getTextureForKey("pictures/a.png"), nullptr);
}

TEST_F(TextureCacheTest, MipmapsAndParametersAreRecordedAsGiven) {
    writePng("a.png", 4, 4);
    Texture2D* texture = TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(texture->getTexParameters(),
              (Texture2D::TexParams{eng::gl::LINEAR, eng::gl::LINEAR, eng::gl::CLAMP_TO_EDGE,
                                    eng::gl::CLAMP_TO_EDGE}));
    // OpenGL treats a texture as incomplete when its minifying filter reads mipmaps that do not
    // exist, so they are made before such a filter is set.
    texture->generateMipmap();
    texture->setTexParameters(eng::gl::LINEAR_MIPMAP_NEAREST, eng::gl::LINEAR,
                              eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE);
    EXPECT_TRUE(texture->hasMipmaps());
    // The expected values are written as OpenGL's own numbers, so a wrong constant in eng::gl
    // would fail here instead of agreeing with itself.
    EXPECT_EQ(texture->getTexParameters().minFilter, 9985u);
    EXPECT_EQ(texture->getTexParameters().magFilter, 9729u);
    EXPECT_EQ(texture->getTexParameters().wrapS, 33071u);
    // The overload taking the whole struct replaces the parameters set before; its first two
    // values are the minifying and the magnifying filter.
    texture->setTexParameters({eng::gl::NEAREST_MIPMAP_NEAREST, eng::gl::NEAREST,
                               eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE});
    EXPECT_EQ(texture->getTexParameters().minFilter, 9984u);
    EXPECT_EQ(texture->getTexParameters().magFilter, 9728u);
}

}  // namespace
