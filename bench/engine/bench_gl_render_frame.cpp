// The busy farm frame of bench_render_frame, and a farm's 100 x 100 tile
// layer alone, each drawn through the OpenGL backend in a window against the
// recording renderer alone, in one run; prints the ratios with the GL
// frames' draw calls. Needs a display: run it under
// `xvfb-run -a` (Mesa's software renderer) where there is none.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/engine/farm_frame_scene.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/renderer.h"
#include "engine/window/gl_headers.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/window_host.h"

namespace {

// Gives the host an application that puts up no scene: launching only hands the director a 1280 x
// 720 design size, the view the farm's sprites are culled against.
class BenchApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::GLView* view = eng::GLView::create("bench");
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
        eng::Director::getInstance()->setOpenGLView(view);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Keeps each benchmark's time per frame for the closing comparison.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Tabular output alone leaves colour off, so the table stays plain text when it is piped to a
    // file.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also report means and medians, which are passed over here. With several
            // repetitions the last one's time overwrites the earlier ones.
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchApplication application;
    eng::WindowHost host(&application, eng::WindowOptions{"bench", 1280, 720});
    if (!host.isOpen() || !host.launch()) {
        std::fprintf(stderr, "bench_gl_render_frame: no window (run it under xvfb-run -a)\n");
        return 1;
    }
    eng::GLRenderBackend* backend = host.getBackend();
    {
        // This block ends before the director is reset and the host goes, so the scenes and
        // textures are released while the window still exists.
        bench::FarmFrameScene farm;  // after the backend, so its pictures upload
        eng::Renderer recording;
        eng::Renderer drawing;
        drawing.setBackend(backend);

        using Frame = void (bench::FarmFrameScene::*)(eng::Renderer*);
        // The benchmarks run later, inside RunSpecifiedBenchmarks, so they may refer to the farm
        // and renderers by reference. The frame pointer is copied because it is a parameter that
        // is gone once this lambda returns.
        auto registerPair = [&](const std::string& name, Frame frame) {
            benchmark::RegisterBenchmark(("BM_Recording" + name).c_str(),
                                         [&, frame](benchmark::State& state) {
                                             for (auto _ : state) (farm.*frame)(&recording);
                                             state.counters["commands"] =
                                                 static_cast<double>(recording.getCommandCount());
                                         })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_GL" + name).c_str(), [&, frame](
                                                                       benchmark::State& state) {
                for (auto _ : state) {
                    (farm.*frame)(&drawing);
                    // Inside the timed loop on purpose: GL calls may return before their work is
                    // done, and without the wait the ratio would leave out much of the drawing.
                    glFinish();  // drawn, not only queued
                }
                state.counters["commands"] = static_cast<double>(drawing.getCommandCount());
                state.counters["draw_calls"] = backend->getDrawCallCount();
            })->Unit(benchmark::kMillisecond);
        };
        registerPair("FarmFrame", &bench::FarmFrameScene::drawFrame);
        registerPair("TileLayer", &bench::FarmFrameScene::drawTileLayerFrame);

        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // These names must match the ones registered above, since they rebuild the map's keys.
        for (const char* name : {"FarmFrame", "TileLayer"}) {
            double recorded = reporter.times[std::string("BM_Recording") + name];
            double drawn = reporter.times[std::string("BM_GL") + name];
            // A benchmark left out by a filter reads as 0 from the map, so its pair prints nothing
            // and there is no division by zero. With 6 ms drawn against 2 ms recorded, the line
            // shows 3.00.
            if (recorded > 0 && drawn > 0) {
                std::printf(
                    "%s: GL backend / recording renderer: %.2f (%.3f ms against %.3f ms "
                    "a frame)\n",
                    name, drawn / recorded, drawn, recorded);
            }
        }
    }
    // Done by hand while the host is still alive, as the director was given its view during
    // launch.
    eng::Director::getInstance()->reset();
    benchmark::Shutdown();
    return 0;
}
