// Writing 10,000 actions through ServerActionManager and queueing their batch
// (the "d=" envelope the queue posts), against writing the same text with
// RapidJSON's Writer directly. Both read the server clock once per action,
// as the game must for "timestamp", so the ratio shows what the hand-built
// text costs over a plain JSON writer; the median ratio must stay within
// 1.5x.
#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "bench/support/median_gate.h"

#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"

namespace {

constexpr double kRatioLimit = 1.5;
constexpr int kActions = 10000;
constexpr const char kUid[] = "1pZk3RkX8Jq-4vB2qfcYz1M";

// The ids of a busy farm, made before timing starts.
struct Ids {
    std::vector<std::string> production;
    std::vector<std::string> object;
    std::vector<std::string> item;
};

const Ids& ids() {
    static const Ids made = [] {
        Ids ids;
        for (int i = 0; i < kActions; ++i) {
            ids.production.push_back("u1-" + std::to_string(1000000 + i) + "-7Hq2LmXc" +
                                     std::to_string(i % 97));
            ids.object.push_back("u1-productionbuilding-0" + std::to_string(i % 7 + 1) + "." +
                                 std::to_string(i % 5 + 1));
            ids.item.push_back("product-0" + std::to_string(i % 7 + 1) + "-0" +
                               std::to_string(i % 3 + 1));
        }
        return ids;
    }();
    return made;
}

unsigned long long serverTime() { return ServerTimeManager::getInstance()->getServerTime(); }

// The game's way: each action kind through its insert operation, then the
// push that wraps the batch in its envelope and queues it.
void writeWithActionManager() {
    const Ids& id = ids();
    ServerActionManager* actions = ServerActionManager::getInstance();
    SendActionManager::getInstance()->reset();
    for (int i = 0; i < kActions; ++i) {
        switch (i % 3) {
            case 0:
                actions->insertProduceAction(id.production[i], "production_building",
                                             "productionbuilding-01", id.object[i], id.item[i],
                                             "u1-farm", "u1");
                break;
            case 1:
                actions->insertHarvestAction(id.production[i], id.object[i], id.item[i]);
                break;
            default:
                actions->insertMoveAction("u1-farm", id.object[i], i % 40, i % 30);
                break;
        }
    }
    actions->pushGeneralAction();
    benchmark::DoNotOptimize(SendActionManager::getInstance()->getQueueLength());
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeParametersHead(JsonWriter& writer, const char* type) {
    writer.StartObject();
    writer.Key("type");
    writer.String(type);
    writer.Key("parameters");
    writer.StartObject();
    writer.Key("timestamp");
    writer.Uint64(serverTime());
}

void text(JsonWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void text(JsonWriter& writer, const char* key, const char* value) {
    writer.Key(key);
    writer.String(value);
}

// The same text written with RapidJSON's Writer into one buffer.
void writeWithRapidJson() {
    const Ids& id = ids();
    rapidjson::StringBuffer buffer;
    buffer.Put('d');
    buffer.Put('=');
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("data");
    writer.StartObject();
    writer.Key("user_id");
    writer.String("u1");
    writer.Key("world_id");
    writer.String("u1-farm");
    writer.Key("uid");
    writer.String(kUid);
    writer.Key("type");
    writer.String("general");
    writer.Key("actions");
    writer.StartArray();
    for (int i = 0; i < kActions; ++i) {
        switch (i % 3) {
            case 0:
                writeParametersHead(writer, "produce");
                text(writer, "production_id", id.production[i]);
                text(writer, "sub_class", "production_building");
                text(writer, "world_object_model_id", "productionbuilding-01");
                text(writer, "world_object_id", id.object[i]);
                text(writer, "item_id", id.item[i]);
                text(writer, "world_id", "u1-farm");
                text(writer, "user_id", "u1");
                break;
            case 1:
                writeParametersHead(writer, "harvest");
                text(writer, "production_id", id.production[i]);
                text(writer, "world_object_id", id.object[i]);
                text(writer, "item_id", id.item[i]);
                break;
            default:
                writeParametersHead(writer, "move");
                text(writer, "world_object_id", id.object[i]);
                writer.Key("x");
                writer.Int(i % 40);
                writer.Key("y");
                writer.Int(i % 30);
                break;
        }
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    // The queue keeps each body as a string; so does this side.
    std::string body(buffer.GetString(), buffer.GetSize());
    benchmark::DoNotOptimize(body.data());
}

void BM_ActionManagerBatch(benchmark::State& state) {
    for (auto _ : state) writeWithActionManager();
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_ActionManagerBatch)->Unit(benchmark::kMillisecond);

void BM_RapidJsonWriterBatch(benchmark::State& state) {
    for (auto _ : state) writeWithRapidJson();
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_RapidJsonWriterBatch)->Unit(benchmark::kMillisecond);

benchgate::MedianGate gate("action manager batch / RapidJSON writer", kRatioLimit);

void BM_ActionManagerToWriterRatio(benchmark::State& state) {
    gate.measure(state, writeWithRapidJson, writeWithActionManager);
}
BENCHMARK(BM_ActionManagerToWriterRatio)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    account_user_id = "u1";
    return benchgate::runAndReport(argc, argv, gate);
}
