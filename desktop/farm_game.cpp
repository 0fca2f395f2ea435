// The game: in a window where a display exists, headless otherwise (or with
// --headless); against a game server, or offline on the packaged demo data
// (--offline).
//
//   farm_game [--headless] [--offline] [--verbose] [--server URL]
//             [--broker HOST] [--broker-port PORT] [--data-dir DIR]
//             [--visit USER_ID]... [--timeout SECONDS] [--frames N]
//             [--screenshot FILE] [--script FILE [--shots DIR] [--faults]]
//
// In a window the player sees the farm: drag to pan, wheel or Ctrl-drag to
// zoom, click to tap, V to visit the built-in character's farm and H to
// come home; Escape opens the exit menu. --screenshot writes the window once
// the farm has been shown for N frames (120 by default) and ends.
//
// Headless it logs in (a first run registers an account and skips the intro
// story), builds the farm, visits each --visit friend and then the built-in
// character, comes home, prints what it did and exits.
//
// With --script it plays the script's taps, drags, waits and checks instead
// (desktop/script/script_runner.h), headless as fast as the server's
// answers allow, in a window with a pause after each step so a person can
// follow, writing the screenshot of each "shot" line into --shots DIR. With
// --faults a "fault kill-server" or "fault restart-broker" line is printed
// and the script waits for SIGUSR1 from whoever runs the server; without,
// such lines are skipped.
//
// The server and broker settings, the data folder and --verbose (the trace
// lines printed too) are farm_login's.
//
// Exit status: 0 done; 1 bad usage or launch failed; 2 the server link gave
// up (the error popup opened); 3 a script command failed; 4 out of time.

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/script/script_command.h"
#include "desktop/script/script_runner.h"
#include "desktop/server_link_options.h"
#include "desktop/story_skip.h"
#include "engine/audio/audio_engine.h"
#include "engine/events/event_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/deadline_frame_loop.h"
#include "engine/scene/director.h"
#include "engine/scene/headless_host.h"
#include "engine/scene/scene.h"
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/window_host.h"
#include "game/app/change_world_loading_screen.h"
#include "game/app/error_popup.h"
#include "game/app/game_application.h"
#include "game/app/game_scene.h"
#include "game/app/go_back_loading_screen.h"
#include "game/app/loading_scene.h"
#include "game/app/other_world_layer.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/net/mqtt_topics.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 60.0;
constexpr int kDefaultScreenshotFrames = 120;

constexpr float kScriptStepPause = 1.0f;

enum ExitStatus { OK = 0, USAGE = 1, LINK_FAILED = 2, SCRIPT_FAILED = 3, OUT_OF_TIME = 4 };

struct Options {
    ServerLinkOptions link;
    bool headless = false;
    bool offline = false;
    std::vector<std::string> friendVisits;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    int frames = 0;
    std::string screenshot;
    std::string script;
    std::string shotsDir;
    bool faults = false;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: farm_game [--headless] [--offline] [--verbose] [--server URL]\n"
                 "                 [--broker HOST] [--broker-port PORT] [--data-dir DIR]\n"
                 "                 [--visit USER_ID]... [--timeout SECONDS] [--frames N]\n"
                 "                 [--screenshot FILE] [--script FILE [--shots DIR] [--faults]]\n");
}

bool parseOptions(int argc, char** argv, Options* options) {
    const bool parsed = parseClientOptions(
        argc, argv, "farm_game", &options->link,
        [&](const std::string& flag) {
            if (flag == "--headless") {
                options->headless = true;
            } else if (flag == "--offline") {
                options->offline = true;
            } else if (flag == "--faults") {
                options->faults = true;
            } else {
                return false;
            }
            return true;
        },
        [&](const std::string& flag, const std::string& value) {
            if (flag == "--visit") {
                options->friendVisits.push_back(value);
            } else if (flag == "--timeout") {
                options->timeoutSeconds = std::atof(value.c_str());
            } else if (flag == "--frames") {
                options->frames = std::atoi(value.c_str());
            } else if (flag == "--screenshot") {
                options->screenshot = value;
            } else if (flag == "--script") {
                options->script = value;
            } else if (flag == "--shots") {
                options->shotsDir = value;
            } else {
                return false;
            }
            return true;
        });
    return parsed && options->timeoutSeconds > 0;
}

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }
GameScene* gameScene() { return dynamic_cast<GameScene*>(runningScene()); }

bool inFarm() {
    GameScene* game = gameScene();
    return game && !game->getChildByName(ChangeWorldLoadingScreen::kClassName) &&
           !game->getChildByName(GoBackLoadingScreen::kClassName);
}

// ---- a script ----

std::atomic<bool> faultInjected{false};

void onFaultInjected(int) { faultInjected = true; }

// Reads and plays the script through the host's frames; the exit status.
int playScript(const Options& options, ScriptHost host) {
    std::ifstream file(options.script);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!file || !parseScript(text.str(), &commands, &error)) {
        std::fprintf(stderr, "farm_game: %s: %s\n", options.script.c_str(),
                     file ? error.c_str() : "cannot be read");
        return USAGE;
    }
    if (options.faults) {
        std::signal(SIGUSR1, onFaultInjected);
        host.faultDone = [] { return faultInjected.exchange(false); };
    }
    host.shotsDir = options.shotsDir;
    ScriptRunner runner(std::move(commands), std::move(host));
    return runner.run() ? OK : SCRIPT_FAILED;
}

// ---- headless ----

// The friends' markets whose updates are subscribed now, the player's own
// left out.
std::string friendMarkets() {
    const std::string own = MQTTTopics::marketUpdate(MQTTTopics::marketIdOf(account_user_id));
    std::string list;
    for (const SubscrideInfo& info : MQTTManager::getInstance()->getSubscriptions()) {
        if (info.topic.rfind("public/market/", 0) != 0 || info.topic == own) continue;
        list += (list.empty() ? "" : ", ") + info.topic;
    }
    return list.empty() ? "none" : list;
}

// A farm's name as the summary prints it: quoted, so that spaces show, or
// "(unnamed)" for a farm whose player has not named it yet.
std::string shownFarmName(const std::string& name) {
    return name.empty() ? "(unnamed)" : "\"" + name + "\"";
}

bool linkGaveUp() {
    ErrorPopup* popup = ErrorPopup::findOpen();
    if (!popup) return false;
    std::printf("scene: error popup %s\n", popup->getErrorText().c_str());
    return true;
}

int enterFarm(eng::DeadlineFrameLoop& frames) {
    const bool finished = frames.runUntil([] {
        skipIntroStoryStep();
        return inFarm() || ErrorPopup::findOpen();
    });
    if (!finished) return OUT_OF_TIME;
    if (linkGaveUp()) return LINK_FAILED;
    UserDataManager* users = UserDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    if (!_debug) std::printf("account: %s\n", account_user_id.c_str());
    std::printf("scene: game scene (%s layouts)\n", _padPhone.c_str());
    std::printf("farm: %s level %d, %d coins, %d diamonds; %zu world records, %zu objects\n",
                shownFarmName(users->getFarmName(UserDataManager::PLAYER)).c_str(),
                users->getUserLevel(UserDataManager::PLAYER), storage->getCoin(),
                storage->getPremiumCoin(), world->getWorldObjectDatas().size(),
                world->getWorldObjectList().size());
    return OK;
}

int visit(eng::DeadlineFrameLoop& frames, const std::string& userId) {
    gameScene()->loadOtherWorld(userId);
    const bool finished = frames.runUntil([] {
        GameScene* game = gameScene();
        return ErrorPopup::findOpen() ||
               (inFarm() && game->getChildByName(OtherWorldLayer::kNodeName));
    });
    if (!finished) return OUT_OF_TIME;
    if (linkGaveUp()) return LINK_FAILED;
    const bool npc = userId.find("npc") != std::string::npos;
    UserDataManager* users = UserDataManager::getInstance();
    const auto owner = npc ? UserDataManager::NPC : UserDataManager::FRIEND;
    std::printf("visit %s: %s level %d, %zu world records; friend markets: %s\n", userId.c_str(),
                shownFarmName(users->getFarmName(owner)).c_str(), users->getUserLevel(owner),
                WorldObjectManager::getInstance()->getOtherWorldObjectDatas().size(),
                friendMarkets().c_str());
    return OK;
}

int comeHome(eng::DeadlineFrameLoop& frames) {
    gameScene()->changeToPlayerWorld();
    const double start = frames.gameSeconds();
    const bool finished = frames.runUntil(
        [] { return eng::Director::getInstance()->getEventDispatcher()->isEnabled(); });
    if (!finished) return OUT_OF_TIME;
    std::printf("home: input off for %.2f s; friend markets: %s\n", frames.gameSeconds() - start,
                friendMarkets().c_str());
    return OK;
}

int runHeadless(const Options& options) {
    GameApplication application;
    eng::HeadlessHost host(&application);
    if (!host.launch()) {
        std::fprintf(stderr, "farm_game: launch failed\n");
        return USAGE;
    }
    if (!options.script.empty()) {
        eng::DeadlineFrameLoop frames(&host, options.timeoutSeconds);
        ScriptHost script;
        script.frame = [&frames] { return frames.step(); };
        return playScript(options, std::move(script));
    }
    eng::DeadlineFrameLoop frames(&host, options.timeoutSeconds);
    int status = enterFarm(frames);
    std::vector<std::string> visits = options.friendVisits;
    visits.push_back(_randyUserID);
    for (const std::string& userId : visits) {
        if (status != OK) break;
        status = visit(frames, userId);
    }
    if (status == OK) status = comeHome(frames);
    if (status == OUT_OF_TIME) std::fprintf(stderr, "farm_game: out of time\n");
    if (status == OK) std::printf("done\n");
    return status;
}

// ---- in a window ----

// V visits the built-in character, H comes home: once per key press.
class VisitKeys {
public:
    void poll() {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const bool visitDown = keys[SDL_SCANCODE_V] != 0;
        const bool homeDown = keys[SDL_SCANCODE_H] != 0;
        GameScene* game = gameScene();
        if (game && visitDown && !_visitDown) game->loadOtherWorld(_randyUserID);
        if (game && homeDown && !_homeDown) game->changeToPlayerWorld();
        _visitDown = visitDown;
        _homeDown = homeDown;
    }

private:
    bool _visitDown = false;
    bool _homeDown = false;
};

int runWindow(eng::WindowHost& host, const Options& options) {
    if (!host.launch()) {
        std::fprintf(stderr, "farm_game: launch failed\n");
        return USAGE;
    }
    if (!options.script.empty()) {
        ScriptHost script;
        const eng::Deadline deadline(options.timeoutSeconds);
        script.frame = [&host, deadline] { return !deadline.hasPassed() && host.run(1) == 1; };
        script.screenshot = [&host](const std::string& file) { host.requestScreenshot(file); };
        script.stepPause = kScriptStepPause;
        return playScript(options, std::move(script));
    }
    if (options.screenshot.empty()) {
        VisitKeys keys;
        while (host.run(1) == 1) keys.poll();
        return OK;
    }
    const eng::Deadline deadline(options.timeoutSeconds);
    const int farmFrames = options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
    int shownFrames = 0;
    while (shownFrames < farmFrames - 1) {
        if (deadline.hasPassed()) {
            std::fprintf(stderr, "farm_game: out of time\n");
            return OUT_OF_TIME;
        }
        if (host.run(1) != 1) return OK;
        skipIntroStoryStep();
        if (linkGaveUp()) return LINK_FAILED;
        if (inFarm()) ++shownFrames;
    }
    host.requestScreenshot(options.screenshot);
    host.run(1);
    std::printf("farm shown for %d frames; screenshot %s\n", farmFrames,
                options.screenshot.c_str());
    return OK;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        printUsage();
        return USAGE;
    }
    applyServerLinkOptions(options.link, "farm_game");
    _debug = options.offline;
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR);

    int status = OK;
    bool ran = false;
    if (!options.headless) {
        GameApplication application;
        eng::WindowHost host(&application, eng::WindowOptions{GameApplication::kWindowName});
        if (host.isOpen()) {
            eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::SdlAudioBackend>());
            status = runWindow(host, options);
            eng::Director::getInstance()->reset();
            eng::AudioEngine::getInstance()->setBackend(nullptr);
            ran = true;
        } else {
            std::printf("no display: running headless\n");
        }
    }
    if (!ran) status = runHeadless(options);
    std::fflush(stdout);
    eng::HttpClient::destroyInstance();
    eng::Director::getInstance()->reset();
    return status;
}
