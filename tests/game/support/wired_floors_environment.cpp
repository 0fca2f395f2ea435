// Every game test program runs with the floors wired, as the application
// runs: an object opens its menu, a manager reaches the truck, the error
// listener opens the popup. A test that wants to watch such a call sets its
// own recording filler over the wired one.
#include <gtest/gtest.h>

#include "game/app/floor_wiring.h"

namespace {

class WiredFloors : public ::testing::Environment {
public:
    void SetUp() override { wireFloors(); }
};

const ::testing::Environment* const kWiredFloors =
    ::testing::AddGlobalTestEnvironment(new WiredFloors);

}  // namespace
