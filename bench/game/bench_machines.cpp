// The machines' per-frame step on a full farm: 100 launched machines, each
// with three queued jobs not yet due and one help request, stepped once per
// iteration (a frame). Without the asset pack no skins are made, so this is
// the step's own bookkeeping: the clock read, the queue check, the state
// and the follower menus.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/node.h"
#include "game/app/floor_wiring.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/machine_kinds.h"

namespace {

constexpr int kMachines = 100;

void BM_MachineFrame(benchmark::State& state) {
    wireFloors();
    _debug = true;
    _worldID = "u1-farm";
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    eng::Node* map = eng::Node::create();
    map->retain();
    std::vector<std::unique_ptr<ProductionBuildingData>> records;
    std::vector<Machine*> machines;
    for (int i = 0; i < kMachines; ++i) {
        auto record = std::make_unique<ProductionBuildingData>();
        record->world_object_id = "u1-productionbuilding-01." + std::to_string(i + 1);
        record->world_object_model_id = "productionbuilding-01";
        record->world_id = _worldID;
        record->is_launched = 1;
        for (int j = 0; j < 3; ++j) {
            auto* job = new ProductionData();
            job->production_id = record->world_object_id + "-" + std::to_string(j);
            job->item_id = "product-01-01";
            job->finish_time = now + 3'600'000LL * (j + 1);
            record->pushBackProduction(job);
        }
        auto* help = new HelpRequestData();
        help->type = "production";
        help->completed = now + 3'600'000;
        record->setHelpRequestData(help);
        Bakery* bakery = Bakery::create();
        bakery->createNewInstanceByDataClass(record.get());
        map->addChild(bakery);
        machines.push_back(bakery);
        records.push_back(std::move(record));
    }
    for (auto _ : state) {
        for (Machine* machine : machines) machine->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kMachines);
    map->removeAllChildren();
    map->release();
    eng::AutoreleasePool::getInstance()->drain();
}
BENCHMARK(BM_MachineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
