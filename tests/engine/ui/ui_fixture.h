#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "tests/support/one_finger.h"
#include "tests/support/temp_dir.h"

namespace farmtest {

// Resources under a fresh temporary root with the packaged fonts behind it,
// and a running 1280 x 720 scene, touched with one finger. Tear-down empties
// the caches, the reader registry and the soft keyboard.
class UiTest : public ::testing::Test, public OneFinger {
protected:
    void SetUp() override;
    void TearDown() override;

    // An opaque PNG of that size under the resource root.
    void writePng(const std::string& relativePath, int width, int height) const;

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static eng::Renderer* renderer() { return director()->getRenderer(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Records each event the widget's callback receives as "began",
    // "moved", "ended" or "cancelled".
    static void record(eng::ui::Widget* widget, std::vector<std::string>* events);

    TempDir root;
    eng::Scene* scene = nullptr;
};

}  // namespace farmtest
