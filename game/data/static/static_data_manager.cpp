/*
 * Turns the server's static data text into tables of rules and answers lookups on them by id,
 * level or seconds. The text is parsed into a RapidJSON tree and copied section by section into
 * the tables; the unlock lists of the levels are then derived from the items and world objects, so
 * these are read first. A record's id picks its kind, and the kind picks both the class that is
 * made and the casts applied later, so those switches must agree. Lookups hand out pointers and
 * references into the tables, which a new load can change or end.
 */
#include "game/data/static/static_data_manager.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "game/data/static/json_access.h"

namespace {

// Field plots belong to the production building kind, but their limit and price come from code
// instead of the record's costs, so maxWorldObjectNum and getWorldObjectConstructCost compare ids
// with this one.
constexpr const char kFieldPlotModelId[] = "productionbuilding-farm";
// Decorations have no limit; this stands for it.
constexpr int kUnlimitedDecorations = 99999;

// The kind word before a model id's first "-" selects the reader; the
// keywords are tried in this order and one matches when it begins with the
// kind word.
struct KindKeyword {
    const char* keyword;
    size_t length;
    StaticDataKind kind;
};
// sizeof of a literal counts the closing NUL, hence the minus one: "feed" occupies 5 bytes and
// gets length 4. A pointer passed here would give the pointer's size instead.
#define FARM_KEYWORD(text, kind) \
    { text, sizeof(text) - 1, kind }
// The order decides short kind words: "prod" begins product, productionbuilding and
// productproducer alike, and goes to product because that stands first. A longer word passes over
// the keywords it outgrows, so "productionbuilding" fails on "product" and reaches its own entry.
constexpr KindKeyword kRecordKeywords[] = {
    FARM_KEYWORD("product", KIND_PRODUCT),
    FARM_KEYWORD("feed", KIND_FEED),
    FARM_KEYWORD("crop", KIND_CROP),
    FARM_KEYWORD("rawproduct", KIND_RAW_PRODUCT),
    FARM_KEYWORD("fruit", KIND_FRUIT),
    FARM_KEYWORD("supply", KIND_SUPPLY),
    FARM_KEYWORD("parts", KIND_PARTS),
    FARM_KEYWORD("productionbuilding", KIND_PRODUCTION_BUILDING),
    FARM_KEYWORD("ranchbuilding", KIND_RANCH),
    FARM_KEYWORD("productproducer", KIND_ANIMAL),
    FARM_KEYWORD("decoration", KIND_DECORATION),
    FARM_KEYWORD("obstacle", KIND_OBSTACLE),
};
#undef FARM_KEYWORD

// The comparison runs over the word's length, so the word may be shorter than the keyword but not
// longer. An empty word, from an id that starts with "-", is refused here; comparing zero bytes
// would otherwise match the first keyword.
bool keywordBeginsWith(const char* keyword, size_t keywordLength, const char* word,
                       size_t wordLength) {
    return wordLength > 0 && keywordLength >= wordLength &&
           std::memcmp(keyword, word, wordLength) == 0;
}

template <size_t N>
bool keywordBeginsWith(const char (&keyword)[N], const char* word, size_t wordLength) {
    return keywordBeginsWith(keyword, N - 1, word, wordLength);
}

// The text before the first "-", or false when there is no "-".
bool kindWordOf(const char* id, size_t length, size_t* wordLength) {
    // The first dash wins: "ranchbuilding-01" gives 13. On false *wordLength is left as it was, so
    // callers test the result before using it.
    const void* dash = std::memchr(id, '-', length);
    if (!dash) return false;
    *wordLength = static_cast<size_t>(static_cast<const char*>(dash) - id);
    return true;
}

bool isItemKind(int kind) { return kind >= KIND_CROP && kind <= KIND_PARTS; }

int truncatedInt(const rapidjson::Value& object, const char* name) {
    return JsonAccess::truncateToInt(JsonAccess::optDouble(object, name, 0.0));
}

// Each fallback is a fixed 0 or "" and not the field's present value, because item may be a record
// of the last load: a member the new data drops must not keep its old number. Absence is not
// logged here, unlike with the get readers used for the kind's own members.
void readItemHead(const rapidjson::Value& object, ItemStaticData* item) {
    item->item_id = JsonAccess::optString(object, "item_id", "");
    item->price = static_cast<float>(JsonAccess::optDouble(object, "price", 0.0));
    item->premium_price = JsonAccess::optInt(object, "premium_price", 0);
    item->exp = JsonAccess::optInt(object, "exp", 0);
    item->unlock_level = JsonAccess::optInt(object, "unlock_level", 0);
    item->sub_class = JsonAccess::optString(object, "sub_class", "");
    item->discount_rate = static_cast<float>(JsonAccess::optDouble(object, "discount_rate", 0.0));
    item->duration = JsonAccess::optInt(object, "duration", 0);
    item->train_ratio = static_cast<float>(JsonAccess::optDouble(object, "train_ratio", 0.0));
    item->train_coin_discount =
        static_cast<float>(JsonAccess::optDouble(object, "train_coin_discount", 0.0));
    item->train_quantity_min = truncatedInt(object, "train_quantity_min");
    item->train_quantity_max = truncatedInt(object, "train_quantity_max");
    item->train_score_min = truncatedInt(object, "train_score_min");
    item->train_score_max = truncatedInt(object, "train_score_max");
}

// The object elements of a required array member; others are skipped.
// reserve(n) is told the array's size first, so the list read into is
// allocated once.
template <class Reserve, class Read>
void forEachObjectElement(const rapidjson::Value& object, const char* name, Reserve reserve,
                          Read read) {
    // getArray returns null for an absent or wrong member. Neither callback runs then, which
    // leaves a fresh list empty and lets refillList shrink a reused one to nothing.
    const rapidjson::Value* array = JsonAccess::getArray(object, name);
    if (!array) return;
    reserve(array->Size());
    for (const auto& element : array->GetArray()) {
        if (!element.IsObject()) {
            eng::log("Static data: an element of \"%s\" is not an object; skipped", name);
            continue;
        }
        read(element);
    }
}

// Refills a list from an array member, writing over the elements it has,
// so that a list of a reused record keeps its memory and its texts' memory.
template <class Element, class Fill>
void refillList(const rapidjson::Value& object, const char* name, std::vector<Element>* list,
                Fill fill) {
    // Counts the elements written, which is also the index of the next one to write. With 3 old
    // elements and 2 new ones, indexes 0 and 1 are overwritten and the resize at the end drops the
    // third; with 4 new ones the fourth is appended.
    size_t filled = 0;
    forEachObjectElement(
        object, name, [&](size_t n) { list->reserve(n); },
        [&](const rapidjson::Value& element) {
            if (filled == list->size()) list->emplace_back();
            // fill has to set every field of the element, since one from the last load still holds
            // its old values.
            fill(element, &(*list)[filled++]);
        });
    list->resize(filled);
}

void fillIngredients(const rapidjson::Value& object, std::vector<Ingredient>* ingredients) {
    refillList(object, "ingredients", ingredients,
               [](const rapidjson::Value& element, Ingredient* ingredient) {
                   ingredient->ingredient_id = JsonAccess::getString(element, "ingredient_id");
                   ingredient->item_id = JsonAccess::getString(element, "item_id");
                   ingredient->quantity = JsonAccess::getInt(element, "quantity");
                   ingredient->consist_of_item_id =
                       JsonAccess::getString(element, "consist_of_item_id");
               });
}

// The entries keep the order of the JSON array, and maxWorldObjectNum and
// getWorldObjectConstructCost depend on it rising: both walk from the front and stop at the first
// entry that meets their test.
void fillCosts(const rapidjson::Value& object, std::vector<Cost>* costs) {
    refillList(object, "costs", costs, [](const rapidjson::Value& element, Cost* cost) {
        cost->amount = JsonAccess::getInt(element, "amount");
        cost->unlock_level = JsonAccess::getInt(element, "unlock_level");
        cost->cost = JsonAccess::getInt(element, "cost");
    });
}

// Makes an empty record of the class that fillItem and getItemIngredients later cast to by kind. A
// kind given a class of its own needs a matching case in these switches; casting a record to a
// class it is not is undefined behaviour.
std::unique_ptr<ItemStaticData> makeItem(StaticDataKind kind) {
    std::unique_ptr<ItemStaticData> item;
    switch (kind) {
        case KIND_CROP:
            item = std::make_unique<CropStaticData>();
            break;
        case KIND_PRODUCT:
        case KIND_RAW_PRODUCT:
        case KIND_FEED:
            item = std::make_unique<ProductStaticData>();
            break;
        case KIND_SUPPLY:
            item = std::make_unique<SupplyStaticData>();
            break;
        default:
            item = std::make_unique<ItemStaticData>();
            break;
    }
    // Set here and not by fillItem, so a record keeps the kind its class was chosen for, even when
    // it is filled again. The kind comes from the id; a "kind" member in the JSON is not read.
    item->kind = kind;
    return item;
}

// Writes every field of an item of its kind, new or reused. The shared head
// is read first, then the kind's own members: the order the records are
// written in, which keeps each member lookup short.
void fillItem(const rapidjson::Value& object, ItemStaticData* item) {
    readItemHead(object, item);
    switch (item->kind) {
        case KIND_CROP:
            fillIngredients(object, &static_cast<CropStaticData*>(item)->ingredients);
            break;
        case KIND_PRODUCT:
        case KIND_RAW_PRODUCT:
        case KIND_FEED: {
            auto* product = static_cast<ProductStaticData*>(item);
            if (item->kind != KIND_RAW_PRODUCT) {
                product->factory_model_id = JsonAccess::getString(object, "factory_model_id");
            }
            fillIngredients(object, &product->ingredients);
            break;
        }
        case KIND_SUPPLY:
            static_cast<SupplyStaticData*>(item)->drop_rate =
                static_cast<float>(JsonAccess::getDouble(object, "drop_rate"));
            break;
        default:
            break;
    }
}

std::unique_ptr<WorldObjectStaticData> makeWorldObject(StaticDataKind kind) {
    std::unique_ptr<WorldObjectStaticData> record;
    switch (kind) {
        case KIND_RANCH:
            record = std::make_unique<RanchStaticData>();
            break;
        case KIND_ANIMAL:
            record = std::make_unique<ProductproducerStaticData>();
            break;
        case KIND_PRODUCTION_BUILDING:
            record = std::make_unique<ProductionBuildingStaticData>();
            break;
        case KIND_DECORATION:
            record = std::make_unique<DecorationStaticData>();
            break;
        default:
            record = std::make_unique<WorldObjectStaticData>();
            break;
    }
    record->kind = kind;
    return record;
}

// As fillItem, for a world object.
void fillWorldObject(const rapidjson::Value& object, WorldObjectStaticData* record) {
    record->world_object_model_id = JsonAccess::getString(object, "world_object_model_id");
    record->exp = JsonAccess::getInt(object, "exp");
    record->sub_class = JsonAccess::getString(object, "sub_class");
    switch (record->kind) {
        case KIND_RANCH: {
            auto* ranch = static_cast<RanchStaticData*>(record);
            ranch->capacity = JsonAccess::getInt(object, "capacity");
            ranch->producer_model_id = JsonAccess::getString(object, "producer_model_id");
            fillCosts(object, &ranch->costs);
            break;
        }
        case KIND_ANIMAL: {
            auto* animal = static_cast<ProductproducerStaticData*>(record);
            fillCosts(object, &animal->costs);
            // Found again from the new ranches on the next look.
            animal->home_model_id.clear();
            break;
        }
        case KIND_PRODUCTION_BUILDING: {
            auto* building = static_cast<ProductionBuildingStaticData*>(record);
            building->duration = JsonAccess::getInt(object, "duration");
            building->queue_init = JsonAccess::getInt(object, "queue_init");
            building->queue_max = JsonAccess::getInt(object, "queue_max");
            fillCosts(object, &building->costs);
            break;
        }
        case KIND_DECORATION: {
            auto* decoration = static_cast<DecorationStaticData*>(record);
            decoration->initial_price = JsonAccess::getInt(object, "initial_price");
            decoration->premium_coin = JsonAccess::getInt(object, "premium_coin");
            decoration->price_increasement = JsonAccess::getInt(object, "price_increasement");
            decoration->unlock_level = JsonAccess::getInt(object, "unlock_level");
            break;
        }
        default:
            break;
    }
}

// Puts the record of id into table. A record the last load left under the
// same id (and so of the same kind: the id names it) is filled again where
// it is: reloading the same data (every reconnect does) then reuses the
// records' memory instead of freeing and allocating all of it again. A
// second record with the same id in one load overwrites the first, as
// assignment by id would. Every record placed is listed in placed.
template <class Table, class Make, class Fill>
void placeRecord(const std::string& id, StaticDataKind kind, const rapidjson::Value& object,
                 Table* table, std::vector<const void*>* placed, Make make, Fill fill) {
    // One descent of the tree finds the record or the place for a new one.
    auto found = table->lower_bound(id);
    // lower_bound gives the first key not less than id, so a key that differs means id is absent,
    // and found marks where it belongs. make runs only then; a record that exists keeps its
    // address, and pointers held to it stay valid while its contents change.
    if (found == table->end() || found->first != id) {
        found = table->emplace_hint(found, id, make(kind));
    }
    fill(object, found->second.get());
    placed->push_back(found->second.get());
}

// Removes the records a load did not place: those of the last load that
// this one lacks.
template <class Table>
void removeUnplaced(Table* table, std::vector<const void*>* placed) {
    // Sorting serves both unique, which removes only neighbouring equals, and the binary search
    // below. Duplicates must go before the sizes are compared: with A, B and C in the table and A,
    // B, B placed, the raw counts would be 3 and 3, and C would stay though the new load lacks it.
    std::sort(placed->begin(), placed->end());
    placed->erase(std::unique(placed->begin(), placed->end()), placed->end());
    // Every record placed is in the table, so as many as the table holds
    // means all of them.
    if (placed->size() == table->size()) return;
    // erase returns the next iterator, so the loop advances by itself in one branch only; stepping
    // on from an erased entry would be undefined. Erasing also destroys the record, and pointers
    // to it dangle.
    for (auto it = table->begin(); it != table->end();) {
        const void* record = it->second.get();
        if (std::binary_search(placed->begin(), placed->end(), record)) {
            ++it;
        } else {
            it = table->erase(it);
        }
    }
}

LevelUpStaticData readLevel(const rapidjson::Value& object) {
    LevelUpStaticData level;
    level.number_of_order = JsonAccess::getInt(object, "number_of_order");
    level.level_up_exp = JsonAccess::getInt(object, "level_up_exp");
    level.trash_order_duration = JsonAccess::getInt(object, "trash_order_duration");
    level.trash_order_boost_premium_coin =
        JsonAccess::getInt(object, "trash_order_boost_premium_coin");
    level.number_of_drop_item_a = JsonAccess::getInt(object, "number_of_drop_item_a");
    level.number_of_drop_item_b = JsonAccess::getInt(object, "number_of_drop_item_b");
    level.number_of_drop_item_c = JsonAccess::getInt(object, "number_of_drop_item_c");
    level.number_of_drop_item_d = JsonAccess::getInt(object, "number_of_drop_item_d");
    level.coin = JsonAccess::getInt(object, "coin");
    level.premium_coin = JsonAccess::getInt(object, "premium_coin");
    forEachObjectElement(
        object, "items", [&](size_t n) { level.items.reserve(n); },
        [&](const rapidjson::Value& element) {
            UnlockItem item;
            item.level = JsonAccess::getInt(element, "level");
            item.item_id = JsonAccess::getString(element, "item_id");
            item.quantity = JsonAccess::getInt(element, "quantity");
            level.items.push_back(std::move(item));
        });
    return level;
}

AchievementEntryStaticData readAchievementTier(const rapidjson::Value& object) {
    AchievementEntryStaticData tier;
    tier.achievement_model_id = JsonAccess::getString(object, "achievement_model_id");
    tier.tier = JsonAccess::getInt(object, "tier");
    tier.exp = JsonAccess::getInt(object, "exp");
    tier.reward_coin = JsonAccess::getInt(object, "reward_coin");
    tier.reward_premium_coin = JsonAccess::getInt(object, "reward_premium_coin");
    tier.sort_order = JsonAccess::getInt(object, "sort_order");
    tier.amount = JsonAccess::getInt(object, "amount");
    tier.is_persistent = JsonAccess::getInt(object, "is_persistent");
    return tier;
}

// Calls read(name, value) for every member of an optional table whose value
// is an object; other members are skipped and logged.
template <class Read>
void forEachObjectMember(const rapidjson::Value& table, const char* tableName, Read read) {
    // GetObject requires an object, which the callers ensure by passing what JsonAccess::getObject
    // returned. RapidJSON keeps members with a repeated name, so read can see one name twice. A
    // return inside read ends that member alone, and the walk goes on.
    for (const auto& member : table.GetObject()) {
        if (!member.value.IsObject()) {
            eng::log("Static data: \"%s\" member \"%s\" is not an object; skipped", tableName,
                     member.name.GetString());
            continue;
        }
        read(member.name, member.value);
    }
}

// Null means a kind without price steps, here decorations and obstacles. Callers test for it
// unless they have fixed the kind beforehand, as deriveUnlocks does.
const std::vector<Cost>* costsOf(const WorldObjectStaticData* record) {
    switch (record->kind) {
        case KIND_RANCH:
            return &static_cast<const RanchStaticData*>(record)->costs;
        case KIND_ANIMAL:
            return &static_cast<const ProductproducerStaticData*>(record)->costs;
        case KIND_PRODUCTION_BUILDING:
            return &static_cast<const ProductionBuildingStaticData*>(record)->costs;
        default:
            return nullptr;
    }
}

}  // namespace

StaticDataManager* StaticDataManager::getInstance() {
    static StaticDataManager* instance = new StaticDataManager();
    return instance;
}

StaticDataManager::StaticDataManager() {
    // The usual construction price has at most four lines; reserving them
    // keeps the lookup free of allocation.
    _constructCost.reserve(4);
}

// Used when a load brings nothing usable; item, world-object and level lookups then answer as for
// unknown keys. The records are destroyed, so pointers from findItem, findWorldObject and
// getLevelUpStaticData must not be kept past it.
void StaticDataManager::clearTables() {
    _items.clear();
    _worldObjects.clear();
    _parameters.clear();
    _levels.clear();
    _achievements.clear();
}

void StaticDataManager::setData(const std::string& text) {
    // Parsed in place in a copy of its own: the strings then stay in the
    // buffer instead of being copied out one by one, which is most of a
    // parse's time for this text. RapidJSON's pool allocates in 64 KiB chunks.
    std::string buffer(text);
    // Declared after buffer, so it is destroyed first: its strings point into buffer. The records
    // copy what they need into strings of their own, and none of them refers to either once this
    // call returns.
    rapidjson::Document document;
    // Parsing in place overwrites the text, which is why the caller's const string cannot be used
    // directly. It also needs a writable text that ends in NUL, which std::string provides.
    document.ParseInsitu(&buffer[0]);
    if (document.HasParseError()) {
        eng::log("Static data parse error at offset %zu: %s", document.GetErrorOffset(),
                 rapidjson::GetParseError_En(document.GetParseError()));
        clearTables();
        return;
    }
    setData(document);
}

// The steps depend on each other: stale records are removed before deriveUnlocks, or it would
// announce objects the new data no longer has, and the levels are read before it because it
// appends to them. The sections after that do not use one another.
void StaticDataManager::setData(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Static data is not a JSON object");
        clearTables();
        return;
    }
    // The item and world-object records stay for readRecords to reuse.
    _parameters.clear();
    _levels.clear();
    _achievements.clear();
    std::vector<const void*> placedItems;
    std::vector<const void*> placedWorldObjects;
    // Without a "data" object both placed lists stay empty, and the two removals below then empty
    // both tables.
    if (const rapidjson::Value* data = JsonAccess::getObject(value, "data")) {
        placedItems.reserve(data->MemberCount());
        readRecords(*data, &placedItems, &placedWorldObjects);
    }
    removeUnplaced(&_items, &placedItems);
    removeUnplaced(&_worldObjects, &placedWorldObjects);
    if (const rapidjson::Value* parameters = JsonAccess::getObject(value, "game_parameter")) {
        readGameParameters(*parameters);
    }
    if (const rapidjson::Value* levels = JsonAccess::getObject(value, "level_setting")) {
        readLevels(*levels);
    }
    deriveUnlocks();
    if (const rapidjson::Value* achievements = JsonAccess::getObject(value, "achievement")) {
        readAchievements(*achievements);
    }
    if (const rapidjson::Value* tickets = JsonAccess::getObject(value, "ticket_cost")) {
        readTicketCosts(*tickets);
    }
    if (const rapidjson::Value* costs = JsonAccess::getObject(value, "monetization_cost")) {
        readMonetizationCosts(*costs);
    }
}

// Each member's name is the table key as well as the source of the kind; the item_id or
// world_object_model_id inside the record serves for neither. A name without "-" or with an
// unknown kind word is passed over with no log line.
void StaticDataManager::readRecords(const rapidjson::Value& data,
                                    std::vector<const void*>* placedItems,
                                    std::vector<const void*>* placedWorldObjects) {
    forEachObjectMember(
        data, "data", [&](const rapidjson::Value& name, const rapidjson::Value& object) {
            size_t wordLength = 0;
            if (!kindWordOf(name.GetString(), name.GetStringLength(), &wordLength)) return;
            for (const KindKeyword& entry : kRecordKeywords) {
                if (!keywordBeginsWith(entry.keyword, entry.length, name.GetString(), wordLength)) {
                    continue;
                }
                // One buffer for every id, so its memory is reused too.
                _recordId.assign(name.GetString(), name.GetStringLength());
                if (isItemKind(entry.kind)) {
                    placeRecord(_recordId, entry.kind, object, &_items, placedItems, makeItem,
                                fillItem);
                } else {
                    placeRecord(_recordId, entry.kind, object, &_worldObjects, placedWorldObjects,
                                makeWorldObject, fillWorldObject);
                }
                return;
            }
        });
}

void StaticDataManager::readGameParameters(const rapidjson::Value& parameters) {
    forEachObjectMember(parameters, "game_parameter",
                        [&](const rapidjson::Value& name, const rapidjson::Value& object) {
                            GameParameter parameter;
                            parameter.id = JsonAccess::getString(object, "id");
                            parameter.value =
                                static_cast<float>(JsonAccess::getDouble(object, "value"));
                            _parameters[std::string(name.GetString(), name.GetStringLength())] =
                                std::move(parameter);
                        });
}

void StaticDataManager::readLevels(const rapidjson::Value& levels) {
    // The levels are the members "_1" to "_N", N being the member count,
    // whatever order the text has them in. Level L is found at index L - 1,
    // so the table ends at the first level that is missing.
    const rapidjson::SizeType count = levels.MemberCount();
    _levels.reserve(count);
    // The member count bounds the search: with "_1", "_2" and "_4" it is 3, so "_1" and "_2" are
    // read, "_3" is missing and the table ends at level 2. Reading on past the gap would put "_4"
    // at the index that belongs to level 3.
    for (rapidjson::SizeType level = 1; level <= count; ++level) {
        const std::string name = "_" + std::to_string(level);
        const rapidjson::Value* record = JsonAccess::getObject(levels, name.c_str());
        if (!record) {
            eng::log("Static data: the level table ends at level %u", level - 1);
            break;
        }
        _levels.push_back(readLevel(*record));
    }
}

void StaticDataManager::deriveUnlocks() {
    const int levelCount = static_cast<int>(_levels.size());
    auto unlocksAt = [&](int level) { return level >= 1 && level < levelCount; };

    for (const auto& entry : _items) {
        const ItemStaticData& item = *entry.second;
        // Storage parts (and expansion parts) are never announced as unlocks.
        if (item.item_id.find("parts") != std::string::npos) continue;
        if (unlocksAt(item.unlock_level)) {
            _levels[item.unlock_level - 1].item_unlocks.push_back(
                {item.unlock_level, item.item_id, 0});
        }
    }
    for (const auto& entry : _worldObjects) {
        if (entry.second->kind != KIND_PRODUCTION_BUILDING) continue;
        for (const Cost& cost : *costsOf(entry.second.get())) {
            const int level = cost.unlock_level;
            if (!unlocksAt(level)) continue;
            // The gain is the difference between the limits at this level and the one before. With
            // steps of 1 object at level 5 and 2 at level 10, level 5 gives 1 - 0 = 1 and level 10
            // gives 2 - 1 = 1.
            const int gained = maxWorldObjectNum(*entry.second, entry.first, level) -
                               maxWorldObjectNum(*entry.second, entry.first, level - 1);
            _levels[level - 1].object_unlocks.push_back({level, entry.first, gained});
        }
    }
    // plots carries the limit reached so far, so a level is listed only where the limit rises. It
    // starts at 6 for level 1; level 2 also allows 6 and adds nothing, and level 3 allows 9 and
    // adds 3. Without a record for the field plot the limits are all 0 and this loop lists
    // nothing.
    int plots = getMaxWorldObjectNum(kFieldPlotModelId, 1);
    for (int level = 2; level <= levelCount; ++level) {
        const int allowed = getMaxWorldObjectNum(kFieldPlotModelId, level);
        if (allowed > plots) {
            _levels[level - 1].object_unlocks.push_back(
                {level, kFieldPlotModelId, allowed - plots});
            plots = allowed;
        }
    }
}

void StaticDataManager::readAchievements(const rapidjson::Value& achievements) {
    static const char* const kTierNames[] = {"_1", "_2", "_3"};
    forEachObjectMember(
        achievements, "achievement",
        [&](const rapidjson::Value& name, const rapidjson::Value& object) {
            AchievementStaticData achievement;
            for (const char* tierName : kTierNames) {
                const rapidjson::Value* tier = JsonAccess::getObject(object, tierName);
                if (!tier) {
                    // Every claim reads a tier by number, so an achievement
                    // short of a tier is left out whole.
                    eng::log("Static data: achievement \"%s\" lacks tier %s; skipped",
                             name.GetString(), tierName);
                    // Leaves the lambda before anything is stored, so _achievements gets no entry
                    // with one or two tiers, and tier n can be found at index n - 1. The walk goes
                    // on with the next member.
                    return;
                }
                achievement.tiers.push_back(readAchievementTier(*tier));
            }
            _achievements[std::string(name.GetString(), name.GetStringLength())] =
                std::move(achievement);
        });
}

// Each member is a list of price lines for the decoration it names. ticket_id goes into CostInfo's
// item_id, so that ticket prices and coin prices have one form for getWorldObjectConstructCost to
// return.
void StaticDataManager::readTicketCosts(const rapidjson::Value& tickets) {
    for (const auto& member : tickets.GetObject()) {
        if (!member.value.IsArray()) {
            eng::log("Static data: ticket cost \"%s\" is not an array; skipped",
                     member.name.GetString());
            continue;
        }
        TicketCostArray price;
        for (const auto& element : member.value.GetArray()) {
            if (!element.IsObject()) {
                eng::log("Static data: a ticket cost line of \"%s\" is not an object; skipped",
                         member.name.GetString());
                continue;
            }
            price.costs.push_back({JsonAccess::getString(element, "ticket_id"),
                                   JsonAccess::getInt(element, "quantity")});
        }
        _ticketCosts[std::string(member.name.GetString(), member.name.GetStringLength())] =
            std::move(price);
    }
}

void StaticDataManager::readMonetizationCosts(const rapidjson::Value& costs) {
    forEachObjectMember(costs, "monetization_cost",
                        [&](const rapidjson::Value&, const rapidjson::Value& object) {
                            MonetizationCost cost;
                            cost.second = JsonAccess::getInt(object, "second");
                            cost.cost = JsonAccess::getInt(object, "cost");
                            // Keyed by the seconds inside the record, not by the member's name,
                            // because getInstantFinishPremiumCost looks up by seconds. Of two
                            // records with the same second, the later one stays.
                            _monetizationCosts[cost.second] = cost;
                        });
}

// The pointer belongs to the table. A later load may refill the record behind it or destroy it, so
// the id has to be looked up again after a load.
const ItemStaticData* StaticDataManager::findItem(const std::string& itemId) const {
    auto it = _items.find(itemId);
    return it == _items.end() ? nullptr : it->second.get();
}

const WorldObjectStaticData* StaticDataManager::findWorldObject(const std::string& modelId) const {
    auto it = _worldObjects.find(modelId);
    return it == _worldObjects.end() ? nullptr : it->second.get();
}

// An unknown id gives 0, as in the item getters below, so a caller cannot tell it from a record
// that says 0.
int StaticDataManager::getItemExp(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->exp : 0;
}

int StaticDataManager::getInstantBuyItemPremium(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->premium_price : 0;
}

float StaticDataManager::getItemPrice(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->price : 0.0f;
}

float StaticDataManager::getItemDiscountRate(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->discount_rate : 0.0f;
}

int StaticDataManager::getItemProduceDuration(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->duration : 0;
}

int StaticDataManager::getItemUnlockLevel(const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    return item ? item->unlock_level : 0;
}

// Returns a reference in each case, so the empty answer has to be a member that outlives the call;
// a local vector would dangle.
const std::vector<Ingredient>& StaticDataManager::getItemIngredients(
    const std::string& itemId) const {
    const ItemStaticData* item = findItem(itemId);
    if (!item) return _noIngredients;
    switch (item->kind) {
        case KIND_CROP:
            return static_cast<const CropStaticData*>(item)->ingredients;
        case KIND_PRODUCT:
        case KIND_RAW_PRODUCT:
        case KIND_FEED:
            return static_cast<const ProductStaticData*>(item)->ingredients;
        default:
            return _noIngredients;
    }
}

// Works from the id's text alone and needs no loaded tables: the answer is 0 for the silo, 1 for
// the barn and 2 for neither.
int StaticDataManager::getItemStorageType(const std::string& itemId) {
    constexpr int kSilo = 0, kBarn = 1, kOther = 2;
    size_t wordLength = 0;
    if (!kindWordOf(itemId.c_str(), itemId.size(), &wordLength)) {
        return itemId == "coin" ? kOther : kBarn;
    }
    const char* word = itemId.c_str();
    if (keywordBeginsWith("crop", word, wordLength) ||
        keywordBeginsWith("plant", word, wordLength)) {
        return kSilo;
    }
    // The kind word of "premium-coin" is "premium", since it stops at the first dash; it matches
    // because the keyword begins with it.
    if (keywordBeginsWith("ticket", word, wordLength) ||
        keywordBeginsWith("coin", word, wordLength) ||
        keywordBeginsWith("premium-coin", word, wordLength)) {
        return kOther;
    }
    return kBarn;
}

int StaticDataManager::getWorldObjectExp(const std::string& modelId) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    return record ? record->exp : 0;
}

int StaticDataManager::getWorldObjectConstructDuration(const std::string& modelId) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    // The kind test has to come before the cast, because the duration belongs to production
    // buildings alone; a ranch or decoration gives 0, as an unknown id does.
    if (!record || record->kind != KIND_PRODUCTION_BUILDING) return 0;
    return static_cast<const ProductionBuildingStaticData*>(record)->duration;
}

int StaticDataManager::getWorldObjectUnlockLevel(const std::string& modelId) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    if (!record) return 0;
    if (record->kind == KIND_DECORATION) {
        return static_cast<const DecorationStaticData*>(record)->unlock_level;
    }
    // Other kinds take the level of their first cost step, the one that allows the first object.
    // Obstacles have no steps and give 0, as does an empty list.
    const std::vector<Cost>* costs = costsOf(record);
    return costs && !costs->empty() ? costs->front().unlock_level : 0;
}

int StaticDataManager::getRanchCapacity(const std::string& modelId) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    if (!record || record->kind != KIND_RANCH) return 0;
    return static_cast<const RanchStaticData*>(record)->capacity;
}

int StaticDataManager::getProductinBuildingInitQueueNum(const std::string& modelId) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    if (!record || record->kind != KIND_PRODUCTION_BUILDING) return 0;
    return static_cast<const ProductionBuildingStaticData*>(record)->queue_init;
}

// Finds the ranch whose producer_model_id names this animal and stores the answer in the animal's
// record, so later calls skip the search until fillWorldObject clears it on a reload. The map is
// searched directly because findWorldObject gives a const record, which could not be written to.
std::string StaticDataManager::getProducerHomeModelId(const std::string& animalModelId) {
    auto it = _worldObjects.find(animalModelId);
    if (it == _worldObjects.end() || it->second->kind != KIND_ANIMAL) return "";
    auto* animal = static_cast<ProductproducerStaticData*>(it->second.get());
    if (!animal->home_model_id.empty()) return animal->home_model_id;
    static const char* const kRanchIds[] = {"ranchbuilding-01", "ranchbuilding-02",
                                            "ranchbuilding-03", "ranchbuilding-04",
                                            "ranchbuilding-05"};
    for (const char* ranchId : kRanchIds) {
        const WorldObjectStaticData* ranch = findWorldObject(ranchId);
        if (ranch && ranch->kind == KIND_RANCH &&
            static_cast<const RanchStaticData*>(ranch)->producer_model_id == animalModelId) {
            animal->home_model_id = ranchId;
            return animal->home_model_id;
        }
    }
    // A failed search is not stored, since an empty home_model_id means not looked up yet; the
    // next call searches again.
    return "";
}

int StaticDataManager::getMaxWorldObjectNum(const std::string& modelId, int level) const {
    const WorldObjectStaticData* record = findWorldObject(modelId);
    return record ? maxWorldObjectNum(*record, modelId, level) : 0;
}

int StaticDataManager::maxWorldObjectNum(const WorldObjectStaticData& record,
                                         const std::string& modelId, int level) {
    if (record.kind == KIND_DECORATION) return kUnlimitedDecorations;
    if (modelId == kFieldPlotModelId) {
        // The three ranges join without a drop. Level 48 gives 24 * 3 + 3 = 75 and level 49 gives
        // 0 + 78 = 78; level 100 gives 2 * 25 + 78 = 128, and level 101 rounds 50.5 to 51 and
        // gives 129. Within each range the limit rises on odd levels, by 3, then 2, then 1.
        if (level <= 48) return static_cast<int>(std::ceil(level / 2.0) * 3 + 3);
        if (level <= 100) return 2 * ((level - 49) / 2) + 78;
        return static_cast<int>(std::round(level * 0.5)) + 78;
    }
    const std::vector<Cost>* costs = costsOf(&record);
    if (!costs) return 0;
    int allowed = 0;
    // Keeps the amount of the last step reached and stops at the first one out of reach, so the
    // steps must be in rising order of unlock_level. amount is a total, not an addition: steps of
    // 1 at level 5 and 2 at level 10 give 0 at level 4, 1 at level 7 and 2 at level 12.
    for (const Cost& cost : *costs) {
        if (level < cost.unlock_level) break;
        allowed = cost.amount;
    }
    return allowed;
}

// The result lives in _constructCost, which the next call for any model overwrites; a caller that
// needs two prices at once has to copy the first. An unknown model gives an empty list. A
// decoration tries its ticket price first, then premium coins, then coins.
const std::vector<CostInfo>& StaticDataManager::getWorldObjectConstructCost(
    const std::string& modelId, int numberOwned) {
    _constructCost.clear();
    const WorldObjectStaticData* record = findWorldObject(modelId);
    if (!record) return _constructCost;
    if (modelId == kFieldPlotModelId) {
        _constructCost.push_back({"coin", 1});
        return _constructCost;
    }
    if (record->kind == KIND_DECORATION) {
        auto tickets = _ticketCosts.find(modelId);
        if (tickets != _ticketCosts.end()) {
            _constructCost.assign(tickets->second.costs.begin(), tickets->second.costs.end());
            return _constructCost;
        }
        const auto* decoration = static_cast<const DecorationStaticData*>(record);
        if (decoration->premium_coin != 0) {
            _constructCost.push_back({"premium-coin", decoration->premium_coin});
        } else {
            // Computed in 64 bits, since the product can pass the int range, and clamped
            // afterwards. An initial price of 100 with an increase of 50 and 3 owned gives 100 + 3
            // * 50 = 250.
            const long long price =
                static_cast<long long>(decoration->initial_price) +
                static_cast<long long>(numberOwned) * decoration->price_increasement;
            _constructCost.push_back({"coin", JsonAccess::clampToInt(price)});
        }
        return _constructCost;
    }
    const std::vector<Cost>* costs = costsOf(record);
    if (!costs || costs->empty()) return _constructCost;
    // The last step stays the price once no step covers another object. With steps for 1 and 3
    // objects, owning 0 takes the first, owning 1 or 2 the second, and owning 3 or more keeps the
    // second as the last. The amounts must rise for the first match to be the right step.
    const Cost* chosen = &costs->back();
    for (const Cost& cost : *costs) {
        if (cost.amount > numberOwned) {
            chosen = &cost;
            break;
        }
    }
    _constructCost.push_back({"coin", chosen->cost});
    return _constructCost;
}

// The pointer leads into the _levels vector, which each load empties, so it must not be kept
// across one. A level outside the table gives null, which the getters below turn into 0.
const LevelUpStaticData* StaticDataManager::getLevelUpStaticData(int level) const {
    if (level < 1 || level > static_cast<int>(_levels.size())) {
        eng::log("Level %d is outside the level table (1 to %zu)", level, _levels.size());
        return nullptr;
    }
    return &_levels[level - 1];
}

int StaticDataManager::getOrderAllowNum(int level) const {
    const LevelUpStaticData* record = getLevelUpStaticData(level);
    return record ? record->number_of_order : 0;
}

int StaticDataManager::getTrashOrderDuration(int level) const {
    const LevelUpStaticData* record = getLevelUpStaticData(level);
    return record ? record->trash_order_duration : 0;
}

int StaticDataManager::getInstantTrashOrderPremiunCoin(int level) const {
    const LevelUpStaticData* record = getLevelUpStaticData(level);
    return record ? record->trash_order_boost_premium_coin : 0;
}

// Looks for the exact number of seconds, with no rounding to a nearby entry: with records for 60
// and 120, asking for 90 gives 0.
int StaticDataManager::getInstantFinishPremiumCost(int seconds) const {
    auto it = _monetizationCosts.find(seconds);
    return it == _monetizationCosts.end() ? 0 : it->second.cost;
}
