#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/vec2.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/game_scene_managers.h"
#include "game/world/gameplay_layer.h"
#include "game/world/gameplay_touch_handler.h"

namespace eng {
class TileMap;
}  // namespace eng

namespace farmtest {

// A tile map as large as the real farm where the camera is concerned:
// 52 x 64 tiles of 192 x 96, 9984 x 6144 points, so the margins
// (1246, 8767, 1705, 5387) leave a window wider and taller than the screen.
// Autoreleased.
eng::TileMap* makeCameraMap();

// Stands in for the managers while it lives, so a gameplay layer leaving
// the stage saves nothing.
class SilentSavePoint : public GameSceneManagers {
public:
    SilentSavePoint() { replaceInstance(this); }
    ~SilentSavePoint() override { replaceInstance(nullptr); }
    void pushAndSendActions() override {}
    void writeHelperList() override {}
    void writeTutorialProgress() override {}
    void writeGuildData() override {}
};

// The camera over the camera map in a running scene: the player's gameplay
// layer (z 1) and the map touch handler (z 4) moving it, built for the
// layout set. The map root is WorldObjectManager's until cleared.
struct CameraNodes {
    GameplayLayer* layer = nullptr;
    GameplayTouchHandler* handler = nullptr;
    eng::Node* mapRoot = nullptr;
};
CameraNodes placeCamera(eng::Scene* scene, const std::string& padPhone);
// Lets go of the map and its root and puts the globals back to their
// start-up values.
void clearCamera();

// A running 1280 x 720 scene holding the player's gameplay layer over the
// camera map (z 1) and the map touch handler (z 4), with a manual wall clock
// for the gesture recognizer and the "phone" layout set. The save point of
// the layer goes to a silent stand-in.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static eng::Director* director() { return eng::Director::getInstance(); }
    // Frames of 1/60 s, the wall clock keeping pace.
    void frames(int n);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Builds the layer and the handler for that layout set.
    void build(const std::string& padPhone);

    // The map root's point under a screen point.
    eng::Vec2 mapPointUnder(const eng::Vec2& screen) const;
    // The screen point of a point of the layer's own (unscaled) space.
    eng::Vec2 screenOf(const eng::Vec2& layerPoint) const;

    eng::ManualClock clock{1000000000000};
    eng::ScopedClock installed{&clock};
    eng::Scene* scene = nullptr;
    GameplayLayer* layer = nullptr;
    GameplayTouchHandler* handler = nullptr;
    eng::Node* mapRoot = nullptr;
    SilentSavePoint savePoint;
};

}  // namespace farmtest
