// One frame of a busy farm: step the skeletons, visit the scene and collect
// and sort its render commands. The median frame must stay under 3 ms of
// the thread's CPU time, under a fifth of a 60 Hz frame. On the shared
// development machine the median ranges from 1.2 to 2.4 ms from run to run
// with nothing changed, so a tighter limit fails on noise alone.

#include <benchmark/benchmark.h>

#include "bench/engine/farm_frame_scene.h"
#include "bench/support/median_gate.h"
#include "engine/scene/renderer.h"

namespace {

constexpr double kFrameLimitMs = 3.0;

benchgate::MedianGate gate("busy farm frame", kFrameLimitMs, " ms");

void BM_RenderFrame(benchmark::State& state) {
    bench::FarmFrameScene farm;
    eng::Renderer renderer;
    gate.measureTime(state, [&] {
        farm.drawFrame(&renderer);
        benchmark::DoNotOptimize(renderer.getCommands().data());
    });
    state.counters["commands"] = static_cast<double>(renderer.getCommandCount());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return benchgate::runAndReport(argc, argv, gate); }
