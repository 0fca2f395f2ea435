/*
 * Gives typed access to one JSON entry of a layout file. The read methods look a key up through
 * find() and return true only when the value has the expected form. A missing key is passed over
 * quietly, while a malformed one is logged through complain(); in both cases the caller's output
 * value keeps what it held, so defaults can be set beforehand. getObject() and getChildren() wrap
 * nested values as further entries over the same document.
 */
#include "engine/ui/layout_entry.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/core/log.h"

namespace eng::ui {

// Keeps pointers only: the JSON document and the file name string must both outlive this entry and
// those made from it.
LayoutEntry::LayoutEntry(const rapidjson::Value& json, const std::string& file)
    : _json(&json), _file(&file) {}

const rapidjson::Value* LayoutEntry::find(const char* key) const {
    // FindMember() may only be called on an object, so any other value counts as having no keys.
    if (!_json->IsObject()) return nullptr;
    auto it = _json->FindMember(key);
    return it == _json->MemberEnd() ? nullptr : &it->value;
}

void LayoutEntry::complain(const char* key, const char* expected) const {
    // The joined name is a temporary that lasts until the log call ends, so its c_str() stays
    // valid. getName() never complains itself, which keeps this from calling itself.
    log("LayoutLoader: %s: \"%s\" of %s must be %s; ignored", _file->c_str(), key,
        getName().empty() ? "an unnamed entry" : ("\"" + getName() + "\"").c_str(), expected);
}

std::string LayoutEntry::getKind() const {
    const rapidjson::Value* value = find("kind");
    // A missing or non-text kind falls back to "Node" without a log line.
    return value && value->IsString() ? value->GetString() : "Node";
}

std::string LayoutEntry::getClassName() const {
    const rapidjson::Value* value = find("class");
    return value && value->IsString() ? value->GetString() : "";
}

std::string LayoutEntry::getName() const {
    const rapidjson::Value* value = find("name");
    return value && value->IsString() ? value->GetString() : "";
}

bool LayoutEntry::has(const char* key) const { return find(key) != nullptr; }

bool LayoutEntry::readBool(const char* key, bool* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsBool()) {
        complain(key, "true or false");
        return false;
    }
    *out = value->GetBool();
    return true;
}

bool LayoutEntry::readInt(const char* key, int* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    // True only for whole numbers that fit an int: 3 passes, while 3.0 and 3000000000 are refused.
    if (!value->IsInt()) {
        complain(key, "a whole number");
        return false;
    }
    *out = value->GetInt();
    return true;
}

bool LayoutEntry::readFloat(const char* key, float* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsNumber() || !std::isfinite(value->GetDouble())) {
        complain(key, "a number");
        return false;
    }
    *out = static_cast<float>(value->GetDouble());
    return true;
}

bool LayoutEntry::readString(const char* key, std::string* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsString()) {
        complain(key, "a text");
        return false;
    }
    *out = value->GetString();
    return true;
}

// Reads an array of finite numbers into out, which must have room for maxCount floats. The length
// is checked before the loop, so nothing is written past that. On failure the first items may
// already be written, as with [1, 2, "x"], so callers pass a local array and use it only on
// success.
bool LayoutEntry::readNumbers(const char* key, size_t minCount, size_t maxCount, float* out,
                              size_t* count) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    bool ok = value->IsArray() && value->Size() >= minCount && value->Size() <= maxCount;
    for (rapidjson::SizeType i = 0; ok && i < value->Size(); ++i) {
        const rapidjson::Value& item = (*value)[i];
        ok = item.IsNumber() && std::isfinite(item.GetDouble());
        if (ok) out[i] = static_cast<float>(item.GetDouble());
    }
    // Not logged here: the callers know which form to name in the message.
    if (!ok) return false;
    *count = value->Size();
    return true;
}

bool LayoutEntry::readVec2(const char* key, Vec2* out) const {
    float numbers[2];
    size_t count = 0;
    if (!readNumbers(key, 2, 2, numbers, &count)) {
        // Tells a malformed value, which is logged, from a missing key, which is not.
        if (has(key)) complain(key, "[x, y]");
        return false;
    }
    *out = Vec2(numbers[0], numbers[1]);
    return true;
}

bool LayoutEntry::readScale(const char* key, Vec2* out) const {
    const rapidjson::Value* value = find(key);
    // One number scales both axes: 2 gives (2, 2), while [2, 3] goes through readVec2() and gives
    // (2, 3). A missing key also ends there and returns false.
    if (value && value->IsNumber()) {
        float scale = static_cast<float>(value->GetDouble());
        *out = Vec2(scale, scale);
        return true;
    }
    return readVec2(key, out);
}

bool LayoutEntry::readSize(const char* key, Size* out) const {
    float numbers[2];
    size_t count = 0;
    // The sign tests must come after the read, because numbers is not filled when the read fails.
    // Zero is accepted.
    if (!readNumbers(key, 2, 2, numbers, &count) || numbers[0] < 0 || numbers[1] < 0) {
        if (has(key)) complain(key, "[width, height], neither negative");
        return false;
    }
    *out = Size(numbers[0], numbers[1]);
    return true;
}

namespace {

// Keeps the later casts to uint8_t exact: 255 passes, 256, -1 and 127.5 do not.
bool isChannel(float value) { return value >= 0 && value <= 255 && value == std::floor(value); }

}  // namespace

bool LayoutEntry::readColor3(const char* key, Color3B* out) const {
    float numbers[3];
    size_t count = 0;
    bool ok = readNumbers(key, 3, 3, numbers, &count);
    for (size_t i = 0; ok && i < count; ++i) ok = isChannel(numbers[i]);
    if (!ok) {
        if (has(key)) complain(key, "[r, g, b] with whole numbers 0 to 255");
        return false;
    }
    *out = Color3B(static_cast<uint8_t>(numbers[0]), static_cast<uint8_t>(numbers[1]),
                   static_cast<uint8_t>(numbers[2]));
    return true;
}

bool LayoutEntry::readColor4(const char* key, Color4B* out) const {
    // The alpha starts at 255 and stays so when only three numbers are given: [10, 20, 30] becomes
    // (10, 20, 30, 255).
    float numbers[4] = {0, 0, 0, 255};
    size_t count = 0;
    bool ok = readNumbers(key, 3, 4, numbers, &count);
    for (size_t i = 0; ok && i < count; ++i) ok = isChannel(numbers[i]);
    if (!ok) {
        if (has(key)) complain(key, "[r, g, b] or [r, g, b, a] with whole numbers 0 to 255");
        return false;
    }
    *out = Color4B(static_cast<uint8_t>(numbers[0]), static_cast<uint8_t>(numbers[1]),
                   static_cast<uint8_t>(numbers[2]), static_cast<uint8_t>(numbers[3]));
    return true;
}

bool LayoutEntry::readPicture(const char* key, std::string* name, TextureResType* type) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    // A plain text is a file of its own; an object with a text "frame" names a picture with the
    // PLIST type. Name and type are written together, so a refused value changes neither.
    if (value->IsString()) {
        *name = value->GetString();
        *type = TextureResType::LOCAL;
        return true;
    }
    if (value->IsObject()) {
        auto frame = value->FindMember("frame");
        if (frame != value->MemberEnd() && frame->value.IsString()) {
            *name = frame->value.GetString();
            *type = TextureResType::PLIST;
            return true;
        }
    }
    complain(key, "a file name or {\"frame\": name}");
    return false;
}

// Empty both for a missing key and for a value that is not an object; only the second is logged.
std::optional<LayoutEntry> LayoutEntry::getObject(const char* key) const {
    const rapidjson::Value* value = find(key);
    if (!value) return std::nullopt;
    if (!value->IsObject()) {
        complain(key, "an object");
        return std::nullopt;
    }
    return LayoutEntry(*value, *_file);
}

std::vector<LayoutEntry> LayoutEntry::getChildren() const {
    std::vector<LayoutEntry> children;
    const rapidjson::Value* value = find("children");
    if (!value) return children;
    if (!value->IsArray()) {
        complain("children", "an array of entries");
        return children;
    }
    for (const rapidjson::Value& child : value->GetArray()) {
        // Wrong items are logged one by one and skipped, and the others keep their order: [{}, 5,
        // {}] gives two entries and one log line.
        if (child.IsObject()) {
            children.emplace_back(child, *_file);
        } else {
            complain("children", "an array of entries (objects)");
        }
    }
    return children;
}

}  // namespace eng::ui
