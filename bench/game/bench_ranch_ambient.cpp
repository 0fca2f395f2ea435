// The ranch ambients' per-frame step on a full farm whose pens are all out of
// view: the worst case, since each kind is then looked for on every frame.
// Also the background step that schedules the local notifications over the
// same farm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/platform/platform_bridge.h"
#include "engine/scene/node.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/machine.h"
#include "game/objects/ranch.h"
#include "game/services/local_notification_manager.h"
#include "game/services/sound_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// An app that takes every call and keeps nothing, so the measure is the
// scheduling alone.
class SilentBridge : public eng::PlatformBridge {
public:
    bool callStaticVoid(const std::string&, const std::string&, const std::string&,
                        const eng::PlatformArgs&) override {
        return true;
    }
    std::string callStaticString(const std::string&, const std::string&, const std::string&,
                                 const eng::PlatformArgs&) override {
        return std::string();
    }
    bool callStaticBool(const std::string&, const std::string&, const std::string&,
                        const eng::PlatformArgs&) override {
        return false;
    }
};

constexpr int kFields = 120;
constexpr int kRanchesPerKind = 3;
constexpr int kAnimalsPerRanch = 6;
constexpr int kMachinesPerModel = 2;
constexpr int kDecorations = 150;

void place(eng::Node* root, eng::Node* object, const std::string& model) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->addNumOfObject(model, 1);
    object->setName(account_user_id + "-" + model + "." +
                    std::to_string(world->getNumOfObject(model)));
    root->addChild(object);
}

template <class Record>
Record* keep(std::unique_ptr<Record> record) {
    Record* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

ProductionData* job(int64_t finish) {
    auto* production = new ProductionData();
    production->finish_time = finish;
    return production;
}

// Fields, pens with animals, machines and decorations, all far out of view.
eng::Node* buildFarm() {
    wireFloors();
    account_user_id = "bench";
    eng::Node* root = eng::Node::create();
    root->setPosition(100000, 100000);
    WorldObjectManager::getInstance()->setMapRoot(root);
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    for (int i = 0; i < kFields; ++i) {
        auto record = std::make_unique<ProductionBuildingData>();
        record->pushBackProduction(job(now + 1000 * i));
        FarmSlot* field = FarmSlot::create();
        field->setProductionBuildingInfo(keep(std::move(record)));
        place(root, field, "productionbuilding-farm");
    }
    for (const char* model : {"ranchbuilding-01", "ranchbuilding-02", "ranchbuilding-03"}) {
        for (int i = 0; i < kRanchesPerKind; ++i) {
            auto record = std::make_unique<RanchData>();
            for (int a = 0; a < kAnimalsPerRanch; ++a) {
                auto* animal = new ProducerData();
                animal->setProduction(job(now + 60000 * a));
                record->addAnimal(animal);
            }
            // Only the record and the name count here, so one kind stands for all.
            Ranch* ranch = CowRanch::create();
            ranch->setRanchInfo(keep(std::move(record)));
            ranch->setContentSize(eng::Size(400, 300));
            place(root, ranch, model);
        }
    }
    for (int m = 1; m <= 7; ++m) {
        const std::string model = "productionbuilding-0" + std::to_string(m);
        for (int i = 0; i < kMachinesPerModel; ++i) {
            auto record = std::make_unique<ProductionBuildingData>();
            record->finish_time = now + 3600000;
            Machine* machine = Machine::create();
            machine->setProductionBuildingInfo(keep(std::move(record)));
            place(root, machine, model);
        }
    }
    for (int i = 0; i < kDecorations; ++i) place(root, eng::Node::create(), "decoration-001");
    return root;
}

void BM_RanchAmbientFrame(benchmark::State& state) {
    buildFarm();
    SoundManager sound;
    sound.updateRanchSoundEffect(60.0f, 1.0f);  // every timer at its interval
    for (auto _ : state) sound.updateRanchSoundEffect(1.0f / 60.0f, 1.0f);
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    WorldObjectManager::getInstance()->cleanWorldObjectData();
}
BENCHMARK(BM_RanchAmbientFrame)->Unit(benchmark::kMicrosecond);

void BM_ScheduleNotifications(benchmark::State& state) {
    eng::PlatformBridge::install(std::make_shared<SilentBridge>());
    // Each run logs a line per kind; the terminal would be the measure.
    const eng::LogSink previous = eng::setLogSink([](const std::string&) {});
    buildFarm();
    for (auto _ : state) LocalNotificationManager::setLocalNotification();
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    WorldObjectManager::getInstance()->cleanWorldObjectData();
    eng::PlatformBridge::install(nullptr);
    eng::setLogSink(previous);
}
BENCHMARK(BM_ScheduleNotifications)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
