// The game launched as the host launches it, headless, against recorded
// server answers that carry a given start-up bundle, until the game scene is
// playable; then a second of play. Or, with --floor, the start-up's floor
// alone. Prints what it cost:
//
//   full_farm_launch BUNDLE_FILE
//   -> "launch: main_ms=<monotonic clock entering main>
//       ready_ms=<monotonic clock at the playable game scene>
//       cpu_ms=<process CPU time then> peak_kb=<peak resident memory>
//       assets=<assets loaded> objects=<farm objects>
//       records=<world records> missing=<records without their object>
//       frames=<frames>"
//   full_farm_launch --floor BUNDLE_FILE
//   -> "floor: main_ms=<monotonic clock entering main>
//       done_ms=<monotonic clock when the work is done>
//       pictures=<pictures decoded> of=<pictures in the pack>
//       parsed=<1 when the bundle parsed into an object, else 0>"
//
// The monotonic clock is the system's, so the caller, reading it before the
// launch, has the start-up's wall time and the part of it before main (the
// dynamic loader and the libraries' own start); the CPU time is the whole
// process's, every thread's, from its start. The asset pack decodes on the
// texture cache's workers while the connect sequence runs, as in the game;
// each frame waits for the HTTP answers.
// The floor is the work no start-up can leave out, in the same program so
// that it starts as a launch starts (the same loader and libraries, the same
// first touches of fresh memory): every picture of the pack read and decoded
// on the texture cache's number of threads, each taking the next one left,
// then the bundle parsed in place in a copy.
// Exit status: 0 done (for the floor, however much of its work it did: the
// line says), 1 bad usage or an unreadable bundle, 2 the game did not reach
// a playable game scene or showed the error popup.
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "bench/game/bench_scratch.h"
#include "bench/game/full_farm.h"
#include "bench/game/startup_floor.h"
#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/headless_host.h"
#include "game/app/error_popup.h"
#include "game/app/game_application.h"
#include "game/app/game_scene.h"
#include "game/app/intro_story_layer.h"
#include "game/data/static/game_globals.h"
#include "game/net/connect_server_manager.h"
#include "game/net/mqtt_link_settings.h"
#include "game/net/server_link_settings.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The frames run back to back, with no frame interval between them: while
// the pack decodes on the workers they take microseconds each, so the game is
// given a time to become playable, not a number of frames.
constexpr double kMaxStartUpMs = 30000.0;
constexpr int kPlayFrames = 60;

// A player at the top level at the season's end, with the goods a season
// leaves in store.
constexpr const char kUserData[] = R"({
  "state": {"code": 0, "timestamp": "2017-05-03 14:07:09"},
  "data": {
    "token": "bench-token",
    "user": {"user_id": "1KMPBTOyJ6-9QICbar8ypP", "facebook_id": "", "exp": "40",
             "coin": "5200", "premium_coin": "35", "user_level": "14",
             "register_timestamp": "2017-04-01 10:00:00", "latest_free_ad_timestamp": "0",
             "next_drop_item": "supply-01-a", "drop_count": "2", "email": "",
             "name": "Season's End", "train_score": "3", "drop_convertion_rate": "0.02"},
    "user_statistic": {"help_requested": 4, "help_completed": 3, "help_others": 6,
                       "help_requested_24": 1, "help_completed_24": 1, "help_others_24": 2},
    "stocks": {"crop-01": "24", "crop-02": "18", "crop-03": "9", "feed-01": "12",
               "feed-02": "6", "rawproduct-01": "8", "rawproduct-02": "4",
               "product-01-01": "5", "supply-01-a": "3", "parts-a-01": "2"},
    "achievements": {},
    "followers": [],
    "followed_by": [],
    "sns_arn": null,
    "ab_test": {}
  }
})";
constexpr const char kNothing[] = R"({"state":{"code":0},"data":[]})";

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The answers of a server that knows the player: its clock, the user, the
// bundle and no guild; action batches are taken without a word.
eng::RecordingHttpTransport::Responder recordedServer(std::string bundle) {
    return [bundle = std::move(bundle)](const eng::RecordedHttpRequest& request) {
        const std::string& url = request.url;
        if (contains(url, "/static-data/game-parameter/")) {
            return eng::ScriptedHttpReply::answer(
                200, std::string(R"({"state":{"code":0,"timestamp":")") +
                         benchfarm::kSeasonEndTimestamp + R"("},"data":null})");
        }
        if (contains(url, "/user/1/user-id/"))
            return eng::ScriptedHttpReply::answer(200, kUserData);
        if (contains(url, "/bundle/market/advertisement/world/mastery/static-data/")) {
            return eng::ScriptedHttpReply::answer(200, bundle);
        }
        return eng::ScriptedHttpReply::answer(200, kNothing);
    };
}

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// VmHWM of /proc/self/status, in kB; 0 when it cannot be read.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

bool playable() {
    return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()) &&
           _isTouchable;
}

// The whole file in text; false when it cannot be read or is empty.
bool readBundle(const char* path, std::string* text) {
    std::ifstream file(path);
    std::ostringstream bundle;
    bundle << file.rdbuf();
    *text = bundle.str();
    return file && !text->empty();
}

// The start-up's floor, timed to the moment its work is done; the caller
// judges from the counts whether the work was whole.
int runFloor(double mainMs, const std::string& bundle) {
    benchfarm::usePackagedResources();
    const benchfarm::FloorWork work = benchfarm::decodePicturesAndParse(
        benchfarm::packPictures(), eng::TextureCache::workerCount(), bundle);
    const double doneMs = clockMs(CLOCK_MONOTONIC);
    std::printf("floor: main_ms=%.3f done_ms=%.3f pictures=%zu of=%zu parsed=%d\n", mainMs, doneMs,
                work.decoded, work.pictures, work.parsed ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double mainMs = clockMs(CLOCK_MONOTONIC);
    const bool floor = argc == 3 && std::string(argv[1]) == "--floor";
    if (argc != 2 && !floor) {
        std::fprintf(stderr, "usage: full_farm_launch [--floor] BUNDLE_FILE\n");
        return 1;
    }
    const char* bundlePath = argv[argc - 1];
    std::string bundle;
    if (!readBundle(bundlePath, &bundle)) {
        std::fprintf(stderr, "full_farm_launch: cannot read %s\n", bundlePath);
        return 1;
    }
    if (floor) return runFloor(mainMs, bundle);
    benchfarm::Scratch scratch;
    if (!scratch.ready()) return 1;
    eng::UserDefault* stored = eng::UserDefault::getInstance();
    // A returning player: the account is known and the story was seen.
    stored->setStringForKey(ConnectServerManager::kUserIdKey, benchfarm::kFarmUser);
    stored->setBoolForKey(IntroStoryLayer::kReadStoryKey, true);
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR);
    serverDomain = "http://127.0.0.1:9/";
    mqttDomain = "127.0.0.1";
    mqttPort = 9;
    auto network = std::make_shared<eng::RecordingHttpTransport>();
    network->setResponder(recordedServer(std::move(bundle)));
    eng::HttpClient::getInstance()->setTransport(network);

    GameApplication application;
    eng::HeadlessHost host(&application);
    int frames = 0;
    bool reached = host.launch();
    while (reached && !playable()) {
        ++frames;
        if (clockMs(CLOCK_MONOTONIC) - mainMs > kMaxStartUpMs) {
            reached = false;
            break;
        }
        eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(5));
        host.step(kFrame);
    }
    const double readyMs = clockMs(CLOCK_MONOTONIC);
    const double cpuMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    int status = 2;
    if (reached) host.run(kPlayFrames, kFrame);
    if (reached && ErrorPopup::findOpen()) {
        std::fprintf(stderr, "full_farm_launch: an error popup opened: %s\n",
                     ErrorPopup::findOpen()->getErrorText().c_str());
    } else if (reached) {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        std::printf(
            "launch: main_ms=%.3f ready_ms=%.3f cpu_ms=%.1f peak_kb=%ld assets=%d objects=%zu "
            "records=%zu "
            "missing=%zu frames=%d\n",
            mainMs, readyMs, cpuMs, peakResidentKb(),
            AssetManager::getInstance()->getCompletedAsset(), world->getWorldObjectList().size(),
            world->getWorldObjectDatas().size(), benchfarm::recordsWithoutObject(), frames);
        status = 0;
    } else {
        std::fprintf(stderr, "full_farm_launch: no playable game scene after %d frames in 30 s\n",
                     frames);
    }
    std::fflush(stdout);
    eng::HttpClient::destroyInstance();
    eng::Director::getInstance()->reset();
    return status;
}
