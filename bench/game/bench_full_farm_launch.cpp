// The game's start-up and its memory with the full farm, each launch a fresh
// process of full_farm_launch (the game on the headless host against
// recorded server answers):
//
// - start-up: the process's CPU time from its start to a playable game scene
//   (GameApplication, the loading scene with the asset pack and the connect
//   sequence, the farm built from the map file and the full farm's bundle,
//   the game scene's first frame) against a bare RapidJSON parse of the same
//   bundle, timed here beside each launch;
// - memory: the process's peak resident memory with the full farm, after a
//   second of play, against a launch whose bundle holds no objects (the map,
//   its obstacles and the fixed buildings alone).
//
// Both figures are ratios; the program also prints the absolute figures,
// and fails when a launch does not reach the game scene or leaves an object
// of the bundle out.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/support/median_gate.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "game/data/static/game_globals.h"

namespace {

// Measured here at 236-300 (some 140 ms of CPU to the game scene against
// 0.45 ms of parse) and 1.01 (47.6 MB against 47.0 MB) on a busy machine
// with every kind in its looks; the limits leave about three times the
// start-up and 30 % more memory.
constexpr double kStartUpRatioLimit = 900.0;
constexpr double kMemoryRatioLimit = 1.3;

struct Launch {
    bool ok = false;
    double cpuMs = 0;
    double peakKb = 0;
    size_t objects = 0;
    size_t records = 0;
    size_t missing = 0;
};

std::string fullBundlePath;
std::string emptyBundlePath;
std::string fullBundleText;
size_t fullFarmRecords = 0;
bool everyLaunchComplete = true;

benchgate::MedianGate startUp("start-up to the game scene / bundle parse", kStartUpRatioLimit);
benchgate::MedianGate memory("full farm peak memory / empty farm", kMemoryRatioLimit);

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One launch of the game on the bundle; not ok (and reported once) when it
// did not reach the game scene, read another number of world records than
// the bundle holds, or left a record without its object.
// The output of full_farm_launch on the bundle, run without a shell; empty
// when it could not be started or did not end with status 0.
std::string runLaunch(const std::string& bundlePath) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = FULL_FARM_LAUNCH;
    std::string bundle = bundlePath;
    char* const args[] = {program.data(), bundle.data(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while (started && (got = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = -1;
    if (started) waitpid(pid, &status, 0);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
}

Launch launch(const std::string& bundlePath, size_t records) {
    Launch result;
    const std::string output = runLaunch(bundlePath);
    const size_t line = output.find("launch: ");
    int frames = 0;
    result.ok = line != std::string::npos &&
                std::sscanf(output.c_str() + line,
                            "launch: cpu_ms=%lf peak_kb=%lf objects=%zu records=%zu missing=%zu "
                            "frames=%d",
                            &result.cpuMs, &result.peakKb, &result.objects, &result.records,
                            &result.missing, &frames) == 6 &&
                result.records == records && result.missing == 0;
    if (!result.ok && everyLaunchComplete) {
        std::fprintf(stderr,
                     "launch on %s failed: %zu of %zu world records, %zu without their object\n",
                     bundlePath.c_str(), result.records, records, result.missing);
    }
    if (!result.ok) everyLaunchComplete = false;
    return result;
}

double parseMs() {
    const double start = threadCpuMs();
    rapidjson::Document document;
    document.Parse(fullBundleText.data(), fullBundleText.size());
    benchmark::DoNotOptimize(document.IsObject());
    return threadCpuMs() - start;
}

void BM_StartUpAgainstBundleParse(benchmark::State& state) {
    double launchMs = 0;
    startUp.measureFigures(state, parseMs, [&] {
        const Launch full = launch(fullBundlePath, fullFarmRecords);
        launchMs = full.cpuMs;
        return full.ok ? full.cpuMs : 0.0;
    });
    state.counters["startup_cpu_ms"] = launchMs;
}
BENCHMARK(BM_StartUpAgainstBundleParse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PeakMemoryAgainstEmptyFarm(benchmark::State& state) {
    double fullKb = 0;
    double emptyKb = 0;
    memory.measureFigures(
        state,
        [&] {
            emptyKb = launch(emptyBundlePath, 0).peakKb;
            return emptyKb;
        },
        [&] {
            const Launch full = launch(fullBundlePath, fullFarmRecords);
            fullKb = full.peakKb;
            return full.ok ? full.peakKb : 0.0;
        });
    state.counters["full_farm_peak_mb"] = fullKb / 1024.0;
    state.counters["empty_farm_peak_mb"] = emptyKb / 1024.0;
}
BENCHMARK(BM_PeakMemoryAgainstEmptyFarm)->Unit(benchmark::kMillisecond)->Iterations(3);

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    benchfarm::Scratch scratch;
    if (!scratch.ready()) return 1;
    const std::string& dir = scratch.dir();
    benchfarm::usePackagedResources();
    _padPhone = "phone";
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create("bench"));

    // The layout needs the empty farm built once here; the launches build
    // their own.
    const benchfarm::FarmBundle full = benchfarm::fullFarmBundle();
    const benchfarm::FarmBundle empty = benchfarm::emptyFarmBundle();
    director->reset();
    int status = 1;
    fullBundlePath = dir + "full_farm_bundle.json";
    emptyBundlePath = dir + "empty_farm_bundle.json";
    if (full.unplaced == 0 && full.objects > 0 && writeFile(fullBundlePath, full.text) &&
        writeFile(emptyBundlePath, empty.text)) {
        fullBundleText = full.text;
        fullFarmRecords = full.placedRecords;
        std::printf(
            "full farm: %zu world objects (%zu placed, %zu obstacles cleared) in %zu "
            "bytes of bundle\n",
            full.objects, full.placedRecords, full.clearedObstacles, full.text.size());
        status = benchgate::runAndReport(argc, argv, {&startUp, &memory});
        if (!everyLaunchComplete) status = 1;
    } else {
        std::fprintf(stderr, "full farm launch: the bundles could not be made\n");
    }
    return status;
}
