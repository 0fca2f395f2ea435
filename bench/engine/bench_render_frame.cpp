// One frame of a busy farm: visit the scene and collect its render commands.
// Target: under 2 ms per frame.

#include <benchmark/benchmark.h>

#include "bench/engine/farm_frame_scene.h"
#include "engine/scene/renderer.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
    bench::FarmFrameScene farm;
    eng::Renderer renderer;
    for (auto _ : state) {
        farm.drawFrame(&renderer);
        benchmark::DoNotOptimize(renderer.getCommands().data());
    }
    state.counters["commands"] = static_cast<double>(renderer.getCommandCount());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
