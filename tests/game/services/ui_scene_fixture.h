#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/data/static/game_globals.h"
#include "game/ui/hud/go_to_storage_menu.h"
#include "game/ui/hud/guild_exp_menu.h"
#include "game/ui/hud/main_ui.h"
#include "tests/engine/skeleton/skeleton_fixture.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/support/one_finger.h"

namespace farmtest {

// A HUD that publishes fixed fly targets and counts its refreshes; it lays
// nothing out, so entering the scene is no refresh.
class RecordingHud : public MainUI {
public:
    static RecordingHud* create();
    void onEnter() override { eng::Layer::onEnter(); }
    eng::Vec2 getExpPositionOnScreen() const override { return {900, 680}; }
    eng::Vec2 getCoinPositionOnScreen() const override { return {1000, 680}; }
    eng::Vec2 getPremiumCoinPositionOnScreen() const override { return {1100, 680}; }
    eng::Vec2 getShopIconPositionOnScreen() const override { return {60, 60}; }
    void loadDataToNode() override { ++refreshes; }
    int refreshes = 0;
};

// A storage bar with a fixed store icon position that counts its refreshes;
// it lays nothing out and does not fade.
class RecordingStorageBar : public GoToStorageMenu {
public:
    static RecordingStorageBar* create(int type, bool closing = false);
    void onEnter() override { eng::Node::onEnter(); }
    eng::Vec2 getStorageIconPositionOnScreen() const override { return {640, 600}; }
    void loadDataToNode() override { ++refreshes; }
    int refreshes = 0;
};

// The same for the guild bar.
class RecordingGuildBar : public GuildExpMenu {
public:
    static RecordingGuildBar* create();
    void onEnter() override { eng::Node::onEnter(); }
    eng::Vec2 getGxpDestination() const override { return {500, 520}; }
    void loadDataToNode() override { ++refreshes; }
    int refreshes = 0;
};

// A 1280 x 720 running scene over a temporary resource root with the
// packaged layouts, shaders and language files behind it, the door skeleton
// of the skeleton tests, the pictures the feedback shows, fresh storage and
// user data, stored settings of its own and the phone layout set; one
// finger touches it.
class UiSceneTest : public SkeletonTest, public OneFinger {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames for that many seconds of 1/60 s each.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    SettingsSandbox settings;
    FreshStorage storage;
    FreshUserData users;
};

}  // namespace farmtest
