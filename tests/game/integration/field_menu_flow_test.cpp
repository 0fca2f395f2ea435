// The field menu played with one finger against the development server:
// the sickle over two ripe fields, a seed over the two fields it emptied,
// and, once the crops have grown, the sickle again; each start-up after
// shows what the player saw.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/app/error_popup.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/services/utils.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/farm_flow_fixture.h"
#include "tests/server/game_client.h"

namespace {

using logintest::AnswerCodes;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }

// Where the player's finger sees the farm's first field: about the middle
// of the window, the others beside it.
const eng::Vec2 kFirstFieldOnScreen(640, 260);
// Longer than a wheat crop grows (120 s on the development server).
constexpr int64_t kGrowthPassedMs = 121 * 1000;

class FieldMenuFlowTest : public logintest::FarmFlowTest {
protected:
    void SetUp() override {
        logintest::FarmFlowTest::SetUp();
        // The menus' layouts and the seed pictures come from the package.
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(FARM_SOURCE_DIR_DEFAULT) + "/res"});
    }
    void TearDown() override {
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::FarmFlowTest::TearDown();
    }

    // The farm of the last start-up on the stage, panned as the player
    // would, the first field in the middle; its first two fields kept.
    bool showFarm() {
        registerStores();
        if (!buildFarm()) return false;
        eng::Director::getInstance()->getRunningScene()->addChild(root);
        const std::vector<std::string> ids = fieldIds();
        if (ids.size() < 2) return false;
        first = root->getChildByName<FarmSlot*>(ids[0]);
        second = root->getChildByName<FarmSlot*>(ids[1]);
        if (!first || !second) return false;
        root->setPosition(root->getPosition() + kFirstFieldOnScreen - screenPointOf(first));
        return true;
    }
    void leaveFarm() {
        root->removeFromParent();
        takeFarmDown();
        first = second = nullptr;
    }
    // The middle of the field's diamond on the screen.
    static eng::Vec2 screenPointOf(const FarmSlot* field) {
        eng::TileMapLayer* layer = field->getMapLayer();
        return layer->convertToWorldSpace(
            Utils::convertToMapDrawingPosition(layer, field->getMapTileCoord()) + eng::Vec2(0, 48));
    }
    static FarmSlotOnClickMenu* fieldMenu() {
        return eng::Director::getInstance()
            ->getRunningScene()
            ->getChildByName<FarmSlotOnClickMenu*>(FarmSlotOnClickMenu::kNodeName);
    }
    // The menu's box pressed, dragged over both fields (lingering on each)
    // and released over the second.
    bool dragOverBothFields(const std::string& boxPath) {
        if (!pressMenuChild(boxPath)) return false;
        for (const FarmSlot* field : {first, second}) {
            drag(screenPointOf(field));
            drag(screenPointOf(field) + eng::Vec2(2, 1));
        }
        release(screenPointOf(second));
        return true;
    }
    bool cropsGone() const {
        return !first->getChildByName(FarmSlot::kCropName) &&
               !second->getChildByName(FarmSlot::kCropName);
    }
    bool cropsRipe() const {
        return first->getCrop() && first->getCrop()->getIsReady() && second->getCrop() &&
               second->getCrop()->getIsReady();
    }
    static const ProductionBuildingData* recordOf(const std::string& fieldId) {
        for (const auto& record : world()->getWorldObjectDatas()) {
            if (record->world_object_id == fieldId)
                return dynamic_cast<const ProductionBuildingData*>(record.get());
        }
        return nullptr;
    }
    // Both clocks as if the fields' crops had been sown that much earlier.
    void sowEarlier(int64_t ms) {
        for (FarmSlot* field : {first, second}) {
            for (ProductionData* job : field->getProductionBuildingInfo()->getProductions())
                job->finish_time -= ms;
            servertest::runSql(harness().dbPath(),
                               "UPDATE productions SET finish_ms = finish_ms - " +
                                   std::to_string(ms) + " WHERE user_id = '" + account_user_id +
                                   "' AND object_id = '" + field->getName() + "'");
        }
    }

    FarmSlot* first = nullptr;
    FarmSlot* second = nullptr;
};

TEST_F(FieldMenuFlowTest, SickleSeedAndSickleAgainOverTwoFieldsAreWhatTheNextStartsShow) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(showFarm());
    const std::string firstId = first->getName();
    const std::string secondId = second->getName();
    // A new account's fields hold ripe wheat.
    ASSERT_TRUE(runUntil([this] { return cropsRipe(); }, 5.0));
    int wheat = storage()->getItemQtyByID("crop-01");

    {
        AnswerCodes answers({"harvest", "produce"});
        tap(screenPointOf(first));
        ASSERT_NE(fieldMenu(), nullptr);
        ASSERT_TRUE(dragOverBothFields("ProductionMenu/item_box"));
        EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat + 4);
        ASSERT_TRUE(runUntil([this] { return cropsGone() && !fieldMenu(); }, 5.0));

        tap(screenPointOf(first));
        ASSERT_NE(fieldMenu(), nullptr);
        ASSERT_TRUE(dragOverBothFields("ProductionMenu/item_box_1"));
        for (const FarmSlot* field : {first, second}) {
            EXPECT_TRUE(field->getIsUsing());
            ASSERT_EQ(field->getProductionBuildingInfo()->getProductions().size(), 1u);
            EXPECT_EQ(field->getProductionBuildingInfo()->getProductions().front()->item_id,
                      "crop-01");
        }
        wheat += 4 - 2;
        EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat);
        ASSERT_TRUE(sendEverything());
        EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
        EXPECT_EQ(answers.codes["harvest"], (std::vector<int>{0, 0}));
        EXPECT_EQ(answers.codes["produce"], (std::vector<int>{0, 0}));
    }

    // The next start-up shows both fields sown.
    leaveFarm();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat);
    for (const std::string& id : {firstId, secondId}) {
        const ProductionBuildingData* record = recordOf(id);
        ASSERT_NE(record, nullptr) << id;
        ASSERT_EQ(record->getProductions().size(), 1u) << id;
        EXPECT_EQ(record->getProductions().front()->item_id, "crop-01");
    }

    ASSERT_TRUE(showFarm());
    ASSERT_EQ(first->getName(), firstId);
    sowEarlier(kGrowthPassedMs);
    ASSERT_TRUE(runUntil([this] { return cropsRipe(); }, 5.0));
    {
        AnswerCodes answers({"harvest"});
        tap(screenPointOf(first));
        ASSERT_NE(fieldMenu(), nullptr);
        ASSERT_TRUE(dragOverBothFields("ProductionMenu/item_box"));
        wheat += 4;
        EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat);
        ASSERT_TRUE(sendEverything());
        EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
        EXPECT_EQ(answers.codes["harvest"], (std::vector<int>{0, 0}));
    }

    // The harvested crops leave their fields before the farm is taken down.
    ASSERT_TRUE(runUntil(
        [this] {
            return !first->getChildByName(FarmSlot::kCropName) &&
                   !second->getChildByName(FarmSlot::kCropName);
        },
        5.0));
    // And the one after that both fields empty, with the harvest in store.
    leaveFarm();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat);
    for (const std::string& id : {firstId, secondId}) {
        const ProductionBuildingData* record = recordOf(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_TRUE(record->getProductions().empty()) << id;
    }
}

}  // namespace
