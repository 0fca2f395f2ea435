// The start-up bundle of a full farm, about 1 MB of JSON, parsed and read
// into the game's managers by BundleDataHandler, against a bare RapidJSON
// parse of the same text. Both run side by side in each iteration; the
// median ratio must stay within 3x. Every read must succeed and load every
// world object of the bundle, so a handler that gave up early cannot pass
// for a fast one.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/median_gate.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/data/game_globals.h"
#include "game/data/world_object_data.h"
#include "game/net/bundle_data_handler.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr double kRatioLimit = 3.0;
constexpr size_t kBundleBytes = 1000000;
constexpr const char kUser[] = "1KMPBTOyJ6-9QICbar8ypP";
constexpr long long kNowMs = 1493791629000LL;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The world objects the bundle holds, counted as they are written.
size_t objectsWritten = 0;

std::string readStaticData() {
    std::ifstream file(std::string(FARM_SOURCE_DIR) + "/res/staticData.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void text(JsonWriter& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void decimal(JsonWriter& w, const char* key, long long value) {
    text(w, key, std::to_string(value));
}

std::string objectId(const std::string& model, int n) {
    return std::string(kUser) + "-" + model + "." + std::to_string(n);
}

void head(JsonWriter& w, const std::string& id, const std::string& model, const char* subClass,
          int n) {
    text(w, "world_object_id", id);
    decimal(w, "x", 10 + n % 40);
    decimal(w, "y", 20 + n % 60);
    text(w, "world_id", std::string(kUser) + "-farm");
    text(w, "world_object_model_id", model);
    text(w, "sub_class", subClass);
}

void production(JsonWriter& w, const std::string& owner, const std::string& item, int n) {
    const std::string id = std::string(kUser) + "-1KMPC" + std::to_string(100000 + n) + "-9QIC";
    w.Key(id.c_str());
    w.StartObject();
    text(w, "production_id", id);
    decimal(w, "finish_time", kNowMs + n * 1000LL);
    decimal(w, "duration", 300);
    text(w, "world_object_id", owner);
    text(w, "item_id", item);
    text(w, "world_id", std::string(kUser) + "-farm");
    w.EndObject();
}

void machine(JsonWriter& w, const std::string& model, const char* item, int n, int jobs,
             int* jobCount) {
    const std::string id = objectId(model, n);
    ++objectsWritten;
    w.StartObject();
    text(w, "sub_class", "production_building");
    w.Key("object");
    w.StartObject();
    head(w, id, model, "production_building", n);
    decimal(w, "finish_time", kNowMs - 1000);
    decimal(w, "capacity", jobs);
    decimal(w, "is_launched", 1);
    decimal(w, "rotated", n % 2);
    w.Key("productions");
    w.StartObject();
    for (int j = 0; j < jobs; ++j) production(w, id, item, (*jobCount)++);
    w.EndObject();
    w.EndObject();
    w.EndObject();
}

void ranchWithAnimals(JsonWriter& w, int n, int* jobCount) {
    const std::string ranch = objectId("ranchbuilding-01", n);
    objectsWritten += 7;  // the ranch and its six animals
    w.StartObject();
    text(w, "sub_class", "ranch_building");
    w.Key("object");
    w.StartObject();
    head(w, ranch, "ranchbuilding-01", "ranch_building", n);
    decimal(w, "rotated", 0);
    w.EndObject();
    w.EndObject();
    for (int a = 0; a < 6; ++a) {
        const std::string animal = objectId("productproducer-01", n * 6 + a);
        w.StartObject();
        text(w, "sub_class", "producer");
        w.Key("object");
        w.StartObject();
        head(w, animal, "productproducer-01", "producer", n);
        text(w, "home_id", ranch);
        w.Key("productions");
        w.StartObject();
        production(w, animal, "rawproduct-01", (*jobCount)++);
        w.EndObject();
        w.EndObject();
        w.EndObject();
    }
}

void saleOrder(JsonWriter& w, const std::string& seller, int position, bool advert) {
    w.StartObject();
    text(w, "market_transition_id", seller + "-1KMPD" + std::to_string(position));
    decimal(w, "quantity", 5);
    decimal(w, "price", 40);
    text(w, "create_time", "2017-05-03 14:00:00");
    decimal(w, "advertise_end_timestamp", advert ? kNowMs + 10800000 : 0);
    text(w, "market_id", seller + "-market-1");
    decimal(w, "position", position);
    text(w, "item_id", "crop-01");
    text(w, "seller_user_id", seller);
    text(w, "buyer_user_id", "");
    if (advert) {
        w.Key("seller");
        w.StartObject();
        text(w, "name", "Seller Farm");
        decimal(w, "user_level", 8);
        w.EndObject();
    }
    w.EndObject();
}

// Machines with full queues, fields, ranches with their animals and
// decorations, repeated until the text reaches about 1 MB, with the orders,
// requests, adverts and market of a busy player.
std::string fullFarmBundle() {
    rapidjson::Document staticData;
    staticData.Parse(readStaticData().c_str());
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("data");
    w.StartObject();
    w.Key("static-data");
    staticData.Accept(w);
    w.Key("world");
    w.StartObject();
    w.Key("data");
    w.StartObject();
    w.Key("world_object");
    w.StartArray();
    int jobs = 0;
    for (int n = 1; buffer.GetSize() < kBundleBytes - 60000; ++n) {
        machine(w, "productionbuilding-0" + std::to_string(n % 7 + 1), "product-01-01", n, 9,
                &jobs);
        machine(w, "productionbuilding-farm", "crop-01", n, 1, &jobs);
        ranchWithAnimals(w, n, &jobs);
        ++objectsWritten;
        w.StartObject();
        text(w, "sub_class", "decoration");
        w.Key("object");
        w.StartObject();
        head(w, objectId("decoration-005", n), "decoration-005", "decoration", n);
        decimal(w, "rotated", 0);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.Key("destructions");
    w.StartArray();
    for (int n = 0; n < 100; ++n) {
        w.StartObject();
        text(w, "object_id", "obstacle-01-a." + std::to_string(n) + ",30");
        w.EndObject();
    }
    w.EndArray();
    w.Key("missions");
    w.StartObject();
    for (int slot = 0; slot < 9; ++slot) {
        w.Key(("m" + std::to_string(slot)).c_str());
        w.StartObject();
        text(w, "mission_id", std::string(kUser) + "-1KMPE_" + std::to_string(slot));
        decimal(w, "reward_coin", 30);
        decimal(w, "reward_exp", 12);
        text(w, "reward_ticket", "");
        decimal(w, "position", slot);
        text(w, "mission_holder_model_id", "01");
        decimal(w, "trash_end_timestamp", 0);
        decimal(w, "level_when_create", 8);
        text(w, "world_id", std::string(kUser) + "-farm");
        w.Key("items");
        w.StartArray();
        w.StartObject();
        text(w, "item_id", "crop-01");
        decimal(w, "reward_exp", 2);
        decimal(w, "reward_coin", 5);
        decimal(w, "quantity", 3);
        w.EndObject();
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    w.Key("requests");
    w.StartObject();
    for (const char* npc : {"npc_a", "npc_b", "npc_c"}) {
        w.Key(npc);
        w.StartObject();
        text(w, "request_id", std::string(kUser) + "_" + npc);
        decimal(w, "quantity", 2);
        decimal(w, "price", 18);
        text(w, "item_id", "crop-01");
        text(w, "character_model_id", npc);
        text(w, "world_id", std::string(kUser) + "-farm");
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    w.EndObject();
    w.Key("advertisement");
    w.StartObject();
    w.Key("data");
    w.StartArray();
    for (int n = 0; n < 60; ++n) saleOrder(w, "seller" + std::to_string(n), n % 6, true);
    w.EndArray();
    w.EndObject();
    w.Key("market");
    w.StartObject();
    w.Key("data");
    w.StartObject();
    decimal(w, "capacity", 10);
    text(w, "market_id", std::string(kUser) + "-market-1");
    text(w, "user_id", kUser);
    w.Key("slots");
    w.StartArray();
    for (int slot = 0; slot < 10; ++slot) saleOrder(w, kUser, slot, false);
    w.EndArray();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

const std::string& bundle() {
    static const std::string text = fullFarmBundle();
    return text;
}

// False once any read failed or left out a world object.
bool everyReadComplete = true;

void loadIntoManagers() {
    const bool read = BundleDataHandler::handle(bundle().data(), bundle().size(),
                                                ConnectServerManager::OWN_WORLD);
    // The animals are kept by their ranches.
    size_t loaded = 0;
    for (const auto& record : WorldObjectManager::getInstance()->getWorldObjectDatas()) {
        ++loaded;
        if (const auto* ranch = dynamic_cast<const RanchData*>(&*record)) {
            loaded += ranch->getAnimals().size();
        }
    }
    if (!read || loaded != objectsWritten) {
        if (everyReadComplete) {
            std::fprintf(stderr, "start-up bundle: read %s, %zu of %zu world objects loaded\n",
                         read ? "succeeded" : "failed", loaded, objectsWritten);
        }
        everyReadComplete = false;
    }
}

void parseOnly() {
    rapidjson::Document document;
    document.Parse(bundle().data(), bundle().size());
    benchmark::DoNotOptimize(document.IsObject());
}

void BM_BundleHandler(benchmark::State& state) {
    for (auto _ : state) loadIntoManagers();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bundle().size()));
}
BENCHMARK(BM_BundleHandler)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParse(benchmark::State& state) {
    for (auto _ : state) parseOnly();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bundle().size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

benchgate::MedianGate gate("bundle handler / RapidJSON parse", kRatioLimit);

void BM_HandlerToParseRatio(benchmark::State& state) {
    gate.measure(state, parseOnly, loadIntoManagers);
}
BENCHMARK(BM_HandlerToParseRatio)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // The handler logs every member it skips and every platform call; the
    // benchmark measures the reading, not the log.
    eng::setLogSink([](const std::string&) {});
    char settings[] = "/tmp/farm-bench-XXXXXX";
    if (!mkdtemp(settings)) return 1;
    eng::FileUtils::getInstance()->setWritablePath(std::string(settings) + "/");
    eng::UserDefault::getInstance()->reload();
    account_user_id = kUser;

    bundle();  // made before any timing
    std::printf("start-up bundle: %zu bytes, %zu world objects\n", bundle().size(), objectsWritten);
    int status = benchgate::runAndReport(argc, argv, gate);
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    if (!everyReadComplete) status = 1;
    return status;
}
