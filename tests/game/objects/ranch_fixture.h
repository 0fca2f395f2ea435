#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/objects/ranch.h"
#include "tests/game/objects/farm_objects_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

// The small farm of FarmObjectsTest with the ranch items in the static data
// (eggs take 300 s and give 2 experience, milk 600 s, bacon 900 s), a barn
// of 100, feed of every kind in storage, the chicken ranch opened and the
// engine's random engine seeded.
class RanchTest : public FarmObjectsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A pen of the kind standing at the tile of the farm.
    template <class Kind>
    Kind* pen(const eng::Vec2& tile = eng::Vec2(1, 4)) {
        Kind* ranch = Kind::create();
        place(ranch, tile);
        return ranch;
    }
    // The pen's first animal after adding one.
    static RanchAnimal* addAnimal(Ranch* ranch);
    // The world point of the animal's middle.
    static eng::Vec2 pointOnAnimal(const RanchAnimal* animal);
    static bool isIn(const RanchAnimal* animal, const State<RanchAnimal>& state) {
        return &animal->getAI()->getCurrentState() == &state;
    }
    // The animation the animal's skin plays on the track; "" for none.
    static std::string animationOn(RanchAnimal* animal, int track);
    // Feeds the animal as the pen's menu does when feed is dropped on it.
    static bool feed(Ranch* ranch, RanchAnimal* animal);
    // Makes the animal's job due now and runs a frame.
    void makeDue(RanchAnimal* animal);
    long long nowMs() const;

    StorageBuildingData barn;
    LogCapture log;
};

}  // namespace farmtest
