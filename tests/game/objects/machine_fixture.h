#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/machine_kinds.h"
#include "game/tutorials/tutorial_manager.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

// A running scene with the packaged skeletons and static data, a map root
// at the origin, fresh storage and user data, the server clock at kStart,
// settings and the helper list in a temporary directory, and the guild
// joined with three helpers sharing 600 s.
class MachineTest : public AssetTest {
protected:
    static constexpr int64_t kStart = 1'800'000'000'000;

    void SetUp() override;
    void TearDown() override;

    // The server clock, in ms; it moves on in whole seconds with the device
    // clock, so checks against it allow one second.
    static void setNow(int64_t ms);
    static int64_t now();
    static void frames(int n, float dt = 1.0f / 60.0f);
    // A tap (touch down and up at once) at the world point.
    static void tap(const eng::Vec2& point);
    // A world point on the skeleton's bounding boxes; the origin when none.
    static eng::Vec2 pointOnSkeleton(eng::SkeletonAnimation* skeleton);
    // The actions written since the test started.
    std::string newActions() const;

    // A kind on the map root, at (x, 0) so kinds stand apart.
    template <class Kind>
    Kind* add(float x = 400.0f) {
        Kind* machine = Kind::create();
        machine->setPosition(eng::Vec2(x, 100));
        machine->setMap(map);
        machine->setMapLayer(layer);
        root->addChild(machine);
        return machine;
    }
    // A stored record of the player's world; kept by the test.
    ProductionBuildingData* storedRecord(const std::string& id, const std::string& model,
                                         bool launched);
    // A job of the item due at finishMs.
    static ProductionData* job(const std::string& id, const std::string& itemId, int64_t finishMs);

    eng::Node* root = nullptr;
    eng::TileMap* map = nullptr;
    eng::TileMapLayer* layer = nullptr;
    SettingsSandbox settings;
    FreshStorage storage;
    FreshUserData users;
    RecordingTutorials tutorials;
    LogCapture log;
    std::vector<std::unique_ptr<ProductionBuildingData>> records;
    size_t batchStart = 0;
};

}  // namespace farmtest
