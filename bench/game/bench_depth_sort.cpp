// The per-frame depth sort of a full farm: 2,000 world objects on a
// farm-sized staggered map, put in drawing order and given their local
// z-orders, against a naive all-pairs ordering of the same objects (each
// object's rank is the number of objects in front of it). "Steady" sorts a
// list already in order from the previous frame, the usual case; "shuffled"
// sorts a list in random order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/scene/node.h"
#include "game/world/game_object.h"
#include "game/world/virtual_3d_bounding.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kColumns = 46;
constexpr float kTileWidth = 192.0f;
constexpr float kTileHeight = 96.0f;

class BenchObject : public GameObject {
public:
    static BenchObject* create(int gridSize) {
        BenchObject* object = eng::createAutoreleased<BenchObject>();
        auto box = std::make_unique<BuildingBounding>(0);
        box->setBoundingSizeWidthGridSize(static_cast<float>(gridSize),
                                          static_cast<float>(gridSize), 100.0f);
        object->setVirtual3DBounding(std::move(box));
        return object;
    }

protected:
    BenchObject() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The objects under one parent, every one on its own tile of a staggered map,
// one in ten of them a 2 x 2 building.
struct Farm {
    Farm() {
        const int rows = (kObjects + kColumns - 1) / kColumns;
        Virtual3DBounding::initBoundingSystem(kColumns * kTileWidth + kTileWidth / 2,
                                              4 * (rows * kTileHeight / 2 + kTileHeight / 2),
                                              107.3f);
        parent = eng::Node::create();
        parent->retain();
        std::mt19937 random(7);
        for (int i = 0; i < kObjects; ++i) {
            const int column = i % kColumns;
            const int row = i / kColumns;
            BenchObject* object = BenchObject::create(i % 10 == 0 ? 2 : 1);
            object->setPosition(column * kTileWidth + (row % 2) * kTileWidth / 2,
                                row * kTileHeight / 2);
            object->getVirtual3DBounding()->setPro2D(object->getPositionX(),
                                                     object->getPositionY());
            parent->addChild(object);
            list.pushBack(object);
        }
        shuffle(random);
    }
    ~Farm() {
        list.clear();
        parent->release();
    }
    void shuffle(std::mt19937& random) {
        std::vector<GameObject*> order = list.raw();
        std::shuffle(order.begin(), order.end(), random);
        list.clear();
        for (GameObject* object : order) list.pushBack(object);
    }

    eng::Node* parent = nullptr;
    eng::RefVector<GameObject*> list;
};

void BM_DepthSortSteady(benchmark::State& state) {
    Farm farm;
    Virtual3DBounding::sortByBounding(farm.list);
    for (auto _ : state) {
        Virtual3DBounding::sortByBounding(farm.list);
        benchmark::DoNotOptimize(farm.list.front());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_DepthSortShuffled(benchmark::State& state) {
    Farm farm;
    std::mt19937 random(11);
    for (auto _ : state) {
        state.PauseTiming();
        farm.shuffle(random);
        state.ResumeTiming();
        Virtual3DBounding::sortByBounding(farm.list);
        benchmark::DoNotOptimize(farm.list.front());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Every object against every other: its z-order is n + 1 minus the number of
// objects in front of it.
void BM_AllPairsDepthOrder(benchmark::State& state) {
    Farm farm;
    const std::vector<GameObject*>& objects = farm.list.raw();
    for (auto _ : state) {
        for (GameObject* object : objects) {
            int inFront = 0;
            for (GameObject* other : objects) {
                if (other != object && Virtual3DBounding::sortFunc(other, object)) ++inFront;
            }
            object->setLocalZOrder(kObjects + 1 - inFront);
        }
        benchmark::DoNotOptimize(objects.front()->getLocalZOrder());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_DepthSortSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthSortShuffled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairsDepthOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
