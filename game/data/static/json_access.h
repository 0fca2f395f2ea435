#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Checked reading of JSON that comes from the server, the broker or local
// files. Such data is never trusted: an absent member, or one of the wrong
// kind, yields the default (0, "", false, null) and one log line naming the
// member; nothing here asserts or reads past what is there.
//
// Numbers mostly travel as JSON strings of decimal text, so every number
// reader takes a JSON number and a decimal text alike. Decimal text is read
// as atoi/atof read it (leading blanks, a sign, the leading digits; no digits
// gives 0), with out-of-range values clamped instead of undefined.
class JsonAccess {
public:
    // Required members: absence is logged. Names are views, so that a
    // literal's length is known where it is written rather than counted on
    // every lookup.
    static int getInt(const rapidjson::Value& object, std::string_view name);
    static int64_t getInt64(const rapidjson::Value& object, std::string_view name);
    static double getDouble(const rapidjson::Value& object, std::string_view name);
    static std::string getString(const rapidjson::Value& object, std::string_view name);
    static bool getBool(const rapidjson::Value& object, std::string_view name);
    // The member when it is an object (or array); null otherwise.
    static const rapidjson::Value* getObject(const rapidjson::Value& object, std::string_view name);
    static const rapidjson::Value* getArray(const rapidjson::Value& object, std::string_view name);
    // The string elements of an array member; other elements are skipped and
    // logged.
    static std::vector<std::string> getStringArray(const rapidjson::Value& object,
                                                   std::string_view name);

    // Optional members: absence silently gives the fallback, which lets a
    // reader keep a field's earlier value; a member of the wrong kind still
    // gives the fallback and is logged.
    static int optInt(const rapidjson::Value& object, std::string_view name, int fallback);
    static int64_t optInt64(const rapidjson::Value& object, std::string_view name,
                            int64_t fallback);
    static double optDouble(const rapidjson::Value& object, std::string_view name, double fallback);
    static std::string optString(const rapidjson::Value& object, std::string_view name,
                                 const std::string& fallback);
    static const rapidjson::Value* optArray(const rapidjson::Value& object, std::string_view name);

    // Saturating conversions for values read from outside.
    static int clampToInt(int64_t value);
    // Toward zero; NaN gives 0.
    static int truncateToInt(double value);

    // Reads decimal text the way atoll does, saturating instead of
    // overflowing.
    static int64_t parseDecimalInt64(const char* text);
};
