// Turns the readable source of the static data into the object clients read:
// every number as decimal text, the record heads the client expects, level
// and tier records under the names "_1", "_2", ...
#include "server/src/data_set.h"
#include "server/src/json_util.h"

#include <algorithm>

namespace farmsrv {
namespace {

using rapidjson::Value;

// The part of the id before its first dash: "storage-a" gives "storage". Without a dash, find
// returns npos and substr keeps the whole id.
std::string kindWordOf(const std::string& id) { return id.substr(0, id.find('-')); }

// Integers are tested before numbers in general because IsNumber also holds for them; 5 goes
// through decimalText and 2.5 through numberText. Null, booleans, arrays and objects all become
// empty text, so callers must handle nested members themselves.
void writeScalarAsText(JsonWriter& w, const Value& v) {
    if (v.IsString()) {
        w.String(v.GetString(), v.GetStringLength());
    } else if (v.IsInt64()) {
        const std::string t = decimalText(v.GetInt64());
        w.String(t.c_str());
    } else if (v.IsNumber()) {
        const std::string t = numberText(v.GetDouble());
        w.String(t.c_str());
    } else {
        w.String("");
    }
}

// Members that only the server's rules read.
bool isServerOnly(const std::string& name) { return name == "tool"; }

// Writes just these three members, in this order, whatever else a cost record holds. Each record
// must have all three, since operator[] on a constant value requires the member to exist.
void writeCosts(JsonWriter& w, const Value& costs) {
    w.StartArray();
    for (const Value& c : costs.GetArray()) {
        w.StartObject();
        for (const char* name : {"amount", "unlock_level", "cost"}) {
            w.Key(name);
            writeScalarAsText(w, c[name]);
        }
        w.EndObject();
    }
    w.EndArray();
}

// Copies the item's scalar members in source order and puts the ingredients last, wherever they
// stood in the source. An item without ingredients gets no such key, not an empty array.
void writeItem(JsonWriter& w, const std::string& id, const Value& r) {
    w.StartObject();
    writeText(w, "item_id", id);
    writeText(w, "sub_class", kindWordOf(id));
    for (auto it = r.MemberBegin(); it != r.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        // The ingredient array would come out as empty text from writeScalarAsText, so it is held
        // back for the block below.
        if (name == "ingredients" || isServerOnly(name)) {
            continue;
        }
        w.Key(name.c_str());
        writeScalarAsText(w, it->value);
    }
    if (const Value* list = findMember(r, "ingredients")) {
        w.Key("ingredients");
        w.StartArray();
        int n = 0;
        for (const Value& ing : list->GetArray()) {
            w.StartObject();
            // Numbered from 1 in source order: the second ingredient of item "product-x" gets the
            // id "product-x.2". Reordering the source list therefore changes these ids.
            writeText(w, "ingredient_id", id + "." + std::to_string(++n));
            w.Key("item_id");
            writeScalarAsText(w, ing["item_id"]);
            w.Key("quantity");
            writeScalarAsText(w, ing["quantity"]);
            writeText(w, "consist_of_item_id", id);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
}

// Three id words have a different spelling on the wire; any other word passes through unchanged.
std::string objectSubClass(const std::string& id) {
    const std::string word = kindWordOf(id);
    if (word == "productionbuilding") {
        return "production_building";
    }
    if (word == "ranchbuilding") {
        return "ranch_building";
    }
    if (word == "productproducer") {
        return "producer";
    }
    return word;  // "decoration", "obstacle"
}

void writeWorldObject(JsonWriter& w, const std::string& id, const Value& r) {
    w.StartObject();
    writeText(w, "world_object_model_id", id);
    writeText(w, "sub_class", objectSubClass(id));
    for (auto it = r.MemberBegin(); it != r.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        if (isServerOnly(name)) {
            continue;
        }
        w.Key(name.c_str());
        // The one member written as a nested array; any other array or object here would turn into
        // empty text.
        if (name == "costs") {
            writeCosts(w, it->value);
        } else {
            writeScalarAsText(w, it->value);
        }
    }
    w.EndObject();
}

// Writes a level record under the given number. Without rewards, both coin members become "0" and
// the item list is empty, while the remaining members keep the values of the record passed in.
void writeLevel(JsonWriter& w, const Value& r, int levelNumber, bool withRewards) {
    w.StartObject();
    for (auto it = r.MemberBegin(); it != r.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        if (name == "items") {
            continue;
        }
        w.Key(name.c_str());
        if (!withRewards && (name == "coin" || name == "premium_coin")) {
            w.String("0");
        } else {
            writeScalarAsText(w, it->value);
        }
    }
    // Written for padded levels too, so the key is present in every level record.
    w.Key("items");
    w.StartArray();
    if (withRewards) {
        for (const Value& item : r["items"].GetArray()) {
            w.StartObject();
            // The number comes from the caller and matches the "_N" key the record stands under.
            writeDecimal(w, "level", levelNumber);
            w.Key("item_id");
            writeScalarAsText(w, item["item_id"]);
            w.Key("quantity");
            writeScalarAsText(w, item["quantity"]);
            w.EndObject();
        }
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace

// Builds the whole object anew on each call, part from the reparsed source and part from the
// tables already loaded. The levels argument is a minimum: with 30 records in the source, 50 adds
// "_31" to "_50", while 10 still writes all 30. Padding needs at least one source record to
// repeat.
std::string DataSet::wireStaticDataPadded(int levels) const {
    rapidjson::Document src;
    // The source parsed at load, so it parses again.
    parseJson(staticSource_, src, nullptr);

    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();

    w.Key("data");
    w.StartObject();
    // Items and world objects share the one "data" object, so an id used in both would appear
    // there twice.
    for (auto it = src["items"].MemberBegin(); it != src["items"].MemberEnd(); ++it) {
        w.Key(it->name.GetString());
        writeItem(w, it->name.GetString(), it->value);
    }
    for (auto it = src["world_objects"].MemberBegin(); it != src["world_objects"].MemberEnd();
         ++it) {
        w.Key(it->name.GetString());
        writeWorldObject(w, it->name.GetString(), it->value);
    }
    w.EndObject();

    w.Key("game_parameter");
    w.StartObject();
    for (auto it = src["game_parameters"].MemberBegin(); it != src["game_parameters"].MemberEnd();
         ++it) {
        w.Key(it->name.GetString());
        w.StartObject();
        writeText(w, "id", it->name.GetString());
        w.Key("value");
        writeScalarAsText(w, it->value);
        w.EndObject();
    }
    w.EndObject();

    w.Key("level_setting");
    w.StartObject();
    const Value& levelList = src["levels"];
    const int count = static_cast<int>(levelList.Size());
    for (int i = 0; i < std::max(count, levels); ++i) {
        // Padding repeats the last record without its rewards.
        const bool real = i < count;
        w.Key(("_" + std::to_string(i + 1)).c_str());
        // For padding, the index stays on the last record while the number passed on keeps rising.
        writeLevel(w, levelList[static_cast<rapidjson::SizeType>(real ? i : count - 1)], i + 1,
                   real);
    }
    w.EndObject();

    w.Key("achievement");
    w.StartObject();
    for (const auto& [id, tiers] : achievements_) {
        w.Key(id.c_str());
        w.StartObject();
        // Loaded tiers and source records are paired by position, so both lists must keep the same
        // order and the source must have at least as many entries.
        const Value& source = src["achievements"][id.c_str()];
        for (size_t i = 0; i < tiers.size(); ++i) {
            const Value& r = source[static_cast<rapidjson::SizeType>(i)];
            w.Key(("_" + std::to_string(i + 1)).c_str());
            w.StartObject();
            writeText(w, "achievement_model_id", tiers[i].modelId);
            writeDecimal(w, "tier", static_cast<int64_t>(i + 1));
            for (const char* name : {"exp", "reward_coin", "reward_premium_coin", "sort_order",
                                     "amount", "is_persistent"}) {
                w.Key(name);
                writeScalarAsText(w, r[name]);
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();

    w.Key("ticket_cost");
    w.StartObject();
    for (const auto& [id, lines] : ticketCosts_) {
        w.Key(id.c_str());
        w.StartArray();
        for (const ItemAmount& a : lines) {
            w.StartObject();
            writeText(w, "ticket_id", a.itemId);
            writeDecimal(w, "quantity", a.quantity);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();

    w.Key("monetization_cost");
    w.StartObject();
    for (const auto& [second, cost] : instantFinishCosts_) {
        // The key repeats the number held in the record: an entry for 60 stands under "second-60".
        w.Key(("second-" + std::to_string(second)).c_str());
        w.StartObject();
        writeDecimal(w, "second", second);
        writeDecimal(w, "cost", cost);
        w.EndObject();
    }
    w.EndObject();

    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace farmsrv
