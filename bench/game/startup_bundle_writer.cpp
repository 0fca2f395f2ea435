/*
 * Streams one JSON document into a buffer in a single pass, so the order of calls is the structure
 * of the text. The constructor leaves four objects and, innermost, the world_object array open;
 * the methods for machines, storages, ranches and decorations append complete elements to that
 * array. The finishing call closes it, adds the sections that follow and closes the four objects.
 * Nothing already written can be reached again, so all world objects must be added before
 * finishing.
 */
#include "bench/game/startup_bundle_writer.h"

#include <rapidjson/document.h>

namespace benchfarm {

// The writer is built on the buffer and keeps writing into it, so _buffer has to stay declared
// before _w: members are initialised in declaration order.
StartupBundleWriter::StartupBundleWriter(std::string userId, long long nowMs,
                                         const std::string& staticData)
    : _user(std::move(userId)), _nowMs(nowMs), _w(_buffer) {
    // The static data is parsed and replayed through the writer instead of being pasted in as
    // text, so the writer keeps track of its nesting and puts the commas right. A text that does
    // not parse leaves the document null, and "static-data" is then written as null.
    rapidjson::Document parsed;
    parsed.Parse(staticData.c_str());
    _w.StartObject();
    _w.Key("data");
    _w.StartObject();
    _w.Key("static-data");
    parsed.Accept(_w);
    _w.Key("world");
    _w.StartObject();
    _w.Key("data");
    _w.StartObject();
    _w.Key("world_object");
    // Left open on purpose: the elements come from the world object methods, and finish holds the
    // matching EndArray.
    _w.StartArray();
}

// For user "u1", model "barn" and n 3 the id is "u1-barn.3". Two objects of one model need
// different n, or their ids collide.
std::string StartupBundleWriter::objectId(const std::string& model, int n) const {
    return _user + "-" + model + "." + std::to_string(n);
}

// A key and its value always go out together, as the writer expects inside an object. The explicit
// length keeps a value with an embedded zero byte whole.
void StartupBundleWriter::text(const char* key, const std::string& value) {
    _w.Key(key);
    _w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// The server sends every number as text.
void StartupBundleWriter::decimal(const char* key, long long value) {
    text(key, std::to_string(value));
}

// Writes the members common to all world objects into an object the caller has already opened and
// will close. The callers also write sub_class in the wrapper around that object, so the two
// values must be kept the same.
void StartupBundleWriter::head(const std::string& id, const std::string& model,
                               const char* subClass, Tile tile) {
    text("world_object_id", id);
    decimal("x", tile.x);
    decimal("y", tile.y);
    text("world_id", _user + "-farm");
    text("world_object_model_id", model);
    text("sub_class", subClass);
}

// Adds one member to the "productions" object the caller has open; the job's id is both its key
// and its production_id.
void StartupBundleWriter::production(const std::string& owner, const std::string& item,
                                     long long finishMs, int durationSeconds) {
    // The job counter runs over the whole bundle, not per owner, so machines and animals never
    // share a production id: the first job gets 100000, the next 100001.
    const std::string id = _user + "-1KMPC" + std::to_string(100000 + _jobs++) + "-9QIC";
    _w.Key(id.c_str());
    _w.StartObject();
    text("production_id", id);
    decimal("finish_time", finishMs);
    decimal("duration", durationSeconds);
    text("world_object_id", owner);
    text("item_id", item);
    text("world_id", _user + "-farm");
    _w.EndObject();
}

void StartupBundleWriter::machine(const std::string& model, int n, Tile tile, bool rotated,
                                  const std::string& item, int jobs, long long firstFinishMs,
                                  int durationSeconds) {
    const std::string id = objectId(model, n);
    ++_objects;
    _w.StartObject();
    text("sub_class", "production_building");
    _w.Key("object");
    _w.StartObject();
    head(id, model, "production_building", tile);
    // One second before the bundle's own time, so the building itself is already finished while
    // its jobs may still be running.
    decimal("finish_time", _nowMs - 1000);
    // The capacity equals the number of jobs, so the queue is exactly full.
    decimal("capacity", jobs);
    decimal("is_launched", 1);
    decimal("rotated", rotated ? 1 : 0);
    _w.Key("productions");
    _w.StartObject();
    for (int j = 0; j < jobs; ++j) {
        // The jobs run one after another: with 300 s each they finish at firstFinishMs, then
        // 300000 ms and 600000 ms later. With no jobs "productions" stays an empty object.
        production(id, item, firstFinishMs + j * durationSeconds * 1000LL, durationSeconds);
    }
    _w.EndObject();
    _w.EndObject();
    _w.EndObject();
}

void StartupBundleWriter::storage(const std::string& model, int n, Tile tile, int capacity) {
    ++_objects;
    _w.StartObject();
    text("sub_class", "storage");
    _w.Key("object");
    _w.StartObject();
    head(objectId(model, n), model, "storage", tile);
    decimal("capacity", capacity);
    decimal("rotated", 0);
    _w.EndObject();
    _w.EndObject();
}

void StartupBundleWriter::ranch(const std::string& model, int n, Tile tile,
                                const std::string& animalModel, int firstAnimal, int animals,
                                const std::string& product, long long firstFinishMs) {
    const std::string ranch = objectId(model, n);
    // The ranch and its animals are separate world objects: a ranch with 6 animals counts as 7.
    _objects += 1 + static_cast<size_t>(animals);
    _w.StartObject();
    text("sub_class", "ranch_building");
    _w.Key("object");
    _w.StartObject();
    head(ranch, model, "ranch_building", tile);
    decimal("rotated", 0);
    _w.EndObject();
    _w.EndObject();
    // The animals follow the ranch as its siblings in the array and point back to it by home_id.
    // Their numbers start at firstAnimal (7 with 3 animals gives 7, 8 and 9), so ranches with the
    // same animal model need ranges that do not overlap.
    for (int a = 0; a < animals; ++a) {
        const std::string animal = objectId(animalModel, firstAnimal + a);
        _w.StartObject();
        text("sub_class", "producer");
        _w.Key("object");
        _w.StartObject();
        head(animal, animalModel, "producer", tile);
        text("home_id", ranch);
        _w.Key("productions");
        _w.StartObject();
        // Each job lasts 300 s but the finishes are a minute apart, so the animals become ready in
        // turn, not all at once.
        production(animal, product, firstFinishMs + a * 60000LL, 300);
        _w.EndObject();
        _w.EndObject();
        _w.EndObject();
    }
}

void StartupBundleWriter::decoration(const std::string& model, int n, Tile tile, bool rotated) {
    ++_objects;
    _w.StartObject();
    text("sub_class", "decoration");
    _w.Key("object");
    _w.StartObject();
    head(objectId(model, n), model, "decoration", tile);
    decimal("rotated", rotated ? 1 : 0);
    _w.EndObject();
    _w.EndObject();
}

// Serves both the adverts of other sellers and the player's own market slots; only an advert
// carries an end time and the nested seller block.
void StartupBundleWriter::saleOrder(const std::string& seller, int position, bool advert) {
    _w.StartObject();
    text("market_transition_id", seller + "-1KMPD" + std::to_string(position));
    decimal("quantity", 5);
    decimal("price", 40);
    text("create_time", "2017-05-03 14:00:00");
    // An advert runs for 10800000 ms, three hours, from the bundle's time.
    decimal("advertise_end_timestamp", advert ? _nowMs + 10800000 : 0);
    text("market_id", seller + "-market-1");
    decimal("position", position);
    text("item_id", "crop-01");
    text("seller_user_id", seller);
    text("buyer_user_id", "");
    if (advert) {
        _w.Key("seller");
        _w.StartObject();
        text("name", "Seller Farm");
        decimal("user_level", 8);
        _w.EndObject();
    }
    _w.EndObject();
}

// The nine truck orders and the three visitors' requests of the world.
void StartupBundleWriter::orders() {
    // Both members go into the world's inner data object, so this has to run after its arrays are
    // closed and before the object itself is.
    _w.Key("missions");
    _w.StartObject();
    for (int slot = 0; slot < 9; ++slot) {
        _w.Key(("m" + std::to_string(slot)).c_str());
        _w.StartObject();
        text("mission_id", _user + "-1KMPE_" + std::to_string(slot));
        decimal("reward_coin", 30);
        decimal("reward_exp", 12);
        text("reward_ticket", "");
        decimal("position", slot);
        text("mission_holder_model_id", "01");
        decimal("trash_end_timestamp", 0);
        decimal("level_when_create", 8);
        text("world_id", _user + "-farm");
        _w.Key("items");
        _w.StartArray();
        _w.StartObject();
        text("item_id", "crop-01");
        decimal("reward_exp", 2);
        decimal("reward_coin", 5);
        decimal("quantity", 3);
        _w.EndObject();
        _w.EndArray();
        _w.EndObject();
    }
    _w.EndObject();
    _w.Key("requests");
    _w.StartObject();
    for (const char* npc : {"npc_a", "npc_b", "npc_c"}) {
        _w.Key(npc);
        _w.StartObject();
        text("request_id", _user + "_" + npc);
        decimal("quantity", 2);
        decimal("price", 18);
        text("item_id", "crop-01");
        text("character_model_id", npc);
        text("world_id", _user + "-farm");
        _w.EndObject();
    }
    _w.EndObject();
}

std::string StartupBundleWriter::finish(const std::vector<std::string>& destructions) {
    // Closes the world_object array the constructor opened; from here on no world object can be
    // added.
    _w.EndArray();
    _w.Key("destructions");
    _w.StartArray();
    for (const std::string& name : destructions) {
        _w.StartObject();
        text("object_id", name);
        _w.EndObject();
    }
    _w.EndArray();
    orders();
    // These two close the world's inner data and the world, leaving the outer data object open for
    // the adverts and the market.
    _w.EndObject();
    _w.EndObject();
    _w.Key("advertisement");
    _w.StartObject();
    _w.Key("data");
    _w.StartArray();
    // Sixty different sellers with one advert each, their positions cycling from 0 to 5: seller7
    // offers position 1.
    for (int n = 0; n < 60; ++n) saleOrder("seller" + std::to_string(n), n % 6, true);
    _w.EndArray();
    _w.EndObject();
    _w.Key("market");
    _w.StartObject();
    _w.Key("data");
    _w.StartObject();
    decimal("capacity", 10);
    text("market_id", _user + "-market-1");
    text("user_id", _user);
    _w.Key("slots");
    _w.StartArray();
    // One order for each of the 10 slots given as the capacity above; change both together.
    for (int slot = 0; slot < 10; ++slot) saleOrder(_user, slot, false);
    _w.EndArray();
    _w.EndObject();
    _w.EndObject();
    // The last two close the outer data and the root object, which completes the document.
    _w.EndObject();
    _w.EndObject();
    return std::string(_buffer.GetString(), _buffer.GetSize());
}

}  // namespace benchfarm
