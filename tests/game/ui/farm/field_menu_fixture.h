#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "tests/game/objects/farm_objects_fixture.h"

class FarmSlot;

namespace farmtest {

// The small fixture farm with the six crops of the fields' seed list,
// unlocked at levels 1 to 6 ("crop-01" grows in 5 s, the others in 60 s,
// and finishing a 60-s job at once costs 10 diamonds), the player at
// level 10.
class FieldMenuTest : public FarmObjectsTest {
public:
    static eng::Node* sceneChild(const char* name);

protected:
    void SetUp() override;

    // A field of the player's at the tile; with a job of the crop when
    // secondsLeft >= 0 (ripe at 0).
    FarmSlot* field(const eng::Vec2& tile, const std::string& crop = "",
                    long long secondsLeft = -1);
    // Where a finger dragging an icon stands over the tile: its diamond.
    eng::Vec2 overTile(const eng::Vec2& tile) const { return pointOn(tile); }
    // Frames of 1/60 s with the clock moving along.
    void frames(int n) { seconds(static_cast<float>(n) / 60.0f); }
    // How many actions of the type were written since the test began.
    int actionsOf(const std::string& type) const;
};

}  // namespace farmtest
