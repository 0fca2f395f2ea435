/*
 * Turns a map file's JSON text into a TileMapFileInfo, checking the values it uses before storing
 * them. readTileMapFile parses the text and runs a chain of Reader calls; a failing one logs
 * through fail and returns false, which ends the chain, so one fault gives one log line. Results
 * gather in a local structure and reach the caller's only after every step has passed, so a failed
 * read leaves `out` untouched. Keys the reader does not look for are ignored.
 */
#include "engine/tilemap/tile_map_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/core/log.h"

namespace eng {

namespace {

// Bounds that keep a damaged file from asking for absurd allocations; the
// farm's map is far below them.
constexpr int kMaxTilesPerSide = 4096;
// 4194304 tiles: a layer of 4096 x 1024 just fits, while 4096 x 4096 is refused although each side
// is within its own limit.
constexpr int64_t kMaxTilesPerLayer = 4 * 1024 * 1024;

using Json = rapidjson::Value;

// Holds the checks and the source name they log. FindMember works only on a JSON object, so
// IsObject has to be checked before a value reaches these lookups.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    // The result is false in every case, so a caller can log and give up in one return statement.
    bool fail(const std::string& what) {
        log("TileMap: %s: %s", _source.c_str(), what.c_str());
        return false;
    }

    bool readString(const Json& object, const char* key, std::string* out) {
        auto it = object.FindMember(key);
        // An empty text passes here; readLayer refuses an empty layer name itself.
        if (it == object.MemberEnd() || !it->value.IsString()) {
            return fail(std::string("\"") + key + "\" must be a text");
        }
        *out = it->value.GetString();
        return true;
    }

    // Optional text that, when present, must equal the only value supported.
    bool expectString(const Json& object, const char* key, const char* expected, bool required) {
        auto it = object.FindMember(key);
        // Only absence is excused: an optional key that is present with another value or type
        // still fails below.
        if (it == object.MemberEnd() && !required) return true;
        if (it == object.MemberEnd() || !it->value.IsString() ||
            std::string(it->value.GetString()) != expected) {
            return fail(std::string("\"") + key + "\" must be \"" + expected + "\"");
        }
        return true;
    }

    bool readTileCount(const Json& object, const char* key, int* out) {
        auto it = object.FindMember(key);
        // The type is tested before GetInt, which requires an int. A count written as 12.0 is
        // parsed as a double and refused.
        if (it == object.MemberEnd() || !it->value.IsInt() || it->value.GetInt() <= 0 ||
            it->value.GetInt() > kMaxTilesPerSide) {
            return fail(std::string("\"") + key + "\" must be a whole number from 1 to " +
                        std::to_string(kMaxTilesPerSide));
        }
        *out = it->value.GetInt();
        return true;
    }

    bool readPositive(const Json& object, const char* key, float* out) {
        auto it = object.FindMember(key);
        // IsNumber covers whole numbers as well, so 64 and 64.5 are both accepted.
        if (it == object.MemberEnd() || !it->value.IsNumber() || !(it->value.GetDouble() > 0.0)) {
            return fail(std::string("\"") + key + "\" must be a positive number");
        }
        *out = static_cast<float>(it->value.GetDouble());
        return true;
    }

    // Properties are an array of {"name", "value"} so that their order is
    // part of the file, whatever JSON tool wrote it.
    bool readProperties(const Json& object, OrderedProperties* out) {
        auto it = object.FindMember("properties");
        // No properties is not a fault; `out` stays as it was.
        if (it == object.MemberEnd()) return true;
        if (!it->value.IsArray()) return fail("\"properties\" must be an array");
        for (const Json& entry : it->value.GetArray()) {
            if (!entry.IsObject()) return fail("a property must be an object");
            std::string name;
            if (!readString(entry, "name", &name)) return false;
            auto value = entry.FindMember("value");
            if (value == entry.MemberEnd()) return fail("property \"" + name + "\" has no value");
            // The order of the tests decides the stored type. IsNumber is true for ints too, so
            // IsInt must come first: 3 is stored as an int, while 3.5, 3.0 and whole numbers
            // beyond the int range become doubles.
            const Json& v = value->value;
            if (v.IsString()) {
                out->set(name, Value(std::string(v.GetString())));
            } else if (v.IsBool()) {
                out->set(name, Value(v.GetBool()));
            } else if (v.IsInt()) {
                out->set(name, Value(v.GetInt()));
            } else if (v.IsNumber()) {
                out->set(name, Value(v.GetDouble()));
            } else {
                return fail("property \"" + name + "\" must be a text, a number or a boolean");
            }
        }
        return true;
    }

    bool readTilesets(const Json& root, std::vector<TilesetInfo>* out) {
        auto it = root.FindMember("tilesets");
        // A map without tilesets is accepted, and its layers then get no picture.
        if (it == root.MemberEnd()) return true;
        if (!it->value.IsArray()) return fail("\"tilesets\" must be an array");
        for (const Json& entry : it->value.GetArray()) {
            if (!entry.IsObject()) return fail("a tileset must be an object");
            TilesetInfo tileset;
            auto gid = entry.FindMember("firstGid");
            // 0 is refused because a GID of 0 marks an empty tile.
            if (gid == entry.MemberEnd() || !gid->value.IsUint() || gid->value.GetUint() == 0) {
                return fail("a tileset's \"firstGid\" must be a whole number from 1");
            }
            tileset.firstGid = gid->value.GetUint();
            if (!readString(entry, "image", &tileset.image)) return false;
            out->push_back(std::move(tileset));
        }
        return true;
    }

    bool readLayer(const Json& entry, TileMapLayerInfo* layer) {
        if (!entry.IsObject()) return fail("a layer must be an object");
        if (!readString(entry, "name", &layer->name)) return false;
        if (layer->name.empty()) return fail("a layer needs a name");
        if (!readTileCount(entry, "width", &layer->width) ||
            !readTileCount(entry, "height", &layer->height)) {
            return false;
        }
        // Widened before multiplying, so the product does not depend on the int range if the side
        // limit is ever raised.
        int64_t count = int64_t{layer->width} * layer->height;
        if (count > kMaxTilesPerLayer) return fail("layer \"" + layer->name + "\" is too large");
        auto gids = entry.FindMember("gids");
        // The count must match exactly, since a tile is later found at row x width + column: a 3 x
        // 2 layer needs 6 entries, and its last tile is at 1 x 3 + 2 = 5.
        if (gids == entry.MemberEnd() || !gids->value.IsArray() ||
            gids->value.Size() != static_cast<rapidjson::SizeType>(count)) {
            return fail("layer \"" + layer->name + "\" needs \"gids\" with width x height entries");
        }
        layer->gids.reserve(static_cast<size_t>(count));
        for (const Json& gid : gids->value.GetArray()) {
            // Unsigned, because flip bits take the number past the int range: tile 1 flipped
            // horizontally is 2147483649.
            if (!gid.IsUint()) {
                return fail("layer \"" + layer->name + "\" has a GID that is not a whole number");
            }
            layer->gids.push_back(gid.GetUint());
        }
        return readProperties(entry, &layer->properties);
    }

    bool readLayers(const Json& root, std::vector<TileMapLayerInfo>* out) {
        // Unlike tilesets, this key is required, though an empty array passes.
        auto it = root.FindMember("layers");
        if (it == root.MemberEnd() || !it->value.IsArray()) {
            return fail("\"layers\" must be an array");
        }
        for (const Json& entry : it->value.GetArray()) {
            TileMapLayerInfo layer;
            if (!readLayer(entry, &layer)) return false;
            out->push_back(std::move(layer));
        }
        return true;
    }

private:
    // A reference, so the string must outlive the reader; readTileMapFile keeps its reader local
    // for the length of the call.
    const std::string& _source;
};

}  // namespace

bool readTileMapFile(const std::string& text, const std::string& source, TileMapFileInfo* out) {
    Reader reader(source);
    // Tested before parsing so that empty text gets its own message instead of a JSON syntax
    // error.
    if (text.empty()) return reader.fail("missing or empty file");
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        return reader.fail(std::string("not valid JSON (") +
                           rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                           std::to_string(document.GetErrorOffset()) + ")");
    }
    // Text such as [] is valid JSON but has no members to look up.
    if (!document.IsObject()) return reader.fail("the file must hold an object");

    TileMapFileInfo info;
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    // The steps run in this order and stop at the first false, so later faults in the same file
    // are not logged. Orientation must be present; the two stagger keys may be left out.
    if (!reader.expectString(document, "orientation", "staggered", true) ||
        !reader.expectString(document, "staggerAxis", "y", false) ||
        !reader.expectString(document, "staggerIndex", "odd", false) ||
        !reader.readTileCount(document, "width", &info.width) ||
        !reader.readTileCount(document, "height", &info.height) ||
        !reader.readPositive(document, "tileWidth", &tileWidth) ||
        !reader.readPositive(document, "tileHeight", &tileHeight) ||
        !reader.readTilesets(document, &info.tilesets) ||
        !reader.readProperties(document, &info.properties) ||
        !reader.readLayers(document, &info.layers)) {
        return false;
    }
    info.tileSize = Size(tileWidth, tileHeight);
    *out = std::move(info);
    return true;
}

}  // namespace eng
