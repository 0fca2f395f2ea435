/*
 * Sets up the field-menu tests: it loads a six-crop data set over the base farm, puts free or
 * planted fields on tiles, and looks up scene children and written actions for the checks.
 */
#include "tests/game/ui/farm/field_menu_fixture.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_slot.h"
#include "tests/game/net/written_actions.h"

namespace farmtest {
namespace {

// Unlock levels run from 1 to 6 in crop order, so a player's level decides how many seeds are
// open.
const char kSixCrops[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "exp": "3", "duration": "5", "unlock_level": 1},
    "crop-02": {"item_id": "crop-02", "exp": "1", "duration": "60", "unlock_level": 2},
    "crop-03": {"item_id": "crop-03", "exp": "1", "duration": "60", "unlock_level": 3},
    "crop-04": {"item_id": "crop-04", "exp": "1", "duration": "60", "unlock_level": 4},
    "crop-05": {"item_id": "crop-05", "exp": "1", "duration": "60", "unlock_level": 5},
    "crop-06": {"item_id": "crop-06", "exp": "1", "duration": "60", "unlock_level": 6}},
  "monetization_cost": {"60": {"second": 60, "cost": 10}}})";

}  // namespace

void FieldMenuTest::SetUp() {
    FarmObjectsTest::SetUp();
    StaticDataManager::getInstance()->setData(std::string(kSixCrops));
}

// The crop name decides: when it is empty the field is free and secondsLeft is not read. The slot
// is placed on its tile before its data is created.
FarmSlot* FieldMenuTest::field(const eng::Vec2& tile, const std::string& crop,
                               long long secondsLeft) {
    FarmSlot* slot = FarmSlot::create();
    place(slot, tile);
    if (crop.empty()) {
        slot->createNewInstance();
    } else {
        slot->createNewInstanceByDataClass(recordWithJob(crop, secondsLeft));
    }
    return slot;
}

// Searches the direct children of the running scene, not deeper ones.
eng::Node* FieldMenuTest::sceneChild(const char* name) {
    return eng::Director::getInstance()->getRunningScene()->getChildByName(name);
}

int FieldMenuTest::actionsOf(const std::string& type) const {
    int n = 0;
    for (const WrittenAction& action : writtenActions(newActions())) n += action.type == type;
    return n;
}

}  // namespace farmtest
