/*
 * Checks which phone notifications LocalNotificationManager schedules and withdraws for a farm,
 * with which text, delay and tag. The fixture fixes the server time, switches the notification
 * settings on and installs a platform bridge that records calls. Each test places nodes with
 * finish times in their records, calls the manager's static methods and compares the recorded
 * calls. Because the manager works on singletons, the fixture has to prepare the language,
 * settings, clock and map before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/platform_classes.h"
#include "engine/platform/recording_platform_bridge.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/machine.h"
#include "game/services/language_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/services/farm_map_sandbox.h"
#include "tests/game/services/language_sandbox.h"
#include "tests/support/log_capture.h"

namespace {

using Shown = std::tuple<std::string, int, int>;  // text, delay in seconds, tag
using Cancelled = std::tuple<std::string, int>;   // text, tag

constexpr int64_t kNow = 1700000000000;  // server milliseconds

class LocalNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox.writeLanguage("en", R"({"notification.cropReady":"Crops ready",
            "notification.eggReady":"Eggs ready", "notification.milkReady":"Milk ready",
            "notification.baconReady":"Bacon ready", "notification.building":"Built"})");
        // The language manager is shared by the whole process and may hold another test's texts.
        // The switch loads the file written just above, so that file must exist first.
        LanguageManager::getInstance()->changeLanguage(std::string("en"));
        eng::PlatformBridge::install(bridge);
        for (auto setting :
             {AdvSettingManager::NOTI_CROP_ENABLE, AdvSettingManager::NOTI_ANIMAL_ENABLE,
              AdvSettingManager::NOTI_BUILDING_ENABLE}) {
            AdvSettingManager::getInstance()->setEnable(setting, true);
        }
        // Finish times in the tests are offsets from kNow, so a delay is simply the offset in
        // whole seconds.
        ServerTimeManager::getInstance()->setServerTime(kNow);
    }

    void TearDown() override {
        // The clock gives seconds while the server time is kept in milliseconds.
        ServerTimeManager::getInstance()->setServerTime(eng::Clock::wallSeconds() * 1000);
        eng::PlatformBridge::install(nullptr);
    }

    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        // Entries keep the order of the calls, so comparing whole lists checks the scheduling
        // order too.
        for (const eng::PlatformCall& call : bridge->callsTo("showLocalNotification")) {
            EXPECT_EQ(call.cls, eng::PlatformClasses::activityClass);
            // This is the JNI form of a method taking a String and two ints and returning void. A
            // Java method is looked up by this text, so it must match exactly.
            EXPECT_EQ(call.signature, "(Ljava/lang/String;II)V");
            out.emplace_back(call.args.at(0).text(), call.args.at(1).intValue(),
                             call.args.at(2).intValue());
        }
        return out;
    }

    std::vector<Cancelled> cancelled() const {
        std::vector<Cancelled> out;
        for (const eng::PlatformCall& call : bridge->callsTo("cancelLocalNotification")) {
            EXPECT_EQ(call.signature, "(Ljava/lang/String;I)V");
            out.emplace_back(call.args.at(0).text(), call.args.at(1).intValue());
        }
        return out;
    }

    FarmSlot* placeField(const std::vector<int64_t>& finishTimes) {
        FarmSlot* field = farm.place(FarmSlot::create(), "productionbuilding-farm");
        // The map finds the field by the name that place gave it, but the times come from this
        // record; without it the field counts as unplanted.
        field->setProductionBuildingInfo(farm.jobsRecord(finishTimes));
        return field;
    }

    farmtest::TestRanch* placeRanch(const std::string& model,
                                    const std::vector<std::optional<int64_t>>& animals) {
        farmtest::TestRanch* ranch = farm.place(farmtest::TestRanch::create(), model);
        ranch->setRanchInfo(farm.ranchRecord(animals));
        return ranch;
    }

    Machine* placeMachine(const std::string& model, int64_t constructionEnd) {
        // Several machines may share a model, since place counts each as the next one of it.
        Machine* machine = farm.place(Machine::create(), model);
        machine->setProductionBuildingInfo(farm.constructionRecord(constructionEnd));
        return machine;
    }

    // The device clock is far behind kNow, so a delay worked out from device time instead of
    // server time would be plainly wrong.
    eng::ManualClock device{1600000000LL * 1000000};
    // Declared after the clock it points to, so that it is destroyed before it.
    eng::ScopedClock clockScope{&device};
    farmtest::LanguageSandbox sandbox;
    std::shared_ptr<eng::RecordingPlatformBridge> bridge =
        std::make_shared<eng::RecordingPlatformBridge>();
    // As the last member it is torn down first, while the language sandbox and the clock are still
    // in place.
    farmtest::FarmMapSandbox farm;
};

TEST_F(LocalNotificationTest, CropsAreAnnouncedWhenTheLastFieldIsRipe) {
    // The farm has no field at all at this point.
    LocalNotificationManager::setFarmSlotNotification();
    placeField({});  // nothing planted
    placeField({kNow - 5000});
    LocalNotificationManager::setFarmSlotNotification();
    EXPECT_TRUE(shown().empty());

    farmtest::LogCapture log;
    placeField({kNow + 60000});
    placeField({kNow + 600000});
    LocalNotificationManager::setFarmSlotNotification();
    // The latest time counts: 600000 ms gives 600 s. The field that is ripe after 60 s gets no
    // notification of its own.
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Crops ready", 600, 5}}));
    EXPECT_TRUE(log.contains("Farm slot notification : 600"));
}

TEST_F(LocalNotificationTest, DelaysAreWholeSecondsWithTheRemainderDropped) {
    struct Case {
        int64_t finish;
        int delay;  // -1: nothing scheduled
    };
    // For example 1999 / 1000 gives 1. A finish at kNow itself leaves a delay of 0, which
    // schedules nothing. The last case leaves far more seconds than an int can hold, so the delay
    // stops at INT_MAX.
    const Case cases[] = {
        {kNow + 1999, 1},  {kNow + 1000, 1},     {kNow + 60000, 60}, {kNow, -1},
        {kNow - 1000, -1}, {INT64_MAX, INT_MAX},  // damaged data does not wrap into the past
    };
    Machine* dairy = placeMachine("productionbuilding-03", 0);
    for (const Case& c : cases) {
        // The bridge keeps adding calls, so without this a round would also see those of the
        // rounds before.
        bridge->clearCalls();
        // The one machine is changed in place. A new machine per round would leave the earlier
        // times on the farm, and the latest of them would decide the delay.
        dairy->getProductionBuildingInfo()->finish_time = c.finish;
        LocalNotificationManager::setMachineConstrNotification("productionbuilding-03", "Built",
                                                               103);
        if (c.delay < 0) {
            EXPECT_TRUE(shown().empty()) << c.finish - kNow;
        } else {
            EXPECT_EQ(shown(), (std::vector<Shown>{{"Built", c.delay, 103}})) << c.finish - kNow;
        }
    }
}

TEST_F(LocalNotificationTest, AnimalsAreAnnouncedWhenTheLastOfTheKindIsDone) {
    placeRanch("ranchbuilding-01", {std::nullopt, std::nullopt});
    LocalNotificationManager::setRanchAnimationNotification("ranchbuilding-01", "Eggs ready", 0);
    EXPECT_TRUE(shown().empty());

    farmtest::LogCapture log;
    placeRanch("ranchbuilding-01", {std::nullopt, kNow + 30000, kNow + 90000});
    placeRanch("ranchbuilding-01", {kNow + 45000});
    // The latest time among the three ranches of this model is 90000 ms, so the delay is 90. Idle
    // animals, and the first ranch with no work at all, do not hold it back.
    LocalNotificationManager::setRanchAnimationNotification("ranchbuilding-01", "Eggs ready", 0);
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Eggs ready", 90, 0}}));
    EXPECT_TRUE(log.contains("Ranch animation (ranchbuilding-01) notification : 90"));
}

TEST_F(LocalNotificationTest, MachinesAreAnnouncedWhenTheLastOfTheModelIsBuilt) {
    placeMachine("productionbuilding-01", kNow - 1000);  // already built
    LocalNotificationManager::setMachineConstrNotification("productionbuilding-01", "Built", 101);
    EXPECT_TRUE(shown().empty());

    farmtest::LogCapture log;
    placeMachine("productionbuilding-01", kNow + 300000);
    // The finished machine from above is still on the farm and does not stop the new one from
    // being announced.
    LocalNotificationManager::setMachineConstrNotification("productionbuilding-01", "Built", 101);
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Built", 300, 101}}));
    EXPECT_TRUE(log.contains("Machine construction (productionbuilding-01) notification : 300"));
}

// The entries whose tag (their last member) is none of the tags.
template <class Entry>
std::vector<Entry> withoutTags(const std::vector<Entry>& all, const std::vector<int>& tags) {
    std::vector<Entry> kept;
    for (const Entry& entry : all) {
        // The tag is the last member of both tuples, at index 2 in Shown and 1 in Cancelled, so
        // one template serves both.
        const int tag = std::get<std::tuple_size<Entry>::value - 1>(entry);
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) kept.push_back(entry);
    }
    return kept;
}

class WholeFarmNotificationTest : public LocalNotificationTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as it installs the bridge, the texts and the server time.
        LocalNotificationTest::SetUp();
        placeField({kNow + 100000});
        placeRanch("ranchbuilding-01", {kNow + 200000});
        placeRanch("ranchbuilding-02", {kNow + 300000});
        placeRanch("ranchbuilding-03", {kNow + 400000});
        placeMachine("productionbuilding-01", kNow + 500000);
        placeMachine("productionbuilding-06", kNow + 600000);
        placeMachine("productionbuilding-07", kNow + 700000);  // the pie oven has none
    }

    // The finish times are 100 s apart, so each delay shows which object it came from. Models 02
    // to 05 are not on the farm and so are missing here.
    const std::vector<Shown> allShown = {
        {"Crops ready", 100, 5}, {"Eggs ready", 200, 0}, {"Milk ready", 300, 1},
        {"Bacon ready", 400, 2}, {"Built", 500, 101},    {"Built", 600, 106},
    };
    // Withdrawing does not look at what stands on the farm: tags 102 to 105 appear although no
    // such machine was placed. A machine's tag is 100 plus its model number.
    const std::vector<Cancelled> allCancelled = {
        {"Crops ready", 5}, {"Eggs ready", 0}, {"Milk ready", 1}, {"Bacon ready", 2},
        {"Built", 101},     {"Built", 102},    {"Built", 103},    {"Built", 104},
        {"Built", 105},     {"Built", 106},
    };
};

TEST_F(WholeFarmNotificationTest, LeavingSchedulesEachKindAndComingBackWithdrawsThem) {
    LocalNotificationManager::setLocalNotification();
    EXPECT_EQ(shown(), allShown);
    // Scheduling alone withdraws nothing, so the cancels below come from the second call.
    EXPECT_TRUE(cancelled().empty());
    LocalNotificationManager::cancelAllNotification();
    EXPECT_EQ(cancelled(), allCancelled);
}

TEST_F(WholeFarmNotificationTest, ASwitchedOffKindIsNeitherScheduledNorWithdrawn) {
    struct Case {
        AdvSettingManager::AdvSettingEnable off;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {AdvSettingManager::NOTI_CROP_ENABLE, {5}},
        {AdvSettingManager::NOTI_ANIMAL_ENABLE, {0, 1, 2}},
        {AdvSettingManager::NOTI_BUILDING_ENABLE, {101, 102, 103, 104, 105, 106}},
    };
    AdvSettingManager* settings = AdvSettingManager::getInstance();
    for (const Case& c : cases) {
        bridge->clearCalls();
        settings->setEnable(c.off, false);
        LocalNotificationManager::setLocalNotification();
        LocalNotificationManager::cancelAllNotification();
        // Both lists come from the same round, and leaving out the tags of the one kind keeps the
        // order of the rest.
        EXPECT_EQ(shown(), withoutTags(allShown, c.tags)) << c.off;
        EXPECT_EQ(cancelled(), withoutTags(allCancelled, c.tags)) << c.off;
        // The settings are shared, so the kind goes back on; otherwise the next round would run
        // with two kinds off.
        settings->setEnable(c.off, true);
    }
}

TEST_F(LocalNotificationTest, AFarmNotBuiltOrWithGapsSchedulesNothing) {
    // Counted objects whose nodes are gone, nodes of another class under the
    // counted names, and objects without records.
    WorldObjectManager::getInstance()->addNumOfObject("productionbuilding-02", 3);
    // A machine now holds the first field name, so the node has to be checked for its class before
    // it is used as a field.
    farm.place(Machine::create(), "productionbuilding-farm");
    // This one has the right class but no record, as do the ranch and the last machine below.
    farm.place(FarmSlot::create(), "productionbuilding-farm");
    farm.place(FarmSlot::create(), "ranchbuilding-01");
    farm.place(farmtest::TestRanch::create(), "ranchbuilding-02");
    farm.place(Machine::create(), "productionbuilding-04");
    LocalNotificationManager::setLocalNotification();
    EXPECT_TRUE(shown().empty());

    // Going to the background while the farm is still loading.
    placeField({kNow + 100000});
    // The ripening field is still counted, so the missing root alone is what keeps this quiet.
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    LocalNotificationManager::setLocalNotification();
    EXPECT_TRUE(shown().empty());
}

TEST_F(LocalNotificationTest, AnAppWithoutTheMethodsIsLeftAlone) {
    placeField({kNow + 100000});
    bridge->setClassMissing(eng::PlatformClasses::activityClass);
    LocalNotificationManager::setLocalNotification();
    LocalNotificationManager::cancelAllNotification();
    EXPECT_TRUE(bridge->calls().empty());
    // The bridge counts a try even when the class is not found. Only the field has something to
    // announce, while all ten cancels are tried whatever the farm holds.
    EXPECT_EQ(bridge->attempts().size(), 11u);  // one show, ten cancels
}

}  // namespace
