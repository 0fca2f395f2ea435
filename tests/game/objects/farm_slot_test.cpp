/*
 * Tests how a farm field takes a seed, grows its crop, is harvested and answers taps, on the
 * player's own farm and on a visited one. The clock stands still until a test moves it, and a
 * frame must then run before the crop's stage is checked. Results are read from places that must
 * agree: the production record, the skin's animation tracks, storage, the written actions and the
 * tutorial messages. A harvest changes record and storage at once, while the crop node and its
 * flying icons live on for some frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/slot.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/ui_action.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// Adds helpers that build fields and find their parts by name. The node tree is searched afresh on
// each call, so a crop removed after its harvest shows up as null instead of a stale pointer.
class FarmSlotTest : public FarmObjectsTest {
protected:
    // A field at the tile; with a job of the crop when secondsLeft >= 0.
    FarmSlot* field(const Vec2& tile, const std::string& crop = "", long long secondsLeft = -1) {
        FarmSlot* slot = FarmSlot::create();
        place(slot, tile);
        // The crop's name decides: without one the field gets no record here and secondsLeft is
        // not looked at. Zero seconds makes a job that is due at the current clock time, which
        // gives a ripe field without waiting.
        if (!crop.empty()) slot->createNewInstanceByDataClass(recordWithJob(crop, secondsLeft));
        return slot;
    }
    static Crop* cropOf(FarmSlot* slot) { return slot->getChildByName<Crop*>("Crop"); }
    // A missing crop, skin or track entry all give the same fallback string, so comparing with it
    // tells that nothing plays on the track, but not why.
    static std::string animationOn(FarmSlot* slot, int track) {
        Crop* crop = cropOf(slot);
        auto* skin = crop ? crop->getChildByName<CustomSpineAnimation*>("Skin") : nullptr;
        eng::TrackEntry* entry = skin ? skin->getCurrent(track) : nullptr;
        return entry ? entry->getAnimation().getName() : "";
    }
    // One frame at the clock's time plus that many milliseconds.
    void frameAfter(long long ms) {
        // The clock takes microseconds, hence the factor: 999 ms become 999,000. The frame itself
        // gets a step of zero, so rules based on the clock see the new time while anything driven
        // by the frame's step stands still. Use seconds() where animations or flights have to
        // advance.
        clock.advanceMicros(ms * 1000);
        eng::Director::getInstance()->mainLoop(0.0f);
    }
    // The texts of the icons flying to storage or the HUD.
    static std::vector<std::string> flyingTexts() {
        // Looks only at icons directly under the scene and at labels directly under an icon;
        // children of another type are dropped by the cast.
        std::vector<std::string> texts;
        for (eng::Node* child : scene()->getChildren()) {
            if (child->getName() != UIAction::kProdIconName) continue;
            for (eng::Node* label : child->getChildren()) {
                if (auto* text = dynamic_cast<eng::Label*>(label))
                    texts.push_back(text->getString());
            }
        }
        return texts;
    }
    static eng::Node* openMenu(const char* name) { return scene()->getChildByName(name); }
};

TEST_F(FarmSlotTest, ABoughtFieldIsLaunchedAtOnceAndItsConstructActionFinishesAtZero) {
    FarmSlot* slot = field(Vec2(1, 2));
    slot->createNewInstance();

    ProductionBuildingData* info = slot->getProductionBuildingInfo();
    // The expected id joins the player "me", the model "productionbuilding-farm" and the number 1
    // of this first field. The node must carry the same name.
    EXPECT_EQ(info->world_object_id, "me-productionbuilding-farm.1");
    EXPECT_EQ(slot->getName(), info->world_object_id);
    EXPECT_EQ(info->is_launched, 1);
    EXPECT_EQ(info->capacity, 1);
    EXPECT_EQ(info->sub_class, "production_building");
    EXPECT_EQ(info->x, 1);
    EXPECT_EQ(info->y, 2);
    // A finish time of zero milliseconds is written as a date eight hours ahead of UTC, so it
    // reads 08:00 on the first day of 1970 and not midnight.
    EXPECT_TRUE(hasAction(newActions(), "construct",
                          {{"world_object_id", "me-productionbuilding-farm.1"},
                           {"world_object_model_id", "productionbuilding-farm"},
                           {"x", "1"},
                           {"y", "2"},
                           {"finish_time", "1970-01-01 08:00:00"},
                           {"sub_class", "production_building"}}));
    EXPECT_EQ(slot->getChildByName("CBSkin"), nullptr);
}

TEST_F(FarmSlotTest, AFiveSecondCropShowsEachStageAtItsTimeAndRipensOnce) {
    FarmSlot* slot = field(Vec2(1, 2), "crop-01", 5);
    ASSERT_TRUE(slot->getIsUsing());
    // Both messages are due as soon as the record is applied, before the first frameAfter call.
    EXPECT_EQ(messageCount("farmslot_seed_tutorial", "seeded"), 1);
    EXPECT_EQ(messageCount("farmslot_seed2nd_tutorial", "seeded"), 1);
    frameAfter(0);
    EXPECT_EQ(animationOn(slot, Crop::kStageATrack), "stage_a");

    // The server clock counts whole seconds: 3000 ms left is 2 s grown,
    // which is not more than the threshold yet.
    frameAfter(2000);
    EXPECT_FALSE(cropOf(slot)->getIsStageB());
    // 2000 + 999 = 2999 ms have passed, which is still 2 whole seconds grown. The next millisecond
    // makes it 3, and the crop goes past the threshold.
    frameAfter(999);
    EXPECT_FALSE(cropOf(slot)->getIsStageB());
    frameAfter(1);
    EXPECT_TRUE(cropOf(slot)->getIsStageB());
    EXPECT_EQ(animationOn(slot, Crop::kStageBTrack), "stage_b");
    EXPECT_FALSE(cropOf(slot)->getIsReady());

    // 3000 + 1999 = 4999 ms leaves the crop one millisecond short of its 5 s. The next frame lands
    // exactly on the finish time, which already counts as ripe.
    frameAfter(1999);
    EXPECT_FALSE(cropOf(slot)->getIsReady());
    frameAfter(1);
    EXPECT_TRUE(cropOf(slot)->getIsReady());
    EXPECT_EQ(animationOn(slot, Crop::kStageCTrack), "stage_c");
    // Another second of frames finds the crop ripe each time, yet the count must stay at 1: the
    // message belongs to the change, not to the state.
    seconds(1.0f);
    EXPECT_EQ(messageCount("farmslot_harvest_tutorial", "ready_for_harvest"), 1);
}

// A field that is ripe when the bundle is read never grew on screen: it
// shows the ripe plant at full size, not the first frame of the sprout's
// growth with the ripe picture on it.
TEST_F(FarmSlotTest, AFieldRestoredRipeShowsTheFullSizedRipePlant) {
    FarmSlot* slot = field(Vec2(1, 2), "crop-01", 0);
    frameAfter(0);
    // The frame before had a step of zero, so the ripe animation needs these frames to move on
    // from its start.
    seconds(0.5f);
    ASSERT_TRUE(cropOf(slot)->getIsReady());
    EXPECT_EQ(animationOn(slot, Crop::kStageCTrack), "stage_c");
    auto* skin = cropOf(slot)->getChildByName<CustomSpineAnimation*>("Skin");
    ASSERT_NE(skin, nullptr);
    const eng::Bone* body = skin->findBone("body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(body->getScaleY(), 1.0f);
    ASSERT_NE(skin->findSlot("ripe"), nullptr);
    EXPECT_EQ(skin->findSlot("ripe")->getAttachmentName(), "ripe");
    EXPECT_EQ(skin->findSlot("sprout")->getAttachmentName(), "");
}

TEST_F(FarmSlotTest, TheSickleHarvestsEveryRipeFieldItPassesAndLeavesGrowingOnes) {
    // The growing field stands between the two ripe ones, so its refusal must not keep the next
    // field from being harvested.
    FarmSlot* first = field(Vec2(1, 2), "crop-01", 0);
    FarmSlot* growing = field(Vec2(2, 2), "crop-02", 30);
    FarmSlot* second = field(Vec2(3, 2), "crop-01", 0);
    frameAfter(0);

    EXPECT_TRUE(first->harvestCrop());
    EXPECT_FALSE(growing->harvestCrop());
    EXPECT_TRUE(second->harvestCrop());
    // A field already under the sickle is not harvested twice.
    EXPECT_FALSE(first->harvestCrop());

    // No frame has run since the harvests, so storage, record and actions must have been changed
    // inside harvestCrop itself.
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2 * FarmSlot::kHarvestQuantity);
    EXPECT_EQ(storage.getItemQtyByID("crop-02"), 0);
    EXPECT_TRUE(first->getProductionBuildingInfo()->getProductions().empty());
    EXPECT_EQ(growing->getProductionBuildingInfo()->getProductions().size(), 1u);
    EXPECT_FALSE(cropOf(growing)->getIsDestory());
    const std::string actions = newActions();
    size_t harvests = 0;
    // The search goes on one character after the last hit, so each action is counted once and the
    // loop ends when nothing more is found.
    for (size_t at = actions.find("\"type\":\"harvest\""); at != std::string::npos;
         at = actions.find("\"type\":\"harvest\"", at + 1))
        ++harvests;
    EXPECT_EQ(harvests, 2u);
    EXPECT_TRUE(hasAction(actions, "harvest",
                          {{"production_id", "p1"},
                           {"world_object_id", "me-productionbuilding-farm.1"},
                           {"item_id", "crop-01"}}));
    EXPECT_EQ(messageCount("farmslot_harvest_tutorial", "harvested"), 2);
}

TEST_F(FarmSlotTest, AFullSiloKeepsTheCropRipeAndSaysSo) {
    // Nine of the silo's ten places are taken. The harvest would bring two, and 9 + 2 = 11 does
    // not fit, so it is refused as a whole and not cut down to one.
    storage.setSiloItemQtyByID("crop-02", 9);
    FarmSlot* slot = field(Vec2(1, 2), "crop-01", 0);
    frameAfter(0);

    EXPECT_FALSE(slot->harvestCrop());
    EXPECT_EQ(popupText(), text("warning.notEnoughCapacity"));
    // popupText() is empty without a popup, so the comparison above could also hold if the text
    // itself were missing. This rules that out.
    EXPECT_FALSE(popupText().empty());
    EXPECT_TRUE(cropOf(slot)->getIsReady());
    EXPECT_EQ(slot->getProductionBuildingInfo()->getProductions().size(), 1u);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    EXPECT_EQ(newActions().find("\"type\":\"harvest\""), std::string::npos);
}

TEST_F(FarmSlotTest, TheHarvestedCropFliesAsPlusTwoAndIsGoneWhenItLands) {
    FarmSlot* slot = field(Vec2(1, 2), "crop-01", 0);
    frameAfter(0);
    ASSERT_TRUE(slot->harvestCrop());
    EXPECT_EQ(animationOn(slot, Crop::kStageDTrack), "stage_d");

    // While the crop is being harvested a tap opens nothing.
    tap(pointOn(Vec2(1, 2)));
    EXPECT_EQ(openMenu(FarmSlot::kOnClickMenuName), nullptr);
    EXPECT_EQ(openMenu(FarmSlot::kProgressBarMenuName), nullptr);

    // The field is free before its crop node is gone, so the two are checked apart. Of the texts,
    // "+2" is the harvested crop and "+3" the experience that "crop-01" gives; their order does
    // not matter.
    seconds(0.7f);
    EXPECT_FALSE(slot->getIsUsing());
    const std::vector<std::string> texts = flyingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+3"), texts.end());
    ASSERT_NE(cropOf(slot), nullptr);

    // Now 0.7 + 1.6 = 2.3 s after the harvest, the node has left the field, and only then is a new
    // seed planted.
    seconds(1.6f);
    EXPECT_EQ(cropOf(slot), nullptr);
    EXPECT_EQ(messageCount("farmslot_seed_tutorial", "ready_for_seed"), 1);
    EXPECT_TRUE(slot->plantCrop("crop-02"));
}

TEST_F(FarmSlotTest, ATapOpensTheSeedMenuOrTheProgressBarByTheCropsState) {
    // This field has no record at all, and a tap must still open the seed menu on it.
    FarmSlot* empty = field(Vec2(1, 2));
    FarmSlot* growing = field(Vec2(3, 2), "crop-02", 30);
    frameAfter(0);

    tap(pointOn(Vec2(1, 2)));
    auto* seeds = dynamic_cast<FarmSlotOnClickMenu*>(openMenu(FarmSlot::kOnClickMenuName));
    ASSERT_NE(seeds, nullptr);
    EXPECT_EQ(seeds->getOwner(), empty);
    EXPECT_TRUE(empty->getIsHighlight());

    tap(pointOn(Vec2(3, 2)));
    auto* bar = dynamic_cast<ProductProgressBarMenu*>(openMenu(FarmSlot::kProgressBarMenuName));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOwner(), growing);
    // Compares pointers: the bar has to show the very production in the field's record, not an
    // equal one.
    EXPECT_EQ(bar->getProdData(), growing->getProductionBuildingInfo()->getProductions().front());

    // Planting again on a field in use is refused.
    EXPECT_FALSE(growing->plantCrop("crop-01"));
}

TEST_F(FarmSlotTest, OnAVisitedFarmAFieldOnlyShowsItsCrop) {
    // The world type is set before the field is created and filled, so the job is applied as on a
    // friend's farm.
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
    FarmSlot* slot = FarmSlot::create();
    root->addChild(slot);
    // place() would make the field the player's own, so it goes onto the map by the call for other
    // worlds.
    slot->addToOtherWorldMap(WorldObjectManager::getInstance()->getMap(), layer, Vec2(1, 2), false);
    slot->createNewInstanceByDataClass(recordWithJob("crop-01", 0));
    frameAfter(0);
    EXPECT_EQ(animationOn(slot, Crop::kStageATrack), "stage_a");

    // Ripe on its owner's farm, yet never ripening here.
    seconds(0.5f);
    EXPECT_FALSE(cropOf(slot)->getIsReady());
    EXPECT_EQ(animationOn(slot, Crop::kStageCTrack), "");
    EXPECT_FALSE(slot->harvestCrop());
    tap(pointOn(Vec2(1, 2)));
    EXPECT_EQ(openMenu(FarmSlot::kOnClickMenuName), nullptr);
    EXPECT_TRUE(tutorials.messages.empty());
    // A visited field must not add to the number of fields the manager counts.
    EXPECT_EQ(WorldObjectManager::getInstance()->getNumOfObject(FarmSlot::kModelID), 0);
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

// A seed dropped on a field from its menu: only an empty field of the
// player's with the seed in stock is planted, and only then does the seed
// leave storage and "produce" go to the server.
TEST_F(FarmSlotTest, ASeedDroppedFromTheMenuPlantsOnlyAnEmptyFieldWithTheSeedInStock) {
    FarmSlot* empty = field(Vec2(1, 2));
    // Gives the field a record with an id, which the "produce" action below has to name. It comes
    // before actionsBefore is taken, so that its own "construct" action does not count as a
    // change.
    empty->createNewInstance();
    FarmSlot* growing = field(Vec2(3, 2), "crop-02", 30);
    FarmSlotOnClickMenu* menu = FarmSlotOnClickMenu::create(empty);
    const size_t actionsBefore = newActions().size();

    EXPECT_FALSE(menu->addNewJob("crop-01", empty, true)) << "no seed in stock";
    storage.addItemQtyByID("crop-01", 1);
    EXPECT_FALSE(menu->addNewJob("crop-01", growing, true)) << "a crop grows there";
    EXPECT_FALSE(menu->addNewJob("crop-01", root, true)) << "not a field";
    // An equal length shows that none of the three refused drops wrote an action, and the seed
    // added in between is still there.
    EXPECT_EQ(newActions().size(), actionsBefore);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 1);

    ASSERT_TRUE(menu->addNewJob("crop-01", empty, true));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    const ProductionBuildingData* record = empty->getProductionBuildingInfo();
    ASSERT_EQ(record->getProductions().size(), 1u);
    // The clock has not moved since the start, so the 5 s of "crop-01" give exactly 5000 ms more
    // than kNowMs.
    EXPECT_EQ(record->getProductions().front()->finish_time, kNowMs + 5000);
    EXPECT_NE(cropOf(empty), nullptr);
    // The production id is taken from the record, so the action and the record must name the same
    // job.
    EXPECT_TRUE(hasAction(newActions(), "produce",
                          {{"production_id", record->getProductions().front()->production_id},
                           {"sub_class", "production_building"},
                           {"world_object_model_id", "productionbuilding-farm"},
                           {"world_object_id", record->world_object_id},
                           {"item_id", "crop-01"}}));
    EXPECT_FALSE(menu->addNewJob("crop-01", empty, true)) << "planted already";
}

}  // namespace
}  // namespace farmtest
