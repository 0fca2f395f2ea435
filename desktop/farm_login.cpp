// Headless login against a game server: runs the start-up sequence that the
// loading screen runs, prints the player's state, optionally visits friends'
// farms and the built-in character's farm and comes back, queues one action
// batch and waits for the server's answer; then starts the game as the app
// does, through the loading scene (the intro story skipped touch by touch),
// until the game scene runs, and exits.
//
//   farm_login [--verbose] [--server URL] [--broker HOST]
//              [--broker-port PORT] [--data-dir DIR] [--visit USER_ID]...
//              [--visit-npc] [--farm-name NAME] [--timeout SECONDS]
//
// The base URL and the broker host come from the command line, else from the
// stored settings "serverDomain" and "mqttDomain" in the data folder, else
// the development server's defaults. The data folder keeps the stored
// settings, among them the account id "user_id" made at the first run.
// --verbose prints the trace lines too (each tutorial message, each touch).
//
// Exit status: 0 done; 1 bad usage or launch failed; 2 the server link gave up (the error
// popup would open, or did); 3 the action batch was not delivered; 4 out of
// time.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "desktop/desktop_application.h"
#include "desktop/server_link_options.h"
#include "desktop/story_skip.h"
#include "engine/events/event_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/deadline_frame_loop.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/headless_host.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/app/floor_wiring.h"
#include "game/app/game_scene.h"
#include "game/app/loading_scene.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/net/action_response_listener.h"
#include "game/net/connect_sequence.h"
#include "game/net/connect_server_manager.h"
#include "game/net/connect_states.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/world/world_object_manager.h"

namespace {

// The name sent when neither the option nor the server gives one.
constexpr const char kDefaultFarmName[] = "Headless Farm";
constexpr double kDefaultTimeoutSeconds = 60.0;

enum ExitStatus { OK = 0, USAGE = 1, LINK_FAILED = 2, BATCH_FAILED = 3, OUT_OF_TIME = 4 };

struct Options {
    ServerLinkOptions link;
    std::vector<std::string> friendVisits;
    bool visitNpc = false;
    std::string farmName;
    double timeoutSeconds = kDefaultTimeoutSeconds;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: farm_login [--verbose] [--server URL] [--broker HOST]\n"
                 "                  [--broker-port PORT] [--data-dir DIR] [--visit USER_ID]...\n"
                 "                  [--visit-npc] [--farm-name NAME] [--timeout SECONDS]\n");
}

bool parseOptions(int argc, char** argv, Options* options) {
    const bool parsed = parseClientOptions(
        argc, argv, "farm_login", &options->link,
        [&](const std::string& flag) {
            if (flag != "--visit-npc") return false;
            options->visitNpc = true;
            return true;
        },
        [&](const std::string& flag, const std::string& value) {
            if (flag == "--visit") {
                options->friendVisits.push_back(value);
            } else if (flag == "--farm-name") {
                options->farmName = value;
            } else if (flag == "--timeout") {
                options->timeoutSeconds = std::atof(value.c_str());
            } else {
                return false;
            }
            return true;
        });
    return parsed && options->timeoutSeconds > 0;
}

// What the loading screen's callback would do, recorded for the program.
class LoginCallback : public ConnectServerCallback {
public:
    void networkErrorCallback(int code) override {
        failed = true;
        errorCode = code;
    }
    void regiesterAccountCallback() override { registered = true; }
    void finishConnectServerCallback() override { finished = true; }

    bool failed = false;
    int errorCode = 0;
    bool registered = false;
    bool finished = false;
};

// The answer to the one action the program sends.
class AnswerListener : public ActionResponseListener {
public:
    void onActionResponse(int answerCode, const rapidjson::Value&) override {
        answered = true;
        code = answerCode;
    }
    bool answered = false;
    int code = 0;
};

// The scene before the game's own start: nothing on screen, only the
// loading screen's frames of the server link (the action queue, then the
// connect machine), so the runs and the action batch move on.
class LinkScene : public eng::Scene {
public:
    static LinkScene* create() { return eng::createAutoreleased<LinkScene>(); }

    void update(float dt) override {
        moveActionQueue(dt);
        advanceConnectMachine(dt);
    }

protected:
    LinkScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override {
        if (!eng::Scene::init()) return false;
        scheduleUpdate();
        return true;
    }
};

class LoginApplication : public DesktopApplication {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("farm_login"));
        director->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                           eng::ResolutionPolicy::NO_BORDER);
        LinkScene* scene = LinkScene::create();
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
};

// ---- printing ----

void printStore(const char* name, int type) {
    std::string line;
    for (const auto& [itemId, item] : StorageDataManager::getInstance()->getItems(type)) {
        if (!line.empty()) line += ", ";
        line += itemId + " " + std::to_string(item->quantity);
    }
    std::printf("stock %s: %s\n", name, line.empty() ? "empty" : line.c_str());
}

void printWorldObjects(const char* heading,
                       const WorldObjectManager::WorldObjectDataList& records) {
    std::map<std::string, int> bySubClass;
    std::map<std::string, int> byModel;
    int jobs = 0;
    int animals = 0;
    for (const auto& record : records) {
        ++bySubClass[record->sub_class];
        ++byModel[record->world_object_model_id];
        if (auto* building = dynamic_cast<const ProductionBuildingData*>(record.get())) {
            jobs += static_cast<int>(building->getProductions().size());
        } else if (auto* ranch = dynamic_cast<const RanchData*>(record.get())) {
            animals += static_cast<int>(ranch->getAnimals().size());
        }
    }
    std::string kinds;
    for (const auto& [subClass, count] : bySubClass) {
        kinds += (kinds.empty() ? "" : ", ") + subClass + " " + std::to_string(count);
    }
    std::printf("%s: %zu (%s); %d jobs, %d animals\n", heading, records.size(), kinds.c_str(), jobs,
                animals);
    for (const auto& [model, count] : byModel) std::printf("  %s %d\n", model.c_str(), count);
}

void printTruckOrders() {
    TruckOrderData* board = TruckOrderManager::getInstance()->getTruckOrderData();
    int shown = 0;
    for (int slot = 0; slot < TruckOrderData::SLOT_COUNT; ++slot) {
        const TruckMission* mission = board->getTruckMission(slot);
        if (!mission) continue;
        std::string items;
        for (const auto& item : mission->items) {
            items +=
                (items.empty() ? "" : ", ") + item->item_id + " x" + std::to_string(item->quantity);
        }
        std::printf("truck order %d: %s for %d coins, %d exp%s\n", slot, items.c_str(),
                    mission->reward_coin, mission->reward_exp,
                    mission->isTrashed() ? " (trashed)" : "");
        ++shown;
    }
    if (board->getWaitToCollectMission()) std::printf("truck order waiting to be collected\n");
    if (shown == 0) std::printf("truck orders: none\n");
}

void printVisitorRequests() {
    int shown = 0;
    for (int slot = 0; slot < RequestManager::SLOT_COUNT; ++slot) {
        const RequestData* request = RequestManager::getInstance()->getRequestData(slot);
        if (!request) continue;
        std::printf("visitor request %s: %s x%d for %d coins\n",
                    request->character_model_id.c_str(), request->item_id.c_str(),
                    request->quantity, request->price);
        ++shown;
    }
    if (shown == 0) std::printf("visitor requests: none\n");
}

void printMarket(const char* heading, int shopType) {
    RoadSideShopData* shop = SaleOrderManager::getInstance()->getShop(shopType);
    if (!shop) return;
    int orders = 0;
    for (const auto& slot : shop->getSaleOrders()) {
        if (slot && slot->order) ++orders;
    }
    std::printf("%s: %s, %d slots, %d orders\n", heading, shop->getMarketId().c_str(),
                shop->getCapcity(), orders);
    for (int index = 0; index < static_cast<int>(shop->getSaleOrders().size()); ++index) {
        const SaleOrder* order = shop->getSaleOrder(index);
        if (!order) continue;
        std::printf("  slot %d: %s x%d for %d coins%s\n", index, order->item_id.c_str(),
                    order->quantity, order->price, order->buyer_user_id.empty() ? "" : " (sold)");
    }
}

void printPlayer(bool registered) {
    UserDataManager* users = UserDataManager::getInstance();
    StorageDataManager* storage = StorageDataManager::getInstance();
    std::printf("account: %s (%s)\n", account_user_id.c_str(),
                registered ? "registered now" : "existing");
    std::printf("player: \"%s\" level %d exp %d coins %d diamonds %d\n",
                users->getFarmName(UserDataManager::PLAYER).c_str(),
                users->getUserLevel(UserDataManager::PLAYER),
                users->getUserExp(UserDataManager::PLAYER), storage->getCoin(),
                storage->getPremiumCoin());
    printStore("silo", ItemData::SILO);
    printStore("barn", ItemData::BARN);
    printStore("other", ItemData::OTHER);
    WorldObjectManager* world = WorldObjectManager::getInstance();
    printWorldObjects("world objects", world->getWorldObjectDatas());
    std::printf("cleared obstacles: %zu\n", world->getDestructionList().size());
    printTruckOrders();
    printVisitorRequests();
    printMarket("market", PlayerRoadSideShopData::PLAYER);
}

void printVisit(const std::string& userId, UserDataManager::DataOwner owner, int shopType) {
    UserDataManager* users = UserDataManager::getInstance();
    std::printf("visit %s: \"%s\" level %d\n", userId.c_str(), users->getFarmName(owner).c_str(),
                users->getUserLevel(owner));
    printWorldObjects("visited world objects",
                      WorldObjectManager::getInstance()->getOtherWorldObjectDatas());
    printMarket("visited market", shopType);
}

// ---- the run ----

// Waits for the run just started until the machine rests again.
int finishRun(eng::DeadlineFrameLoop& frames, const LoginCallback& callback) {
    if (!frames.runUntil([&] { return callback.failed || isConnectMachineResting(); })) {
        std::fprintf(stderr, "farm_login: out of time\n");
        return OUT_OF_TIME;
    }
    if (callback.failed) {
        std::fprintf(stderr, "farm_login: the server link gave up (code %d)\n", callback.errorCode);
        return LINK_FAILED;
    }
    return OK;
}

int sendOneBatch(eng::DeadlineFrameLoop& frames, const std::string& farmName) {
    AnswerListener listener;
    SendActionManager* queue = SendActionManager::getInstance();
    queue->setActionResponseListener("rename", &listener);
    ServerActionManager::getInstance()->insertRenameAction(farmName);
    ServerActionManager::getInstance()->pushGeneralAction();
    const bool finished = frames.runUntil([&] {
        return queue->isHandleAllActionBatch() || queue->getStatus() == SendActionManager::FAILED;
    });
    queue->setActionResponseListener("rename", nullptr);
    if (!finished) {
        std::fprintf(stderr, "farm_login: out of time\n");
        return OUT_OF_TIME;
    }
    if (!listener.answered) {
        std::printf("action batch: not delivered\n");
        return BATCH_FAILED;
    }
    std::printf("action batch: rename answered with code %d\n", listener.code);
    if (listener.code != 0) return BATCH_FAILED;
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, farmName);
    return OK;
}

// The game's own start: a loading scene loads the assets and runs the whole
// connect sequence again, then hands over to the game scene.
int enterGame(eng::DeadlineFrameLoop& frames) {
    eng::FileUtils::getInstance()->setResourceRoot(FARM_SOURCE_DIR);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::Director* director = eng::Director::getInstance();
    // The link scene goes, and the loading screen drives the link itself.
    director->replaceScene(LoadingScene::create());
    const bool finished = frames.runUntil([&] {
        eng::Scene* running = director->getRunningScene();
        if (dynamic_cast<GameScene*>(running) || ErrorPopup::findOpen()) return true;
        skipIntroStoryStep();
        return false;
    });
    if (!finished) {
        std::fprintf(stderr, "farm_login: out of time\n");
        return OUT_OF_TIME;
    }
    if (ErrorPopup* popup = ErrorPopup::findOpen()) {
        std::printf("scene: error popup %s\n", popup->getErrorText().c_str());
        return LINK_FAILED;
    }
    std::printf("scene: game scene\n");
    return OK;
}

int run(const Options& options) {
    applyServerLinkOptions(options.link, "farm_login");
    LoginApplication application;
    eng::HeadlessHost host(&application);
    if (!host.launch()) {
        std::fprintf(stderr, "farm_login: launch failed\n");
        return USAGE;
    }
    eng::DeadlineFrameLoop frames(&host, options.timeoutSeconds);
    LoginCallback callback;
    startConnectStartUp(&callback);
    int status = finishRun(frames, callback);
    if (status != OK) return status;
    printPlayer(callback.registered);

    for (const std::string& friendId : options.friendVisits) {
        ConnectServerManager::getInstance()->setFriendUserId(friendId);
        startConnectRun(GetFriendWorldBundleDataState::getInstance());
        status = finishRun(frames, callback);
        if (status != OK) return status;
        printVisit(friendId, UserDataManager::FRIEND, PlayerRoadSideShopData::FRIEND);
        std::printf("back home\n");
    }
    if (options.visitNpc) {
        ConnectServerManager::getInstance()->setNPCUserId(_randyUserID);
        startConnectRun(GetNPCWorldBundleDataState::getInstance());
        status = finishRun(frames, callback);
        if (status != OK) return status;
        printVisit(_randyUserID, UserDataManager::NPC, PlayerRoadSideShopData::NPC);
        std::printf("back home\n");
    }

    std::string farmName = options.farmName;
    if (farmName.empty())
        farmName = UserDataManager::getInstance()->getFarmName(UserDataManager::PLAYER);
    if (farmName.empty()) farmName = kDefaultFarmName;
    status = sendOneBatch(frames, farmName);
    if (status != OK) return status;
    return enterGame(frames);
}

}  // namespace

int main(int argc, char** argv) {
    wireFloors();
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        printUsage();
        return USAGE;
    }
    const int status = run(options);
    std::fflush(stdout);
    ConnectServerManager::getInstance()->setConnectServerCallback(nullptr);
    eng::HttpClient::destroyInstance();
    eng::Director::getInstance()->reset();
    return status;
}
