// One frame of a busy farm: step the skeletons, visit the scene and collect
// and sort its render commands. The gate is the frame over its floor, the
// same transforms, corners and sort written flat with no scene graph (see
// FarmFrameScene::drawFloorFrame), each iteration timing both on the
// thread's CPU clock; the frame's own time is printed beside it.

#include <benchmark/benchmark.h>

#include "bench/engine/farm_frame_scene.h"
#include "bench/support/median_gate.h"
#include "engine/scene/renderer.h"

namespace {

// Measured here at 4.4-4.8 times the floor alone and up to 8.4 with four
// copies running at once: the scene graph's nodes are spread over memory
// that a busy machine's caches hold less of than the floor's arrays. The
// limit is over that spread.
constexpr double kRatioLimit = 12.0;

benchgate::MedianGate overFloor("busy farm frame / flat floor", kRatioLimit);
benchgate::MedianGate frameTime = benchgate::MedianGate::printed("busy farm frame", " ms");

bool commandsMatch = true;

void BM_RenderFrameOverFloor(benchmark::State& state) {
    bench::FarmFrameScene farm;
    eng::Renderer renderer;
    size_t floorCommands = 0;
    overFloor.measure(
        state, [&] { floorCommands = farm.drawFloorFrame(); },
        [&] {
            farm.drawFrame(&renderer);
            benchmark::DoNotOptimize(renderer.getCommands().data());
        });
    // The floor must have done the frame's work: a command for every one the
    // renderer made.
    if (floorCommands != renderer.getCommandCount()) {
        commandsMatch = false;
        state.SkipWithError("the floor and the frame made different numbers of commands");
    }
    state.counters["commands"] = static_cast<double>(renderer.getCommandCount());
}
BENCHMARK(BM_RenderFrameOverFloor)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

void BM_RenderFrame(benchmark::State& state) {
    bench::FarmFrameScene farm;
    eng::Renderer renderer;
    frameTime.measureTime(state, [&] {
        farm.drawFrame(&renderer);
        benchmark::DoNotOptimize(renderer.getCommands().data());
    });
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    const int status = benchgate::runAndReport(argc, argv, {&overFloor, &frameTime});
    return commandsMatch ? status : 1;
}
