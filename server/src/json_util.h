// Checked JSON access and compact writing for the server's wire format.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <string>

namespace farmsrv {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Parses the whole text; a parse error fills `error` with its offset and reason.
bool parseJson(const std::string& text, rapidjson::Document& doc, std::string* error);

// Member lookups that never assert: a missing member or one of another kind gives nullopt.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);
std::optional<std::string> textMember(const rapidjson::Value& object, const char* name);
// A JSON integer number (the wire's "N").
std::optional<int64_t> integerMember(const rapidjson::Value& object, const char* name);
// A JSON string holding a decimal integer (the wire's "D").
std::optional<int64_t> decimalMember(const rapidjson::Value& object, const char* name);
// Any JSON number, integer or not.
std::optional<double> numberMember(const rapidjson::Value& object, const char* name);
std::optional<bool> boolMember(const rapidjson::Value& object, const char* name);

// Strict decimal integer text: an optional '-' and 1 to 18 digits, nothing else.
std::optional<int64_t> parseDecimal(const std::string& text);
std::string decimalText(int64_t value);
// The shortest text that reads back as the same double ("2.5", "0.02", "3").
std::string numberText(double value);

// Writers of one member each: T (text), D (decimal text), N (number), B (bool).
void writeText(JsonWriter& w, const char* key, const std::string& value);
void writeDecimal(JsonWriter& w, const char* key, int64_t value);
void writeNumber(JsonWriter& w, const char* key, int64_t value);
void writeBool(JsonWriter& w, const char* key, bool value);

}  // namespace farmsrv
