/*
 * Parses JSON text into RapidJSON documents, and reads and writes single members. parseJson
 * accepts or refuses a text as a whole. The typed lookups then go through findMember, so a value
 * that is not an object, a missing member and a member of the wrong kind all end as nullopt and
 * not as a RapidJSON assertion. The write helpers emit a key together with its value, so the
 * writer must be inside an open object.
 */
#include "server/src/json_util.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace farmsrv {

namespace {

// A "\udc00"-style escape of a lone surrogate decodes to the bytes ED A0-BF ..,
// which are not UTF-8; the encoding check sees only the raw text, not escapes.
bool holdsSurrogate(const rapidjson::Value& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
    const rapidjson::SizeType n = text.GetStringLength();
    for (rapidjson::SizeType i = 0; i + 1 < n; ++i) {
        // ED followed by 80 to 9F is ordinary text (U+D000 to U+D7FF), so the second byte has to
        // decide.
        if (bytes[i] == 0xED && bytes[i + 1] >= 0xA0 && bytes[i + 1] <= 0xBF) {
            return true;
        }
    }
    return false;
}

// Every string and member name of the document, without recursion: the
// document may be nested deeply.
bool allTextIsUnicode(const rapidjson::Value& root) {
    // Holds pointers into the document, which must not change during the walk. Scalars are pushed
    // too and simply dropped when popped.
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* v = pending.back();
        pending.pop_back();
        if (v->IsString() && holdsSurrogate(*v)) {
            return false;
        }
        if (v->IsArray()) {
            for (const rapidjson::Value& e : v->GetArray()) {
                pending.push_back(&e);
            }
        } else if (v->IsObject()) {
            for (auto m = v->MemberBegin(); m != v->MemberEnd(); ++m) {
                if (holdsSurrogate(m->name)) {
                    return false;
                }
                pending.push_back(&m->value);
            }
        }
    }
    return true;
}

}  // namespace

bool parseJson(const std::string& text, rapidjson::Document& doc, std::string* error) {
    // Iterative parsing keeps a deeply nested hostile body from exhausting the stack,
    // and encoding validation keeps invalid UTF-8 out of stored texts.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                      text.size());
    if (!doc.HasParseError()) {
        if (allTextIsUnicode(doc)) {
            return true;
        }
        if (error != nullptr) {
            *error = "a text holds an escaped lone surrogate, which is not Unicode";
        }
        // Leaves a null root behind, so lookups on a refused document find nothing.
        doc.SetNull();
        return false;
    }
    if (error != nullptr) {
        *error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                 std::to_string(doc.GetErrorOffset());
    }
    return false;
}

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::optional<std::string> textMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (v == nullptr || !v->IsString()) {
        return std::nullopt;
    }
    // The length is passed because a JSON text may hold an escaped NUL, where a plain C string
    // would end.
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<int64_t> integerMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    // A number written as 5.0 is held as a double and refused here, as is an integer outside the
    // 64-bit range.
    if (v == nullptr || !v->IsInt64()) {
        return std::nullopt;
    }
    return v->GetInt64();
}

std::optional<int64_t> decimalMember(const rapidjson::Value& object, const char* name) {
    std::optional<std::string> text = textMember(object, name);
    if (!text) {
        return std::nullopt;
    }
    return parseDecimal(*text);
}

std::optional<double> numberMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (v == nullptr || !v->IsNumber()) {
        return std::nullopt;
    }
    return v->GetDouble();
}

std::optional<bool> boolMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = findMember(object, name);
    if (v == nullptr || !v->IsBool()) {
        return std::nullopt;
    }
    return v->GetBool();
}

std::optional<int64_t> parseDecimal(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // For "-" alone this is 1 - 1 = 0 digits, refused below just like the empty text.
    size_t digits = text.size() - i;
    // 18 digits always fit in 64 bits, so no overflow check is needed.
    if (digits == 0 || digits > 18) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // "-42" is gathered as 4, then 42, and negated here. Leading zeros are accepted, so "007"
    // gives 7 and decimalText need not return the text that came in.
    return negative ? -value : value;
}

std::string decimalText(int64_t value) { return std::to_string(value); }

std::string numberText(double value) {
    // The finite test guards the cast, which is undefined for NaN and infinity. Whole values below
    // 1e15 are exact in 64 bits, so 3.0 becomes "3", while 1e15 itself goes on to the loop and
    // becomes "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<int64_t>(value));
    }
    // Shortest precision that survives a round trip keeps "0.02" from becoming
    // "0.0200000000000000004".
    char buf[40];
    // 0.26 is first tried as "0.3", which reads back differently, then as "0.26", which matches
    // and ends the loop. 17 significant digits are enough to bring back every finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) {
            break;
        }
    }
    return buf;
}

void writeText(JsonWriter& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeDecimal(JsonWriter& w, const char* key, int64_t value) {
    // The value goes out in quotes, so decimalMember reads it back and integerMember refuses it.
    writeText(w, key, decimalText(value));
}

void writeNumber(JsonWriter& w, const char* key, int64_t value) {
    w.Key(key);
    w.Int64(value);
}

void writeBool(JsonWriter& w, const char* key, bool value) {
    w.Key(key);
    w.Bool(value);
}

}  // namespace farmsrv
