// The game's start-up and its memory with the full farm, each launch a fresh
// process of full_farm_launch (the game on the headless host against
// recorded server answers):
//
// - start-up: the wall time from starting the process to a playable game
//   scene (GameApplication, the loading scene with the asset pack decoding
//   on the texture cache's workers while the connect sequence runs, the farm
//   built from the map file and the full farm's bundle, the game scene's
//   first frame) against its floor, run beside each launch as a fresh
//   process of the same program (full_farm_launch --floor), started and
//   timed as a launch is: reading and decoding every picture of the asset
//   pack on as many threads as the texture cache uses, then parsing the same
//   bundle in place in a copy. A start-up includes starting a process (the
//   dynamic loader, the libraries' own start, the first touches of the
//   memory the pictures decode into), which a floor repeated in this warm
//   process would never pay. Both are wall times, since the point of the
//   pack's workers is the cores they run on at once; a busy machine slows
//   both alike;
// - memory: the process's peak resident memory with the full farm, after a
//   second of play, against a launch whose bundle holds no objects (the map,
//   its obstacles and the fixed buildings alone).
//
// Both figures are ratios; the start-up's wall and CPU times, its floor and
// the part of each before main are printed beside them. The program fails
// when a launch does not reach the game scene, loads fewer assets than the
// pack holds or leaves an object of the bundle out, or when a floor does
// not decode every picture of the pack or parse the bundle.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/support/median_gate.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "game/data/static/game_globals.h"
#include "game/world/asset_manager.h"

namespace {

// Start-up may take half as much again as its floor (what a launch adds: the
// connect sequence's serial part, and after the pack the skeletons, the map
// and the farm). With the floor a warm loop in this process, which never
// paid the loader (12 ms before main) or the first touches of the sheets'
// memory, a start-up measured 1.2-2.0 times it. Both sides fresh processes,
// eight runs each: 1.13-1.23 on a quiet machine, 1.11-1.22 beside a -j6
// build and 0.89-1.46 with every core busy (the build and nine busy loops),
// the two sides' before-main parts alike (11-15 ms quiet, 11-28 ms with
// every core busy).
constexpr double kStartUpRatioLimit = 1.5;
constexpr double kMemoryRatioLimit = 1.3;

struct Launch {
    bool ok = false;
    double wallMs = 0;
    double beforeMainMs = 0;
    double cpuMs = 0;
    double peakKb = 0;
    int assets = 0;
    size_t objects = 0;
    size_t records = 0;
    size_t missing = 0;
};

std::string fullBundlePath;
std::string emptyBundlePath;
size_t fullFarmRecords = 0;
bool everyLaunchComplete = true;
bool everyFloorComplete = true;

benchgate::MedianGate startUp("start-up to the game scene / decoding the pack and parsing",
                              kStartUpRatioLimit);
benchgate::MedianGate memory("full farm peak memory / empty farm", kMemoryRatioLimit);
benchgate::MedianGate startUpWall = benchgate::MedianGate::printed("start-up wall time", " ms");
benchgate::MedianGate beforeMain =
    benchgate::MedianGate::printed("start-up wall time before main", " ms");
benchgate::MedianGate startUpCpu = benchgate::MedianGate::printed("start-up CPU time", " ms");
benchgate::MedianGate floorWall = benchgate::MedianGate::printed("start-up floor wall time", " ms");
benchgate::MedianGate floorBeforeMain =
    benchgate::MedianGate::printed("start-up floor wall time before main", " ms");

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The output of full_farm_launch with the arguments, run without a shell;
// empty when it could not be started or did not end with status 0. startMs
// is the monotonic clock just before the process was started.
std::string runLaunch(std::vector<std::string> arguments, double* startMs) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = FULL_FARM_LAUNCH;
    std::vector<char*> args{program.data()};
    for (std::string& argument : arguments) args.push_back(argument.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    *startMs = monotonicMs();
    const bool started =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ) == 0;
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

// One launch of the game on the bundle; not ok (and reported once) when it
// did not reach the game scene, loaded fewer assets than the pack holds,
// read another number of world records than the bundle holds, or left a
// record without its object.
Launch launch(const std::string& bundlePath, size_t records) {
    Launch result;
    double startMs = 0;
    const std::string output = runLaunch({bundlePath}, &startMs);
    const size_t line = output.find("launch: ");
    double mainMs = 0;
    double readyMs = 0;
    int frames = 0;
    result.ok = line != std::string::npos &&
                std::sscanf(output.c_str() + line,
                            "launch: main_ms=%lf ready_ms=%lf cpu_ms=%lf peak_kb=%lf assets=%d "
                            "objects=%zu records=%zu missing=%zu frames=%d",
                            &mainMs, &readyMs, &result.cpuMs, &result.peakKb, &result.assets,
                            &result.objects, &result.records, &result.missing, &frames) == 9 &&
                result.assets == AssetManager::kTotalAssets && result.records == records &&
                result.missing == 0;
    result.wallMs = readyMs - startMs;
    result.beforeMainMs = mainMs - startMs;
    if (!result.ok && everyLaunchComplete) {
        std::fprintf(stderr,
                     "launch on %s failed: %d of %d assets, %zu of %zu world records, %zu "
                     "without their object\n",
                     bundlePath.c_str(), result.assets, AssetManager::kTotalAssets, result.records,
                     records, result.missing);
    }
    if (!result.ok) everyLaunchComplete = false;
    return result;
}

struct Floor {
    bool ok = false;
    double wallMs = 0;
    double beforeMainMs = 0;
};

// One run of the floor in a fresh process on the full farm's bundle; not ok
// (and reported once) when it did not decode every picture of the pack or
// parse the bundle.
Floor runFloor() {
    Floor result;
    double startMs = 0;
    const std::string output = runLaunch({"--floor", fullBundlePath}, &startMs);
    const size_t line = output.find("floor: ");
    double mainMs = 0;
    double doneMs = 0;
    size_t decoded = 0;
    size_t pictures = 0;
    int parsed = 0;
    result.ok = line != std::string::npos &&
                std::sscanf(output.c_str() + line,
                            "floor: main_ms=%lf done_ms=%lf pictures=%zu of=%zu parsed=%d", &mainMs,
                            &doneMs, &decoded, &pictures, &parsed) == 5 &&
                pictures > 0 && decoded == pictures && parsed == 1;
    result.wallMs = doneMs - startMs;
    result.beforeMainMs = mainMs - startMs;
    if (!result.ok && everyFloorComplete) {
        std::fprintf(stderr, "start-up floor: %zu of %zu pictures decoded, bundle %s\n", decoded,
                     pictures, parsed == 1 ? "parsed" : "not parsed");
    }
    if (!result.ok) everyFloorComplete = false;
    return result;
}

void BM_StartUpAgainstItsFloor(benchmark::State& state) {
    std::vector<double> wallMs, beforeMainMs, cpuMs, floorMs, floorBeforeMainMs;
    startUp.measureFigures(
        state,
        [&] {
            const Floor floor = runFloor();
            floorMs.push_back(floor.wallMs);
            floorBeforeMainMs.push_back(floor.beforeMainMs);
            return floor.ok ? floor.wallMs : 0.0;
        },
        [&] {
            const Launch full = launch(fullBundlePath, fullFarmRecords);
            wallMs.push_back(full.wallMs);
            beforeMainMs.push_back(full.beforeMainMs);
            cpuMs.push_back(full.cpuMs);
            return full.ok ? full.wallMs : 0.0;
        });
    startUpWall.keepFigures(state, "startup_wall_ms", std::move(wallMs));
    beforeMain.keepFigures(state, "before_main_ms", std::move(beforeMainMs));
    startUpCpu.keepFigures(state, "startup_cpu_ms", std::move(cpuMs));
    floorWall.keepFigures(state, "floor_ms", std::move(floorMs));
    floorBeforeMain.keepFigures(state, "floor_before_main_ms", std::move(floorBeforeMainMs));
}
BENCHMARK(BM_StartUpAgainstItsFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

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
        fullFarmRecords = full.placedRecords;
        std::printf(
            "full farm: %zu world objects (%zu placed, %zu obstacles cleared) in %zu "
            "bytes of bundle\n",
            full.objects, full.placedRecords, full.clearedObstacles, full.text.size());
        status = benchgate::runAndReport(argc, argv,
                                         {&startUp, &memory, &startUpWall, &beforeMain, &startUpCpu,
                                          &floorWall, &floorBeforeMain});
        if (!everyLaunchComplete || !everyFloorComplete) status = 1;
    } else {
        std::fprintf(stderr, "full farm launch: the bundles could not be made\n");
    }
    return status;
}
