// The game-wide steps that walk a whole farm: the global z-order pass the
// world builder runs over the map, and the highlight walk that closing the
// menus starts, in its worst case where the only machine stands last.
#include <benchmark/benchmark.h>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "game/objects/machine.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr int kObjects = 800;
constexpr int kPartsPerObject = 4;

class Decoration : public GameObject {
public:
    static Decoration* create() { return eng::createAutoreleased<Decoration>(); }
};

void BM_GlobalZOrderOfAFullMap(benchmark::State& state) {
    eng::Node* map = eng::Node::create();
    map->retain();
    for (int i = 0; i < kObjects; ++i) {
        eng::Node* object = eng::Node::create();
        for (int j = 0; j < kPartsPerObject; ++j) object->addChild(eng::Node::create());
        map->addChild(object);
    }
    for (auto _ : state) {
        Utils::updateAllChildernGlobalZOrder(map, 0.0f, true);
        benchmark::ClobberMemory();
    }
    map->release();
}
BENCHMARK(BM_GlobalZOrderOfAFullMap);

void BM_HighlightWalkOfAFullFarm(benchmark::State& state) {
    auto& objects = WorldObjectManager::getInstance()->getWorldObjectList();
    for (int i = 0; i < kObjects - 1; ++i) objects.pushBack(Decoration::create());
    objects.pushBack(Machine::create());
    for (auto _ : state) {
        Utils::setAllObjectHighlight(false);
        benchmark::ClobberMemory();
    }
    objects.clear();
}
BENCHMARK(BM_HighlightWalkOfAFullFarm);

}  // namespace

BENCHMARK_MAIN();
