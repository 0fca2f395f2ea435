// Loading the static data into StaticDataManager against a bare RapidJSON
// parse of the same text made the same way: in place, in a copy of the text.
// The load parses too, so the median ratio shows what the checked reading
// and the derived tables add; it must stay within 3x. The gate times a cold
// load into a fresh manager and checks that every record was read.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/median_gate.h"
#include "game/data/static/static_data_manager.h"

namespace {

// The load's time includes its own parse, so a ratio of 1 would mean the reading adds nothing. At
// 3.0, a text that parses in 5 ms may take 15 ms to load.
constexpr double kRatioLimit = 3.0;

// Pads with leading zeros: number(7, 3) is "007". A longer number is returned whole; the
// comparison in int keeps the unsigned subtraction from wrapping in that case.
std::string number(int n, int width) {
    std::string text = std::to_string(n);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// Returns a member without braces, like the helpers below, so callers must supply the commas
// between parts. The three unlock levels rise whatever the seed: 1 to 5, then 6 to 10, then 12.
// Seed 7 gives 3, 8 and 12.
std::string costs(int seed) {
    return R"("costs":[{"amount":"1","unlock_level":")" + std::to_string(1 + seed % 5) +
           R"(","cost":"100"},{"amount":"2","unlock_level":")" + std::to_string(6 + seed % 5) +
           R"(","cost":"500"},{"amount":"4","unlock_level":"12","cost":"2000"}])";
}

std::string ingredients(const std::string& item) {
    return R"("ingredients":[{"ingredient_id":"ing-)" + item +
           R"(-1","item_id":"crop-001","quantity":"2","consist_of_item_id":"crop-001"},)"
           R"({"ingredient_id":"ing-)" +
           item + R"(-2","item_id":"feed-001","quantity":"1","consist_of_item_id":"feed-001"}])";
}

// Numbers are quoted as text, as the packaged static data has them. The remainders vary the values
// within fixed ranges: price 1.5 to 90.5, level 0 to 15, duration 60 to 1800. Seed 95 gives price
// 6.5, level 15 and duration 360.
std::string itemHead(const std::string& id, int seed) {
    return R"("item_id":")" + id + R"(","price":")" + std::to_string(seed % 90 + 1) +
           R"(.5","premium_price":"2","exp":"3","unlock_level":")" + std::to_string(seed % 16) +
           R"(","sub_class":"item","discount_rate":"0.25","duration":")" +
           std::to_string(60 * (seed % 30 + 1)) +
           R"(","train_ratio":"0.5","train_coin_discount":"0.1","train_quantity_min":"1.0",)"
           R"("train_quantity_max":"5.0","train_score_min":"2.0","train_score_max":"9.0")";
}

std::string worldHead(const std::string& id, const char* subClass) {
    return R"("world_object_model_id":")" + id + R"(","exp":"12","sub_class":")" + subClass +
           R"(")";
}

// About 1 MB: every kind of record many times over, a level table,
// achievements, ticket prices and instant-finish prices.
std::string makeStaticData(int groups) {
    std::string data;
    // Appends one record to data, with a comma before all but the first, since a trailing comma
    // would make the JSON invalid.
    auto add = [&](const std::string& id, const std::string& body) {
        if (!data.empty()) data += ",";
        data += "\"" + id + "\":{" + body + "}";
    };
    // Each group adds twelve records, seven of them items. kItems relies on that seven, so an item
    // kind added or dropped here must change it too. With 260 groups and the farm record after the
    // loop, data holds 3121 records.
    for (int i = 1; i <= groups; ++i) {
        const std::string n = number(i, 3);
        add("crop-" + n, itemHead("crop-" + n, i) + "," + ingredients("crop-" + n));
        // The ingredient ids are built from the name without the -01 ending: group 7 has
        // product-007-01 with ing-product-007-1. The factory it names is the building that the
        // same group adds below.
        add("product-" + n + "-01", itemHead("product-" + n + "-01", i) + "," +
                                        ingredients("product-" + n) +
                                        R"(,"factory_model_id":"productionbuilding-)" + n + "\"");
        add("rawproduct-" + n, itemHead("rawproduct-" + n, i) + "," + ingredients("raw-" + n));
        add("fruit-" + n, itemHead("fruit-" + n, i));
        add("supply-" + n + "-a", itemHead("supply-" + n + "-a", i) + R"(,"drop_rate":"0.05")");
        add("feed-" + n, itemHead("feed-" + n, i) + "," + ingredients("feed-" + n) +
                             R"(,"factory_model_id":"productionbuilding-)" + n + "\"");
        add("parts-a-" + n, itemHead("parts-a-" + n, i));
        add("productionbuilding-" + n,
            worldHead("productionbuilding-" + n, "production_building") +
                R"(,"duration":"3600","queue_init":"2","queue_max":"9",)" + costs(i));
        // The producer named here is the record added next, so every ranch refers to one that
        // exists.
        add("ranchbuilding-" + n, worldHead("ranchbuilding-" + n, "ranch_building") +
                                      R"(,"capacity":"6","producer_model_id":"productproducer-)" +
                                      n + "\"," + costs(i));
        add("productproducer-" + n, worldHead("productproducer-" + n, "producer") + "," + costs(i));
        add("decoration-" + n, worldHead("decoration-" + n, "decoration") +
                                   R"(,"initial_price":"50","premium_coin":"0",)"
                                   R"("price_increasement":"10","unlock_level":"3")");
        add("obstacle-" + n + "-a", worldHead("obstacle-" + n + "-a", "obstacle"));
    }
    add("productionbuilding-farm", worldHead("productionbuilding-farm", "production_building") +
                                       R"(,"duration":"0","queue_init":"1","queue_max":"1",)" +
                                       R"("costs":[])");

    std::string levels;
    // Fifteen levels reach the highest unlock level itemHead can write; their keys run from _1 to
    // _15.
    for (int level = 1; level <= 15; ++level) {
        if (!levels.empty()) levels += ",";
        levels += "\"_" + std::to_string(level) +
                  R"(":{"number_of_order":"5","level_up_exp":"100","trash_order_duration":"900",)"
                  R"("trash_order_boost_premium_coin":"4","number_of_drop_item_a":"1",)"
                  R"("number_of_drop_item_b":"1","number_of_drop_item_c":"0",)"
                  R"("number_of_drop_item_d":"0","coin":"30","premium_coin":"2",)"
                  R"("items":[{"level":")" +
                  std::to_string(level) + R"(","item_id":"crop-001","quantity":"2"}]})";
    }

    std::string achievements, tickets, monetization;
    // Tiers nest inside their achievement, so 260 groups give 65 achievements of three tiers each,
    // and checkLoaded expects 65, not 195. The ticket prices use decoration-001 to decoration-065,
    // which the groups above have defined.
    for (int i = 1; i <= groups / 4; ++i) {
        const std::string id = "achievement-" + number(i, 3);
        if (!achievements.empty()) achievements += ",";
        achievements += "\"" + id + "\":{";
        for (int tier = 1; tier <= 3; ++tier) {
            achievements += (tier > 1 ? ",\"_" : "\"_") + std::to_string(tier) +
                            R"(":{"achievement_model_id":")" + id + "-" + std::to_string(tier) +
                            R"(","tier":")" + std::to_string(tier) +
                            R"(","exp":"5","reward_coin":"50","reward_premium_coin":"1",)"
                            R"("sort_order":"1","amount":"10","is_persistent":"0"})";
        }
        achievements += "}";
        if (!tickets.empty()) tickets += ",";
        tickets +=
            R"("decoration-)" + number(i, 3) +
            R"(":[{"ticket_id":"ticket-01","quantity":"2"},{"ticket_id":"ticket-02","quantity":"1"}])";
        if (!monetization.empty()) monetization += ",";
        monetization += R"("m-)" + std::to_string(i) + R"(":{"second":")" + std::to_string(60 * i) +
                        R"(","cost":")" + std::to_string(i) + R"("})";
    }
    // The closing }} ends both monetization_cost and the whole document; each earlier section is
    // closed by the piece that opens the next.
    return R"({"data":{)" + data +
           R"(},"game_parameter":{"ACTION_SEND_TIME":{"id":"ACTION_SEND_TIME","value":"3.0"}},)" +
           R"("level_setting":{)" + levels + R"(},"achievement":{)" + achievements +
           R"(},"ticket_cost":{)" + tickets + R"(},"monetization_cost":{)" + monetization + "}}";
}

constexpr int kGroups = 260;
// Seven items a group (crop, product, raw product, fruit, supply, feed,
// parts) and an achievement every fourth.
constexpr size_t kItems = kGroups * 7;
constexpr size_t kAchievements = kGroups / 4;

// Built on the first call and kept. The benchmarks fetch it before their timed loops, so making
// the text is not measured.
const std::string& staticDataText() {
    static const std::string text = makeStaticData(kGroups);
    return text;
}

// False once a load left out an item or an achievement, or the reference
// parse failed: a side that gave up early cannot pass for a fast one.
bool everyLoadComplete = true;

void checkLoaded(const StaticDataManager& manager) {
    const size_t items = manager.getItemStaticDatas().size();
    const size_t achievements = manager.getAchievementStaticDatas().size();
    if (items == kItems && achievements == kAchievements) return;
    // Only the first mismatch is printed; later ones find the flag already false.
    if (everyLoadComplete) {
        std::fprintf(stderr, "static data: %zu of %zu items, %zu of %zu achievements\n", items,
                     kItems, achievements, kAchievements);
    }
    everyLoadComplete = false;
}

void bareParse(const std::string& text) {
    // ParseInsitu decodes strings inside the buffer it is given, so the shared text must be copied
    // each time. The copy is declared before the document, which points into it, and is therefore
    // destroyed after it.
    std::string copy(text);
    rapidjson::Document document;
    document.ParseInsitu(&copy[0]);
    if (document.HasParseError() || !document.IsObject()) everyLoadComplete = false;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = staticDataText();
    for (auto _ : state) bareParse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_StaticDataLoad(benchmark::State& state) {
    const std::string& text = staticDataText();
    // One manager serves all iterations, so from the second on setData meets what the load before
    // left; the gated benchmark uses a fresh manager instead.
    StaticDataManager manager;
    for (auto _ : state) manager.setData(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StaticDataLoad)->Unit(benchmark::kMillisecond);

benchgate::MedianGate gate("static data load / in-situ parse", kRatioLimit);

// Each pair loads into a fresh manager, as start-up does: the manager made
// (and the last one dropped) untimed, so the load is not timed clearing the
// tables of the one before.
void BM_LoadToParseRatio(benchmark::State& state) {
    const std::string& text = staticDataText();
    std::unique_ptr<StaticDataManager> manager;
    // The order of the callables matters: preparation, then the reference parse, then the load
    // that is measured against it. The count check runs in the same callable as the load.
    gate.measure(
        state, [&] { manager = std::make_unique<StaticDataManager>(); }, [&] { bareParse(text); },
        [&] {
            manager->setData(text);
            checkLoaded(*manager);
        });
    state.counters["document_kib"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_LoadToParseRatio)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    int status = benchgate::runAndReport(argc, argv, gate);
    // Read after the run, since the benchmarks clear the flag. It turns a passing ratio into a
    // failing exit status when a load was incomplete or the reference parse failed.
    if (!everyLoadComplete) status = 1;
    return status;
}
