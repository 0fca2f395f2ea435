#include "game/data/static/json_access.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace {

enum class Want { Number, String, Bool, Object, Array };

const char* kindName(Want want) {
    switch (want) {
        case Want::Number:
            return "number or decimal text";
        case Want::String:
            return "string";
        case Want::Bool:
            return "boolean";
        case Want::Object:
            return "object";
        case Want::Array:
            return "array";
    }
    return "value";
}

bool hasKind(const rapidjson::Value& value, Want want) {
    switch (want) {
        case Want::Number:
            return value.IsNumber() || value.IsString();
        case Want::String:
            return value.IsString();
        case Want::Bool:
            return value.IsBool();
        case Want::Object:
            return value.IsObject();
        case Want::Array:
            return value.IsArray();
    }
    return false;
}

// A name's length as printf's "%.*s" takes it.
int printable(std::string_view name) { return static_cast<int>(name.size()); }

template <typename Word>
Word wordAt(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Member names are short: compared here, without a library call each, a
// word at a time, the last word overlapping the ones before it, so that
// most names take two comparisons. Neither side is read past `length`.
bool sameBytes(const char* a, const char* b, size_t length) {
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8) {
            if (wordAt<uint64_t>(a + i) != wordAt<uint64_t>(b + i)) return false;
        }
        return wordAt<uint64_t>(a + length - 8) == wordAt<uint64_t>(b + length - 8);
    }
    if (length >= 4) {
        return wordAt<uint32_t>(a) == wordAt<uint32_t>(b) &&
               wordAt<uint32_t>(a + length - 4) == wordAt<uint32_t>(b + length - 4);
    }
    // One to three bytes: the first, the middle and the last cover them.
    return length == 0 ||
           (a[0] == b[0] && a[length / 2] == b[length / 2] && a[length - 1] == b[length - 1]);
}

// The member of the wanted kind, or null. Absence is logged only when the
// member is required; a wrong kind always is.
const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name, Want want,
                                   bool required) {
    if (!object.IsObject()) {
        eng::log("JSON value holding \"%.*s\" is not an object", printable(name), name.data());
        return nullptr;
    }
    // A plain scan like FindMember's, but the length rules out most members
    // before their bytes are compared, and the scan starts just after the
    // member the last lookup in the same object found: records are read
    // member by member, mostly in the order they stand in, so the next one
    // is usually the first tried. This is the static data's and the bundle's
    // hot path. (With a name repeated in one object, which member is read
    // then depends on the reads before it.)
    struct LastFound {
        const rapidjson::Value* object = nullptr;
        rapidjson::SizeType index = 0;
    };
    thread_local LastFound last;
    const size_t length = name.size();
    const rapidjson::SizeType count = object.MemberCount();
    const rapidjson::SizeType start =
        last.object == &object && last.index + 1 < count ? last.index + 1 : 0;
    const auto members = object.MemberBegin();
    const rapidjson::Value* found = nullptr;
    for (rapidjson::SizeType n = 0; n < count; ++n) {
        const rapidjson::SizeType index = start + n < count ? start + n : start + n - count;
        const auto& member = members[index];
        if (member.name.GetStringLength() == length &&
            sameBytes(member.name.GetString(), name.data(), length)) {
            found = &member.value;
            last = {&object, index};
            break;
        }
    }
    if (!found) {
        if (required) eng::log("JSON member \"%.*s\" is missing", printable(name), name.data());
        return nullptr;
    }
    if (!hasKind(*found, want)) {
        eng::log("JSON member \"%.*s\" has the wrong kind (want %s)", printable(name), name.data(),
                 kindName(want));
        return nullptr;
    }
    return found;
}

int64_t clampDoubleToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 as a double; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// A member already checked to be a number or a string.
int64_t readInt64(const rapidjson::Value* value, int64_t fallback) {
    if (!value) return fallback;
    if (value->IsString()) return JsonAccess::parseDecimalInt64(value->GetString());
    if (value->IsInt64()) return value->GetInt64();
    if (value->IsUint64()) return std::numeric_limits<int64_t>::max();
    return clampDoubleToInt64(value->GetDouble());
}

// Plain decimal text ("-12.25": a sign, at most 15 digits, at most one
// point, nothing after) is most of the server's numbers. Its digits make an
// integer that a double holds exactly, and so does the power of ten, so one
// division gives the correctly rounded value, the same as strtod's. False
// for any other text, which strtod then reads.
bool readPlainDecimal(const char* text, double* out) {
    constexpr int kMaxDigits = 15;
    static const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    int64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, once there is one
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++count > kMaxDigits) return false;
            digits = digits * 10 + (*p - '0');
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (*p != '\0' || count == 0) return false;
    const double magnitude =
        static_cast<double>(digits) / kPowersOfTen[fraction > 0 ? fraction : 0];
    *out = negative ? -magnitude : magnitude;
    return true;
}

double readDouble(const rapidjson::Value* value, double fallback) {
    if (!value) return fallback;
    // RapidJSON keeps strings zero-terminated; an embedded zero just ends the
    // number early.
    if (value->IsString()) {
        double plain = 0.0;
        if (readPlainDecimal(value->GetString(), &plain)) return plain;
        return std::strtod(value->GetString(), nullptr);
    }
    return value->GetDouble();
}

std::string readString(const rapidjson::Value* value, const std::string& fallback) {
    if (!value) return fallback;
    return std::string(value->GetString(), value->GetStringLength());
}

}  // namespace

namespace {

// The "C" locale's classes, which the game never changes, tested in line:
// the library calls cost more than the rest of reading a short number.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t JsonAccess::parseDecimalInt64(const char* text) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Eighteen digits cannot overflow, and no time or count the server
    // sends has more: they are read unchecked, the rest digit by digit
    // against the limit.
    constexpr int kUncheckedDigits = 18;
    int64_t value = 0;
    for (int n = 0; n < kUncheckedDigits && isDigit(*p); ++n, ++p) value = value * 10 + (*p - '0');
    // Accumulate toward the negative side, which holds one more value.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    value = -value;
    bool saturated = false;
    // value * 10 - digit reaches below kMin exactly when value is below
    // kMin / 10, or equal to it with a digit past kMin's last one: tested
    // so, the loop divides nothing.
    constexpr int64_t kMinTenth = kMin / 10;
    constexpr int kMinLastDigit = -(kMin % 10);
    for (; isDigit(*p); ++p) {
        int digit = *p - '0';
        if (value < kMinTenth || (value == kMinTenth && digit > kMinLastDigit)) {
            saturated = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative) return value;
    return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

int JsonAccess::clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int JsonAccess::truncateToInt(double value) { return clampToInt(clampDoubleToInt64(value)); }

int JsonAccess::getInt(const rapidjson::Value& object, std::string_view name) {
    return clampToInt(readInt64(findMember(object, name, Want::Number, true), 0));
}

int64_t JsonAccess::getInt64(const rapidjson::Value& object, std::string_view name) {
    return readInt64(findMember(object, name, Want::Number, true), 0);
}

double JsonAccess::getDouble(const rapidjson::Value& object, std::string_view name) {
    return readDouble(findMember(object, name, Want::Number, true), 0.0);
}

std::string JsonAccess::getString(const rapidjson::Value& object, std::string_view name) {
    return readString(findMember(object, name, Want::String, true), std::string());
}

bool JsonAccess::getBool(const rapidjson::Value& object, std::string_view name) {
    const rapidjson::Value* value = findMember(object, name, Want::Bool, true);
    return value && value->GetBool();
}

const rapidjson::Value* JsonAccess::getObject(const rapidjson::Value& object,
                                              std::string_view name) {
    return findMember(object, name, Want::Object, true);
}

const rapidjson::Value* JsonAccess::getArray(const rapidjson::Value& object,
                                             std::string_view name) {
    return findMember(object, name, Want::Array, true);
}

std::vector<std::string> JsonAccess::getStringArray(const rapidjson::Value& object,
                                                    std::string_view name) {
    std::vector<std::string> result;
    const rapidjson::Value* array = getArray(object, name);
    if (!array) return result;
    result.reserve(array->Size());
    for (const auto& element : array->GetArray()) {
        if (!element.IsString()) {
            eng::log("JSON array \"%.*s\" holds a non-string element; skipped", printable(name),
                     name.data());
            continue;
        }
        result.emplace_back(element.GetString(), element.GetStringLength());
    }
    return result;
}

int JsonAccess::optInt(const rapidjson::Value& object, std::string_view name, int fallback) {
    return clampToInt(readInt64(findMember(object, name, Want::Number, false), fallback));
}

int64_t JsonAccess::optInt64(const rapidjson::Value& object, std::string_view name,
                             int64_t fallback) {
    return readInt64(findMember(object, name, Want::Number, false), fallback);
}

double JsonAccess::optDouble(const rapidjson::Value& object, std::string_view name,
                             double fallback) {
    return readDouble(findMember(object, name, Want::Number, false), fallback);
}

const rapidjson::Value* JsonAccess::optArray(const rapidjson::Value& object,
                                             std::string_view name) {
    return findMember(object, name, Want::Array, false);
}

std::string JsonAccess::optString(const rapidjson::Value& object, std::string_view name,
                                  const std::string& fallback) {
    return readString(findMember(object, name, Want::String, false), fallback);
}
