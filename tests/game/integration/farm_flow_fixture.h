#pragma once

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/farm_slot.h"
#include "game/ui/farm/shop_placement.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/game/integration/packaged_skeletons.h"
#include "tests/support/one_finger.h"

namespace logintest {

// A new account's farm against the development server: the world's records
// built into objects as a start-up builds them, touched with one finger,
// the actions sent and the next start-up read back.
class FarmFlowTest : public LoginTest, public farmtest::OneFinger {
protected:
    void TearDown() override {
        if (root) root->removeFromParent();
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        StorageDataManager::getInstance()->setBarnInfo(nullptr);
        StorageDataManager::getInstance()->setSiloInfo(nullptr);
        logintest::LoginTest::TearDown();
    }
    // The first field of the player's world records.
    static ProductionBuildingData* firstFieldRecord() {
        for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
            if (record->world_object_model_id == FarmSlot::kModelID)
                return dynamic_cast<ProductionBuildingData*>(record.get());
        }
        return nullptr;
    }
    // The barn and the silo, which the farm's building would register.
    static void registerStores() {
        for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
            auto* store = dynamic_cast<StorageBuildingData*>(record.get());
            if (!store) continue;
            if (store->world_object_model_id == "storage-a")
                StorageDataManager::getInstance()->setBarnInfo(store);
            if (store->world_object_model_id == "storage-b")
                StorageDataManager::getInstance()->setSiloInfo(store);
        }
    }
    // Frames of 1/60 s as fast as they run: walks take their game time,
    // not the test's.
    static void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Takes the farm off the stage and starts the game again.
    bool restart() {
        root->removeFromParent();
        root = nullptr;
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        return login();
    }
    // The player's farm built from the records as a start-up builds it:
    // the packaged map, the fixed buildings, every recorded object counted.
    bool buildFarm() {
        if (!WorldObjectManager::getInstance()->initGameObjects()) return false;
        root = WorldObjectManager::getInstance()->getMapRoot();
        return true;
    }
    // Takes the built farm down again, its objects and its map.
    void takeFarmDown() {
        WorldObjectManager::getInstance()->getWorldObjectList().clear();
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        WorldObjectManager::getInstance()->setMap(nullptr);
        WorldObjectManager::getInstance()->setMapLayer(nullptr);
        root = nullptr;
    }
    // The ids of the player's fields in the world records.
    static std::vector<std::string> fieldIds() {
        std::vector<std::string> ids;
        for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
            if (record->world_object_model_id == FarmSlot::kModelID)
                ids.push_back(record->world_object_id);
        }
        return ids;
    }
    // A field bought at the first tile of the rows below the starting
    // fields that the shop finds free; null with the shop's last refusal.
    static GameObject* buyFieldNearby(std::string* refusal) {
        for (int y = 76; y <= 80; ++y) {
            for (int x = 29; x <= 31; ++x) {
                GameObject* field = shop_placement::buyAndPlace(
                    FarmSlot::kModelID, eng::Vec2(static_cast<float>(x), static_cast<float>(y)),
                    refusal);
                if (field || refusal->rfind("no more", 0) == 0) return field;
            }
        }
        return nullptr;
    }
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }

    const logintest::PackagedSkeletons skeletons;
    eng::Node* root = nullptr;
};

}  // namespace logintest
