// Reading the data set and checking it as a whole.
#include "server/src/data_set.h"

#include "server/src/ids.h"
#include "server/src/json_util.h"

#include <fstream>
#include <set>
#include <sstream>

namespace farmsrv {
namespace {

using rapidjson::Value;

// Collects every problem of the data set with the place it was found.
class Checker {
public:
    // The list belongs to the caller and must outlive the Checker, which only appends to it. A
    // failed read reports the problem and hands back a zero or empty value, so load can run on and
    // gather further problems in the same pass. Callers cannot tell such a value from a real one;
    // only the list shows that something went wrong.
    explicit Checker(std::vector<std::string>& errors) : errors_(errors) {}

    void fail(const std::string& where, const std::string& what) {
        errors_.push_back(where + ": " + what);
    }

    // IsInt holds only for whole numbers that fit in a 32-bit int: 5 passes, while 5.0, "5" and
    // 3000000000 are reported and read as 0.
    int integer(const Value& obj, const char* name, const std::string& where) {
        const Value* v = findMember(obj, name);
        if (v == nullptr || !v->IsInt()) {
            fail(where, std::string("\"") + name + "\" must be an integer");
            return 0;
        }
        return v->GetInt();
    }

    // The fallback stands only for an absent member. One that is present with the wrong type is
    // still reported and gives 0, not the fallback.
    int integerOr(const Value& obj, const char* name, const std::string& where, int fallback) {
        return findMember(obj, name) == nullptr ? fallback : integer(obj, name, where);
    }

    double number(const Value& obj, const char* name, const std::string& where) {
        std::optional<double> v = numberMember(obj, name);
        if (!v) {
            fail(where, std::string("\"") + name + "\" must be a number");
            return 0;
        }
        return *v;
    }

    std::string text(const Value& obj, const char* name, const std::string& where) {
        std::optional<std::string> v = textMember(obj, name);
        if (!v) {
            fail(where, std::string("\"") + name + "\" must be a string");
            return {};
        }
        return *v;
    }

    std::string textOr(const Value& obj, const char* name, const std::string& where) {
        return findMember(obj, name) == nullptr ? std::string() : text(obj, name, where);
    }

    // The result refers either into the document or to empty_, so it is valid only while both the
    // document and this Checker live. The empty object lets callers run their member loops zero
    // times instead of testing for a failure.
    const Value& object(const Value& obj, const char* name, const std::string& where) {
        const Value* v = findMember(obj, name);
        if (v == nullptr || !v->IsObject()) {
            fail(where, std::string("\"") + name + "\" must be an object");
            return empty_;
        }
        return *v;
    }

    const Value& array(const Value& obj, const char* name, const std::string& where) {
        const Value* v = findMember(obj, name);
        if (v == nullptr || !v->IsArray()) {
            fail(where, std::string("\"") + name + "\" must be an array");
            // RapidJSON's Size and indexing assert on a value that is not an array, so the
            // fallback here has to be an array and cannot be empty_.
            return emptyArray_;
        }
        return *v;
    }

private:
    std::vector<std::string>& errors_;
    Value empty_{rapidjson::kObjectType};
    Value emptyArray_{rapidjson::kArrayType};
};

// The text before the first dash: "rawproduct-01" gives "rawproduct" and "product-01-01" gives
// "product". An id without a dash gives "", which matches none of the kind words tested in load.
std::string kindWord(const std::string& id) {
    size_t dash = id.find('-');
    return dash == std::string::npos ? std::string() : id.substr(0, dash);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Reads and parses one file and reports a failure under the file's bare name. `text`, when given,
// receives the source only after the parse has succeeded, so a file that fails leaves it as it
// was.
bool loadDocument(const std::string& dir, const std::string& name, rapidjson::Document& doc,
                  std::string* text, std::vector<std::string>& errors) {
    std::string content;
    if (!readFile(dir + "/" + name, content)) {
        errors.push_back(name + ": cannot be read from " + dir);
        return false;
    }
    std::string error;
    if (!parseJson(content, doc, &error)) {
        errors.push_back(name + ": " + error);
        return false;
    }
    if (text != nullptr) {
        *text = std::move(content);
    }
    return true;
}

// The position goes into `at` so that a message names the exact entry, as in "levels[2].items[0]".
// The braces evaluate left to right, so a faulty item_id is reported before a faulty quantity.
// Whether the item exists is left to the caller.
std::vector<ItemAmount> readAmounts(Checker& c, const Value& list, const std::string& where) {
    std::vector<ItemAmount> out;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        out.push_back({c.text(list[i], "item_id", at), c.integer(list[i], "quantity", at)});
    }
    return out;
}

std::vector<SeedObject> readSeedObjects(Checker& c, const Value& list, const std::string& where) {
    std::vector<SeedObject> out;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        // Only model, x and y are demanded of every object; the other three concern particular
        // kinds and default to 0 or "". Model and crop names are checked later in load, against
        // the finished item and object tables.
        SeedObject o;
        o.model = c.text(list[i], "model", at);
        o.x = c.integer(list[i], "x", at);
        o.y = c.integer(list[i], "y", at);
        o.capacity = c.integerOr(list[i], "capacity", at, 0);
        o.ripeCrop = c.textOr(list[i], "ripe_crop", at);
        o.animals = c.integerOr(list[i], "animals", at, 0);
        out.push_back(o);
    }
    return out;
}

SeedUser readSeedUser(Checker& c, const Value& u, const std::string& where) {
    SeedUser s;
    // Optional because starting-farm.user shares this reader and needs no user_id. For the
    // built-in character an absent id becomes "", which load's later test of the id rejects.
    s.userId = c.textOr(u, "user_id", where);
    s.name = c.text(u, "name", where);
    s.exp = c.integer(u, "exp", where);
    s.coin = c.integer(u, "coin", where);
    s.premiumCoin = c.integer(u, "premium_coin", where);
    s.level = c.integer(u, "user_level", where);
    s.marketCapacity = c.integer(u, "market_capacity", where);
    s.nextDropItem = c.text(u, "next_drop_item", where);
    return s;
}

// The game parameters the client reads beside the order generators' (which
// readOrderRules checks); a missing one would make it read garbage.
std::vector<std::string> requiredParameters() {
    return {"ACTION_SEND_TIME", "ACTION_RETRY_CAP", "ACTION_API_TIMEOUT", "MARK_HELP_COOLDOWN"};
}

// The model ids the client names in its own code.
std::vector<std::string> requiredModels() {
    // Items and world objects are mixed in this list, and load accepts an id found in either
    // table. When the client's code comes to name another model, it must be added here, or load
    // will not notice that the data lacks it.
    std::vector<std::string> ids = {"productionbuilding-farm",
                                    "ranchbuilding-01",
                                    "ranchbuilding-02",
                                    "ranchbuilding-03",
                                    "productproducer-01",
                                    "productproducer-02",
                                    "productproducer-03",
                                    "obstacle-01-a",
                                    "obstacle-01-b",
                                    "obstacle-02-a",
                                    "obstacle-02-b",
                                    "obstacle-02-c",
                                    "crop-01",
                                    "crop-02",
                                    "rawproduct-01",
                                    "rawproduct-02",
                                    "rawproduct-03",
                                    "product-01-01",
                                    "feed-01",
                                    "feed-02",
                                    "feed-03"};
    // The 0 is fixed text, so this gives productionbuilding-01 to productionbuilding-07; from 10
    // on the padding would have to change.
    for (int i = 1; i <= 7; ++i) {
        ids.push_back("productionbuilding-0" + std::to_string(i));
    }
    // Listed one by one because the numbers have gaps: 007 and 010 are not demanded.
    for (const char* d :
         {"001", "002", "003", "004", "005", "006", "008", "009", "011", "012", "013", "014"}) {
        ids.push_back(std::string("decoration-") + d);
    }
    for (const char* s : {"a", "b"}) {
        for (int i = 1; i <= 3; ++i) {
            ids.push_back(std::string("parts-") + s + "-0" + std::to_string(i));
        }
    }
    return ids;
}

}  // namespace

// Works in order of dependency: items and world objects come first, because the later steps look
// ids up in them, and the farms, obstacles and map are read before their tiles are compared. It is
// meant for a fresh DataSet, since the vectors are appended to without being cleared. After a
// false return the tables may be partly filled and must not be used.
bool DataSet::load(const std::string& dir, std::vector<std::string>& errors) {
    Checker c(errors);
    rapidjson::Document staticDoc;
    rapidjson::Document farmDoc;
    rapidjson::Document npcDoc;
    rapidjson::Document guildDoc;
    rapidjson::Document rulesDoc;
    rapidjson::Document obstacleDoc;
    rapidjson::Document mapDoc;
    // Each later call stands to the left of "&& ok", so short-circuiting cannot skip it and all
    // unreadable files are reported in one run.
    bool ok = loadDocument(dir, "static-data.json", staticDoc, &staticSource_, errors);
    ok = loadDocument(dir, "starting-farm.json", farmDoc, nullptr, errors) && ok;
    ok = loadDocument(dir, "npc-farm.json", npcDoc, nullptr, errors) && ok;
    ok = loadDocument(dir, "guilds.json", guildDoc, nullptr, errors) && ok;
    ok = loadDocument(dir, "rules.json", rulesDoc, nullptr, errors) && ok;
    ok = loadDocument(dir, "obstacles.json", obstacleDoc, nullptr, errors) && ok;
    ok = loadDocument(dir, "farm-map.json", mapDoc, nullptr, errors) && ok;
    // With a document missing, the checks across files would only pile up follow-up errors, so the
    // load stops here.
    if (!ok) {
        return false;
    }

    // Items.
    const Value& items = c.object(staticDoc, "items", "static-data");
    // The member name is the id, and its kind word picks the ItemKind. An id with another word is
    // left out of items_, so records that refer to it are reported as well. If the JSON holds an
    // id twice, the later record replaces the earlier one.
    for (auto it = items.MemberBegin(); it != items.MemberEnd(); ++it) {
        ItemModel m;
        m.id = it->name.GetString();
        const std::string where = "items." + m.id;
        const std::string word = kindWord(m.id);
        if (word == "crop") {
            m.kind = ItemKind::Crop;
        } else if (word == "product") {
            m.kind = ItemKind::Product;
        } else if (word == "rawproduct") {
            m.kind = ItemKind::RawProduct;
        } else if (word == "feed") {
            m.kind = ItemKind::Feed;
        } else if (word == "supply") {
            m.kind = ItemKind::Supply;
        } else if (word == "parts") {
            m.kind = ItemKind::Parts;
        } else {
            c.fail(where, "the id's kind word is not one the client reads as an item");
            continue;
        }
        const Value& r = it->value;
        m.price = c.number(r, "price", where);
        m.premiumPrice = c.integer(r, "premium_price", where);
        m.exp = c.integer(r, "exp", where);
        m.unlockLevel = c.integer(r, "unlock_level", where);
        m.discountRate = c.number(r, "discount_rate", where);
        // Supplies and parts are not made: they keep duration 0, no factory and no ingredients,
        // and so the finish-cost check further down passes over them.
        const bool made = m.kind != ItemKind::Supply && m.kind != ItemKind::Parts;
        if (made) {
            m.duration = c.integer(r, "duration", where);
            m.factory = c.text(r, "factory_model_id", where);
            const Value& list = c.array(r, "ingredients", where);
            for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
                std::string at = where + ".ingredients[" + std::to_string(i) + "]";
                m.ingredients.push_back(
                    {c.text(list[i], "item_id", at), c.integer(list[i], "quantity", at)});
            }
            // This also fires after a missing duration, which has already been reported and turned
            // into 0, so one mistake can give two messages.
            if (m.ingredients.empty() || m.duration <= 0) {
                c.fail(where, "a made item needs ingredients and a positive duration");
            }
        }
        if (m.kind == ItemKind::Supply) {
            // The value is not kept in ItemModel; the call is made for its check alone.
            c.number(r, "drop_rate", where);
        }
        items_[m.id] = m;
    }

    // World objects.
    const Value& objects = c.object(staticDoc, "world_objects", "static-data");
    for (auto it = objects.MemberBegin(); it != objects.MemberEnd(); ++it) {
        ObjectModel m;
        m.id = it->name.GetString();
        const std::string where = "world_objects." + m.id;
        const std::string word = kindWord(m.id);
        const Value& r = it->value;
        m.exp = c.integer(r, "exp", where);
        // Shared by the three kinds that have a cost table: production buildings, ranches and
        // animals. It captures m, r and where by reference, so it can be used only within this
        // turn of the loop.
        auto readCosts = [&]() {
            const Value& list = c.array(r, "costs", where);
            for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
                std::string at = where + ".costs[" + std::to_string(i) + "]";
                // The order of the file is kept, since maxObjects and constructCost walk the list
                // from the front.
                m.costs.push_back({c.integer(list[i], "amount", at),
                                   c.integer(list[i], "unlock_level", at),
                                   c.integer(list[i], "cost", at)});
            }
            if (m.costs.empty()) {
                // The client reads the first entry as the unlock level.
                c.fail(where, "\"costs\" must not be empty");
            }
        };
        // Only the fields of the matching kind are read, and the rest stay at their defaults. As
        // duration is set for production buildings alone, no other world object can ask for an
        // entry in the finish-cost check.
        if (word == "productionbuilding") {
            m.kind = ObjectKind::ProductionBuilding;
            m.duration = c.integer(r, "duration", where);
            m.queueInit = c.integer(r, "queue_init", where);
            m.queueMax = c.integer(r, "queue_max", where);
            readCosts();
        } else if (word == "ranchbuilding") {
            m.kind = ObjectKind::Ranch;
            m.capacity = c.integer(r, "capacity", where);
            m.producer = c.text(r, "producer_model_id", where);
            readCosts();
        } else if (word == "productproducer") {
            m.kind = ObjectKind::Animal;
            readCosts();
        } else if (word == "decoration") {
            m.kind = ObjectKind::Decoration;
            m.initialPrice = c.integer(r, "initial_price", where);
            m.premiumCoin = c.integer(r, "premium_coin", where);
            m.priceIncrease = c.integer(r, "price_increasement", where);
            m.unlockLevel = c.integer(r, "unlock_level", where);
        } else if (word == "obstacle") {
            m.kind = ObjectKind::Obstacle;
            m.tool = c.text(r, "tool", where);
        } else {
            c.fail(where, "the id's kind word is not one the client reads as a world object");
            continue;
        }
        objects_[m.id] = m;
    }

    // Cross references between records.
    for (const auto& [id, m] : items_) {
        // These checks wait until both tables are complete: an ingredient may be recorded after
        // the item that uses it, and items point at world objects while obstacles point back at
        // items.
        for (const Ingredient& ing : m.ingredients) {
            if (items_.count(ing.itemId) == 0 || ing.quantity <= 0) {
                c.fail("items." + id, "ingredient " + ing.itemId + " is unknown or not positive");
            }
        }
        if (m.kind == ItemKind::Crop && m.factory != "productionbuilding-farm") {
            c.fail("items." + id, "a crop grows on \"productionbuilding-farm\"");
        }
        // The factory of a raw product is the animal, not the ranch that houses it: a
        // "productproducer-" id can pass, "ranchbuilding-01" cannot.
        if (m.kind == ItemKind::RawProduct) {
            const ObjectModel* animal = object(m.factory);
            if (animal == nullptr || animal->kind != ObjectKind::Animal) {
                c.fail("items." + id, "a raw product's factory must be an animal");
            }
        }
        // By its kind word the field plot is a ProductionBuilding too, so it has to be excluded by
        // its id; otherwise a product or feed made on a field would pass.
        if (m.kind == ItemKind::Product || m.kind == ItemKind::Feed) {
            const ObjectModel* machine = object(m.factory);
            if (machine == nullptr || machine->kind != ObjectKind::ProductionBuilding ||
                m.factory == "productionbuilding-farm") {
                c.fail("items." + id, "the factory must be a machine");
            }
        }
    }
    for (const auto& [id, m] : objects_) {
        if (m.kind == ObjectKind::Ranch) {
            const ObjectModel* animal = object(m.producer);
            if (animal == nullptr || animal->kind != ObjectKind::Animal || m.capacity <= 0) {
                c.fail("world_objects." + id, "a ranch needs a known animal and a capacity");
            }
        }
        if (m.kind == ObjectKind::Obstacle) {
            const ItemModel* tool = item(m.tool);
            if (tool == nullptr || tool->kind != ItemKind::Supply) {
                c.fail("world_objects." + id, "an obstacle's tool must be a supply");
            }
        }
    }
    for (const std::string& id : requiredModels()) {
        if (items_.count(id) == 0 && objects_.count(id) == 0) {
            c.fail("static-data", "the client names " + id + ", which is missing");
        }
    }

    // Game parameters.
    const Value& params = c.object(staticDoc, "game_parameters", "static-data");
    for (auto it = params.MemberBegin(); it != params.MemberEnd(); ++it) {
        // A value that is not a number stays out of parameters_, so a required one such as
        // "ACTION_RETRY_CAP": "3" gives two messages, one here and one saying it is missing.
        if (!it->value.IsNumber()) {
            c.fail(std::string("game_parameters.") + it->name.GetString(), "must be a number");
            continue;
        }
        parameters_[it->name.GetString()] = it->value.GetDouble();
    }
    for (const std::string& name : requiredParameters()) {
        if (parameters_.count(name) == 0) {
            c.fail("game_parameters", name + " is missing");
        }
    }
    // Must follow the loops that fill items_ and parameters_, as readOrderRules takes its input
    // from both.
    for (const std::string& problem : readOrderRules()) {
        c.fail("game_parameters", problem);
    }

    // Levels.
    const Value& levels = c.array(staticDoc, "levels", "static-data");
    // The position is the level: levels[0] is level 1, as level() expects. A faulty record is
    // still appended, so that the later ones keep their places.
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const std::string where = "levels[" + std::to_string(i) + "]";
        const Value& r = levels[i];
        Level l;
        l.numberOfOrder = c.integer(r, "number_of_order", where);
        l.levelUpExp = c.integer(r, "level_up_exp", where);
        l.trashOrderDuration = c.integer(r, "trash_order_duration", where);
        l.trashOrderBoostPremiumCoin = c.integer(r, "trash_order_boost_premium_coin", where);
        // These four are not kept in Level; reading them only makes sure that each is an integer.
        for (const char* name : {"number_of_drop_item_a", "number_of_drop_item_b",
                                 "number_of_drop_item_c", "number_of_drop_item_d"}) {
            c.integer(r, name, where);
        }
        l.coin = c.integer(r, "coin", where);
        l.premiumCoin = c.integer(r, "premium_coin", where);
        l.items = readAmounts(c, c.array(r, "items", where), where + ".items");
        // Coins have their own fields, so "coin" or "premium-coin" in this list is an error:
        // neither can be in items_, and neither has the kind word "ticket".
        for (const ItemAmount& a : l.items) {
            if (items_.count(a.itemId) == 0 && kindWord(a.itemId) != "ticket") {
                c.fail(where, "reward " + a.itemId + " is neither an item nor a ticket");
            }
        }
        if (l.numberOfOrder < 0 || l.numberOfOrder > 9 || l.levelUpExp <= 0) {
            c.fail(where, "orders must be 0-9 and the experience positive");
        }
        levels_.push_back(l);
    }
    // More records than topLevel_ are accepted; with fewer, level() would return nullptr for a
    // level that a player can reach.
    if (levelCount() < topLevel_) {
        c.fail("levels", "the player's level runs to 14, so 14 records at least");
    }

    // Achievements: three tiers each, every tier id unique.
    const Value& achievements = c.object(staticDoc, "achievements", "static-data");
    for (auto it = achievements.MemberBegin(); it != achievements.MemberEnd(); ++it) {
        const std::string id = it->name.GetString();
        const std::string where = "achievements." + id;
        // The size is fixed because the loop below reads indexes 0 to 2 without a further test. An
        // entry that fails is skipped whole, so if its id is one of those required after the loop,
        // it is reported as missing too.
        if (!it->value.IsArray() || it->value.Size() != 3) {
            c.fail(where, "must list exactly three tiers");
            continue;
        }
        std::vector<AchievementTier> tiers;
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            const Value& r = it->value[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            AchievementTier t;
            // The tier ids are built, not read: the third tier of achievement-01 becomes
            // achievement-01-3, and tierIndex_ maps it to {"achievement-01", 2}. The id counts
            // from 1 and the index from 0.
            t.modelId = id + "-" + std::to_string(i + 1);
            t.exp = c.integer(r, "exp", at);
            t.rewardCoin = c.integer(r, "reward_coin", at);
            t.rewardPremiumCoin = c.integer(r, "reward_premium_coin", at);
            c.integer(r, "sort_order", at);
            t.amount = c.integer(r, "amount", at);
            // The file holds this flag as an integer; anything but 0 counts as true.
            t.persistent = c.integer(r, "is_persistent", at) != 0;
            if (t.amount <= 0) {
                c.fail(at, "\"amount\" must be positive");
            }
            tierIndex_[t.modelId] = {id, static_cast<int>(i)};
            tiers.push_back(t);
        }
        achievements_[id] = tiers;
    }
    for (const char* id :
         {"achievement-01", "achievement-02", "achievement-03", "achievement-05", "achievement-06",
          "achievement-07", "achievement-14", "achievement-15"}) {
        if (achievements_.count(id) == 0) {
            c.fail("achievements", std::string(id) + " is missing");
        }
    }

    // Ticket costs and instant-finish costs.
    const Value& tickets = c.object(staticDoc, "ticket_costs", "static-data");
    for (auto it = tickets.MemberBegin(); it != tickets.MemberEnd(); ++it) {
        const std::string id = it->name.GetString();
        const ObjectModel* deco = object(id);
        // The order matters: deco is tested for null before its kind is read, and Size and
        // indexing below run only on an array.
        if (deco == nullptr || deco->kind != ObjectKind::Decoration || !it->value.IsArray()) {
            c.fail("ticket_costs." + id, "must name a decoration and list tickets");
            continue;
        }
        std::vector<ItemAmount> lines;
        for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
            const std::string at = "ticket_costs." + id + "[" + std::to_string(i) + "]";
            ItemAmount a{c.text(it->value[i], "ticket_id", at),
                         c.integer(it->value[i], "quantity", at)};
            // Tickets are known by their kind word alone, since the item loop accepts no "ticket-"
            // id into items_.
            if (kindWord(a.itemId) != "ticket" || a.quantity <= 0) {
                c.fail(at, "a ticket line names a \"ticket-\" id and a positive quantity");
            }
            lines.push_back(a);
        }
        ticketCosts_[id] = lines;
    }
    const Value& finishCosts = c.array(staticDoc, "instant_finish_costs", "static-data");
    for (rapidjson::SizeType i = 0; i < finishCosts.Size(); ++i) {
        const std::string at = "instant_finish_costs[" + std::to_string(i) + "]";
        // Entries are keyed by the exact number of seconds. A second entry for the same duration
        // overwrites the first, and one whose "second" is missing is reported and lands under key
        // 0.
        instantFinishCosts_[c.integer(finishCosts[i], "second", at)] =
            c.integer(finishCosts[i], "cost", at);
    }
    // The client prices a speed-up only by an entry for the exact duration; a
    // missing one would make finishing at once free.
    for (const auto& [id, m] : items_) {
        // An item that takes 300 s needs an entry for exactly 300; one for 299 or 301 does not
        // help, as instantFinishCost does no rounding.
        if (m.duration > 0 && instantFinishCosts_.count(m.duration) == 0) {
            c.fail("instant_finish_costs",
                   "no entry for " + id + "'s " + std::to_string(m.duration) + " s");
        }
    }
    for (const auto& [id, m] : objects_) {
        if (m.duration > 0 && instantFinishCosts_.count(m.duration) == 0) {
            c.fail("instant_finish_costs",
                   "no entry for " + id + "'s " + std::to_string(m.duration) + " s");
        }
    }

    // The new account's farm.
    startingFarm_.user =
        readSeedUser(c, c.object(farmDoc, "user", "starting-farm"), "starting-farm.user");
    const Value& stocks = c.object(farmDoc, "stocks", "starting-farm");
    for (auto it = stocks.MemberBegin(); it != stocks.MemberEnd(); ++it) {
        const std::string id = it->name.GetString();
        // The same rule as for level rewards: coins belong in the user record, not among the
        // stocks.
        if (items_.count(id) == 0 && kindWord(id) != "ticket") {
            c.fail("starting-farm.stocks", id + " is neither an item nor a ticket");
        }
        // GetInt may be called only once IsInt holds, hence the order of the test. A bad quantity
        // keeps the line out of the stocks, while an unknown id is reported but still added; the
        // load fails in both cases.
        if (!it->value.IsInt() || it->value.GetInt() <= 0) {
            c.fail("starting-farm.stocks", id + " needs a positive quantity");
            continue;
        }
        startingFarm_.stocks.push_back({id, it->value.GetInt()});
    }
    startingFarm_.objects =
        readSeedObjects(c, c.array(farmDoc, "objects", "starting-farm"), "starting-farm.objects");

    // The built-in character.
    npcFarm_.user = readSeedUser(c, c.object(npcDoc, "user", "npc-farm"), "npc-farm.user");
    npcFarm_.objects =
        readSeedObjects(c, c.array(npcDoc, "objects", "npc-farm"), "npc-farm.objects");
    const Value& npcDestructions = c.array(npcDoc, "destructions", "npc-farm");
    for (rapidjson::SizeType i = 0; i < npcDestructions.Size(); ++i) {
        if (npcDestructions[i].IsString()) {
            npcFarm_.destructions.push_back(npcDestructions[i].GetString());
        }
    }
    const Value& store = c.array(npcDoc, "daily_store", "npc-farm");
    for (rapidjson::SizeType i = 0; i < store.Size(); ++i) {
        const std::string at = "npc-farm.daily_store[" + std::to_string(i) + "]";
        DailyStoreEntry e{c.text(store[i], "item_id", at), c.integer(store[i], "quantity", at),
                          c.integer(store[i], "price", at)};
        // A price of 0 is allowed, a quantity of 0 is not. A faulty entry is still added, so that
        // the others keep their index in the store.
        if (items_.count(e.itemId) == 0 || e.quantity <= 0 || e.price < 0) {
            c.fail(at, "needs a known item, a positive quantity and a price");
        }
        npcFarm_.dailyStore.push_back(e);
    }
    if (npcFarm_.dailyStore.size() > 6) {
        c.fail("npc-farm.daily_store", "the client shows at most 6 entries");
    }
    // Both marks are required: "npc-1" fails for want of "_". The dot and the comma are refused on
    // top of what isOpaqueId asks. An id that readSeedUser found absent is "" here and fails at
    // the first test.
    const std::string& npcId = npcFarm_.user.userId;
    // The client recognises the character by "npc" in its id; an "_" keeps it
    // from ever equalling an account id.
    if (npcId.find("npc") == std::string::npos || npcId.find('_') == std::string::npos ||
        !isOpaqueId(npcId) || npcId.find('.') != std::string::npos ||
        npcId.find(',') != std::string::npos) {
        c.fail("npc-farm.user.user_id", "must contain \"npc\" and \"_\", letters, digits, \"-\"");
    }

    for (const auto* farm : {&startingFarm_.objects, &npcFarm_.objects}) {
        int barns = 0;
        int silos = 0;
        for (const SeedObject& o : *farm) {
            // The storages are matched first because "storage" is not a kind word of
            // world_objects, so object() would not find them. Animals are refused because they
            // enter a farm through a ranch's animals count, and obstacles because they come from
            // obstacles.json.
            if (o.model == "storage-a") {
                ++barns;
            } else if (o.model == "storage-b") {
                ++silos;
            } else if (object(o.model) == nullptr || object(o.model)->kind == ObjectKind::Animal ||
                       object(o.model)->kind == ObjectKind::Obstacle) {
                c.fail("farm objects", o.model + " cannot be placed on a farm");
            }
            // An empty ripeCrop means that the object has none. The null test comes before the
            // kind test, so an unknown name is reported and not followed.
            if (!o.ripeCrop.empty() &&
                (item(o.ripeCrop) == nullptr || item(o.ripeCrop)->kind != ItemKind::Crop)) {
                c.fail("farm objects", o.ripeCrop + " is not a crop");
            }
        }
        // The barn and silo records are the only source of the storage capacities.
        if (barns != 1 || silos != 1) {
            c.fail("farm objects", "a farm needs exactly one storage-a and one storage-b");
        }
    }

    // The clearable obstacles, by their node name: model id, ".", tile x, ",", tile y.
    if (!obstacleDoc.IsArray()) {
        c.fail("obstacles.json", "must be an array");
    } else {
        for (rapidjson::SizeType i = 0; i < obstacleDoc.Size(); ++i) {
            const std::string at = "obstacles[" + std::to_string(i) + "]";
            const std::string model = c.text(obstacleDoc[i], "model", at);
            const int x = c.integer(obstacleDoc[i], "x", at);
            const int y = c.integer(obstacleDoc[i], "y", at);
            const ObjectModel* m = object(model);
            // obstacle-01-a at x 12 and y 7 is named "obstacle-01-a.12,7"; obstacle() looks it up
            // by this text, so the format must not change on one side only.
            const std::string name = model + "." + std::to_string(x) + "," + std::to_string(y);
            // A coordinate that is missing or not an integer has become 0 and passes this test,
            // but it is already reported. The emplace in the next branch runs only for a good
            // record; it both stores the obstacle and detects a repeat. Two different models on
            // one tile have different names and are left to checkFarmTiles.
            if (m == nullptr || m->kind != ObjectKind::Obstacle || x < 0 || y < 0) {
                c.fail(at, "needs an obstacle model and a tile");
            } else if (!obstacles_.emplace(name, ObstacleSpot{model, {x, y}}).second) {
                c.fail(at, name + " is listed twice");
            }
        }
    }

    // checkFarmTiles compares the farms, the obstacles and the map, so it must come after all
    // three are read. Both calls write straight to `errors`, the same list that c fills.
    farmMap_.read(mapDoc, errors);
    checkFarmTiles(errors);

    // Guilds.
    if (!guildDoc.IsArray() || guildDoc.Empty()) {
        c.fail("guilds.json", "must list at least one guild");
    } else {
        for (rapidjson::SizeType i = 0; i < guildDoc.Size(); ++i) {
            const std::string at = "guilds[" + std::to_string(i) + "]";
            const Value& r = guildDoc[i];
            GuildSeed g;
            g.guildId = c.text(r, "guild_id", at);
            g.name = c.text(r, "name", at);
            g.requireLevel = c.integer(r, "require_level", at);
            g.type = c.integer(r, "type", at);
            g.sizeLimit = c.integer(r, "size_limit", at);
            g.helperLimit = c.integer(r, "helper_limit", at);
            g.totalBoostTime = c.integer(r, "total_boost_time", at);
            g.pattern = c.text(r, "pattern", at);
            g.language = c.text(r, "language", at);
            g.level = c.integer(r, "level", at);
            // Only the id and these two limits are tested for their values; the other fields need
            // just the right type.
            if (!isGuildId(g.guildId) || g.helperLimit <= 0 || g.sizeLimit <= 0) {
                c.fail(at, "needs an id of letters, digits and \"-\" and positive limits");
            }
            guilds_.push_back(g);
        }
    }

    // The server's own rules.
    dropConvertionRate_ = c.number(rulesDoc, "drop_convertion_rate", "rules");
    const Value& drops = c.array(rulesDoc, "drops", "rules");
    for (rapidjson::SizeType i = 0; i < drops.Size(); ++i) {
        const std::string at = "rules.drops[" + std::to_string(i) + "]";
        DropEntry d{c.text(drops[i], "item_id", at), c.integer(drops[i], "weight", at)};
        if (items_.count(d.itemId) == 0 || d.weight <= 0) {
            c.fail(at, "needs a known item and a positive weight");
        }
        drops_.push_back(d);
    }
    // A missing rule gives 0 here and not the default written in the class; those defaults hold
    // only until load reaches this point.
    advertLimit_ = c.integer(rulesDoc, "advert_limit", "rules");
    maxMarketCapacity_ = c.integer(rulesDoc, "max_market_capacity", "rules");
    maxBatchActions_ = c.integer(rulesDoc, "max_batch_actions", "rules");

    // The list alone decides the result. Entries that were in it before the call count as well, so
    // it has to be passed in empty.
    if (!errors.empty()) {
        return false;
    }
    // Built only once the checks have passed, so a first load that fails leaves this text empty.
    // The 0 asks for no padding of the level table.
    wireStaticData_ = wireStaticDataPadded(0);
    return true;
}

}  // namespace farmsrv
