#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/director.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_dir.h"

namespace farmtest {

// PNG file bytes of an opaque picture of the given size.
std::string pngBytes(int width, int height);

// The packaged resource tree of the source checkout, ending with '/'.
std::string packagedResources();

// Resources under a fresh temporary root, with the packaged resources (the
// fonts) behind it; a running scene on a fresh director. Tear-down stops
// the texture loader and empties every cache.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void writePng(const std::string& relativePath, int width, int height) const {
        root.write(relativePath, pngBytes(width, height));
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::Renderer* renderer() { return director()->getRenderer(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    TempDir root;
    eng::Scene* scene = nullptr;
};

}  // namespace farmtest
