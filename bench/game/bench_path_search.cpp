// Path search across a grid the size of the farm map (46 x 112 tiles), with
// A* and jump point search against a plain breadth-first search over the
// same diamond view and the same eight neighbours. Two fields: an open one,
// and one crossed by walls with a single gap each, so the route zigzags.
// Each benchmark reports the steps of the route it found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/world/basic_a_star.h"
#include "game/world/jump_point_search.h"
#include "game/world/map_manager.h"

namespace {

constexpr int kColumns = 46;
constexpr int kRows = 112;

enum Field { OPEN = 0, WALLS = 1 };

// The farm grid, every tile free; with walls, every eighth pair of rows is
// taken but for one tile, alternating between the left and the right edge.
// (A wall one row thick would not stop anything: the tiles of a row touch
// only at corners, and a route may pass between two corners.)
MapManager& grid(Field field) {
    static MapManager grids[2];
    static bool built[2] = {false, false};
    MapManager& g = grids[field];
    if (!built[field]) {
        g.initMapWithSizse(kColumns, kRows);
        for (int x = 0; x < kColumns; ++x) {
            for (int y = 0; y < kRows; ++y) {
                const bool wall = field == WALLS && (y % 8 == 4 || y % 8 == 5);
                const int gap = (y / 8) % 2 == 0 ? kColumns - 1 : 0;
                if (!wall || x == gap)
                    g.getStaggeredMap()->getCell(x, y)->setGameObject(nullptr, false);
            }
        }
        built[field] = true;
    }
    return g;
}

// From the top-left tile to the bottom-right one.
constexpr int kStartX = 0, kStartY = 0, kGoalX = kColumns - 1, kGoalY = kRows - 1;

// Steps along a route of straight or diagonal runs in the diamond view.
int routeSteps(MapManager& g, const GridPathFinder::Path& path) {
    int steps = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const int x0 = static_cast<int>(path[i - 1].x), y0 = static_cast<int>(path[i - 1].y);
        const int x1 = static_cast<int>(path[i].x), y1 = static_cast<int>(path[i].y);
        steps += std::max(std::abs(g.getDiamondMapC(x1, y1) - g.getDiamondMapC(x0, y0)),
                          std::abs(g.getDiamondMapR(x1, y1) - g.getDiamondMapR(x0, y0)));
    }
    return steps;
}

// Breadth-first over the diamond cells with flat arrays: the cost of a
// route found by flooding the grid, with no search state to recycle.
int breadthFirstSteps(MapManager& g) {
    const DiamondMap* cells = g.getDiamondMap();
    const int width = cells->getWidth();
    const int height = cells->getHeight();
    const int start =
        g.getDiamondMapC(kStartX, kStartY) * height + g.getDiamondMapR(kStartX, kStartY);
    const int goal = g.getDiamondMapC(kGoalX, kGoalY) * height + g.getDiamondMapR(kGoalX, kGoalY);
    std::vector<int> distance(static_cast<size_t>(width) * height, -1);
    std::vector<int> queue;
    queue.reserve(distance.size());
    distance[start] = 0;
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        if (cell == goal) return distance[cell];
        const int c = cell / height;
        const int r = cell % height;
        for (const auto& step : GridPathFinder::kDirections) {
            const int nc = c + step[0];
            const int nr = r + step[1];
            if (cells->isBlocked(nc, nr)) continue;
            const int next = nc * height + nr;
            if (distance[next] >= 0) continue;
            distance[next] = distance[cell] + 1;
            queue.push_back(next);
        }
    }
    return -1;
}

template <class Finder>
void BM_Finder(benchmark::State& state) {
    MapManager& g = grid(static_cast<Field>(state.range(0)));
    Finder finder;
    GridPathFinder::Path path;
    for (auto _ : state) {
        finder.findPathInStaggeredMap(kStartX, kStartY, kGoalX, kGoalY, &g, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["steps"] = routeSteps(g, path);
}
BENCHMARK_TEMPLATE(BM_Finder, BasicAStar)->Arg(OPEN)->Arg(WALLS)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Finder, JumpPointSearch)
    ->Arg(OPEN)
    ->Arg(WALLS)
    ->Unit(benchmark::kMicrosecond);

void BM_BreadthFirst(benchmark::State& state) {
    MapManager& g = grid(static_cast<Field>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        steps = breadthFirstSteps(g);
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_BreadthFirst)->Arg(OPEN)->Arg(WALLS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
