#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/vec2.h"
#include "game/data/player/world_object_data.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/one_finger.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Scene;
class TileMapLayer;
}  // namespace eng

class GameObject;

namespace farmtest {

// The player "me" at level 10 on the small fixture farm, in a running
// scene with the packaged skeletons loaded and the English texts: a stopped
// clock at kNowMs, a silo of 10, static data in which "crop-01" grows in
// 5 s for 3 experience and "crop-02" in 60 s, and fresh storage, user data
// and tutorials. The map and its root stand at the origin, so map and world
// points are the same.
class FarmObjectsTest : public AssetTest, public OneFinger {
protected:
    static constexpr long long kNowMs = 1500000000000LL;

    FarmObjectsTest();
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s for that long, with the clock moving along.
    void seconds(float s);
    // Places the object on the map at the tile, as the player's.
    void place(GameObject* object, const eng::Vec2& tile);
    // A point that lies on the object standing at the tile; by default the
    // middle of the tile's diamond.
    eng::Vec2 pointOn(const eng::Vec2& tile, float above = 48.0f) const;
    // The world point of a point in the skin's own space, checked to lie on
    // one of the skin's bounding boxes.
    static eng::Vec2 pointOnSkin(eng::SkeletonAnimation* skin, const eng::Vec2& inSkin);
    // A growing job of the item finishing after that many seconds, in a
    // record owned by the world's list.
    ProductionBuildingData* recordWithJob(const std::string& itemId, long long secondsLeft);

    static eng::Scene* scene();
    // The actions written since the test began.
    std::string newActions() const;
    static std::string generalBatch();
    // The text of the running scene's floating popup; "" without one.
    static std::string popupText();
    static std::string text(const std::string& key);
    void setLevel(int level);
    // How many times the tutorials were sent the message.
    int messageCount(const std::string& key, const std::string& message) const;

    eng::ManualClock clock;
    SettingsSandbox settings;
    FreshUserData users;
    FreshStorage storage;
    RecordingTutorials tutorials;
    StorageBuildingData silo;
    eng::Node* root = nullptr;
    eng::TileMapLayer* layer = nullptr;

private:
    eng::ScopedClock _installed;
    std::string _previousAccount;
    size_t _batchStart = 0;
};

}  // namespace farmtest
