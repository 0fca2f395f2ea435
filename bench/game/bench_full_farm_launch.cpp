// The game's start-up and its memory with the full farm, each launch a fresh
// process of full_farm_launch (the game on the headless host against
// recorded server answers):
//
// - start-up: the wall time from starting the process to a playable game
//   scene (GameApplication, the loading scene with the asset pack decoding
//   on the texture cache's workers while the connect sequence runs, the farm
//   built from the map file and the full farm's bundle, the game scene's
//   first frame) against its floor, timed here beside each launch: reading
//   and decoding every picture of the asset pack on as many threads as the
//   texture cache uses, then parsing the same bundle in place in a copy.
//   Both are wall times, since the point of the pack's workers is the cores
//   they run on at once; a busy machine slows both alike;
// - memory: the process's peak resident memory with the full farm, after a
//   second of play, against a launch whose bundle holds no objects (the map,
//   its obstacles and the fixed buildings alone).
//
// Both figures are ratios; the start-up's wall and CPU times and its floor
// are printed beside them. The program fails when a launch does not reach
// the game scene, loads fewer assets than the pack holds or leaves an
// object of the bundle out, or when the floor fails to decode a picture or
// parse the bundle.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/support/median_gate.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "game/data/static/game_globals.h"
#include "game/world/asset_list.h"
#include "game/world/asset_manager.h"

namespace {

// The goal for start-up is half as much again as decoding the pack on every
// core and parsing the bundle. With the pack queued first and its sheets
// first in it, the font mapped, the decoded pictures kept rather than copied
// and freed on the workers, it measures 1.4-1.6 times that at a load of 6
// and 1.2-2.0 at loads of 17-35 (the loader before main, 12 ms; the fresh
// process's page faults in the sheets' decoding, which the floor, run
// again and again in this process, mostly does not pay; the skeletons, the
// map and the farm built after the pack), so the limit stands over the
// worst of those runs until the goal holds in all of them.
constexpr double kStartUpRatioLimit = 3.5;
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
std::string fullBundleText;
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
benchgate::MedianGate floorWall =
    benchgate::MedianGate::printed("pack decoding and bundle parse", " ms");

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Every picture the asset loader decodes: its textures, its sprite sheets'
// images and its skeletons' pages, as full paths.
std::vector<std::string> packPictures() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const asset_list::Texture& entry : asset_list::textures()) paths.push_back(entry.path);
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        paths.push_back(sheet.image);
    }
    for (const asset_list::Skeleton& entry : asset_list::skeletons()) {
        paths.push_back(entry.texture);
    }
    for (std::string& path : paths) path = files->fullPathForFilename(path);
    // Skeletons share their pages (the packed sheets): each picture once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// The floor of a start-up, in wall milliseconds: every picture of the pack
// read and decoded by the texture cache's number of threads, each taking
// the next one left, then the bundle parsed in place in a copy.
double decodePackAndParseMs() {
    static const std::vector<std::string> pictures = packPictures();
    const double start = monotonicMs();
    std::atomic<size_t> next{0};
    std::atomic<size_t> decoded{0};
    auto decodeNext = [&] {
        for (size_t n = next++; n < pictures.size(); n = next++) {
            if (eng::Image* image = eng::Image::decodeUnpooled(pictures[n])) {
                ++decoded;
                image->release();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned n = eng::TextureCache::workerCount(); n > 0; --n) {
        threads.emplace_back(decodeNext);
    }
    for (std::thread& thread : threads) thread.join();
    std::string copy(fullBundleText);
    rapidjson::Document document;
    document.ParseInsitu(&copy[0]);
    const double ms = monotonicMs() - start;
    if (decoded != pictures.size() || document.HasParseError() || !document.IsObject()) {
        if (everyFloorComplete) {
            std::fprintf(stderr, "start-up floor: %zu of %zu pictures decoded, bundle %s\n",
                         decoded.load(), pictures.size(),
                         document.HasParseError() ? "not parsed" : "parsed");
        }
        everyFloorComplete = false;
        return 0;
    }
    return ms;
}

// The output of full_farm_launch on the bundle, run without a shell; empty
// when it could not be started or did not end with status 0. startMs is the
// monotonic clock just before the process was started.
std::string runLaunch(const std::string& bundlePath, double* startMs) {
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
    *startMs = monotonicMs();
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

// One launch of the game on the bundle; not ok (and reported once) when it
// did not reach the game scene, loaded fewer assets than the pack holds,
// read another number of world records than the bundle holds, or left a
// record without its object.
Launch launch(const std::string& bundlePath, size_t records) {
    Launch result;
    double startMs = 0;
    const std::string output = runLaunch(bundlePath, &startMs);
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

void BM_StartUpAgainstItsFloor(benchmark::State& state) {
    std::vector<double> wallMs, beforeMainMs, cpuMs, floorMs;
    startUp.measureFigures(
        state,
        [&] {
            floorMs.push_back(decodePackAndParseMs());
            return floorMs.back();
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
        fullBundleText = full.text;
        fullFarmRecords = full.placedRecords;
        std::printf(
            "full farm: %zu world objects (%zu placed, %zu obstacles cleared) in %zu "
            "bytes of bundle\n",
            full.objects, full.placedRecords, full.clearedObstacles, full.text.size());
        status = benchgate::runAndReport(
            argc, argv, {&startUp, &memory, &startUpWall, &beforeMain, &startUpCpu, &floorWall});
        if (!everyLaunchComplete || !everyFloorComplete) status = 1;
    } else {
        std::fprintf(stderr, "full farm launch: the bundles could not be made\n");
    }
    return status;
}
