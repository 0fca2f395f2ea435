#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/player/world_object_data.h"
#include "game/world/world_object_manager.h"

namespace farmtest {

// World building against the fixture map of fixtures/farm_map, found as
// "mapInfo/big_map/big_map.csb" through the resource root: 40 x 90 tiles,
// every tile free. Its clearable obstacles (map properties) that parse:
//   "5,10" kind 1, "12,20" kind 8 (pond), "8,14" kind 7, " 9, 16 " kind 5,
//   "12,30" kind 1, "7,9" kind 8, "5,6" kind 2, "10,30" kind 3;
// and ones that must place nothing: "0,12", "7,0" (first column / row),
// "abc", "3,4" (a number, not text), "50,5" (off the map), "6,18" (kind 9),
// "6,19" (kind -1), "6,21" ("2x"). "Tile Layer 2" lists "4,40" kind 7 and
// "3,50" kind 2, and "6,42" kind 8 and "0,44" that place nothing.
class WorldBuildingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    WorldObjectManager* world() const { return WorldObjectManager::getInstance(); }
    // Names of the map root's children that are world objects, in order.
    static std::vector<std::string> objectNames(eng::Node* root);
    // The occupant of the player's grid cell; null for a free or missing one.
    GameObject* occupant(int x, int y) const;
    // Checks that the objects of tests/game/net/fixtures/own_bundle.json
    // that hold tiles (the pen, the barn, the silo and a field) stand on the
    // map root and own their tiles.
    void expectOwnBundleObjectsStand() const;
    // The text of a bundle of tests/game/net/fixtures.
    static std::string readNetBundle(const std::string& file);
    // Reads a bundle of tests/game/net/fixtures into the world's lists.
    static void applyNetBundle(const std::string& file, int type);

    template <class Record>
    Record* addRecord(const std::string& id, const std::string& model, int x, int y) {
        auto record = std::make_unique<Record>();
        record->world_object_id = id;
        record->world_object_model_id = model;
        record->world_id = "u1-farm";
        record->x = x;
        record->y = y;
        Record* kept = record.get();
        world()->addWorldObjectData(std::move(record));
        return kept;
    }
};

}  // namespace farmtest
