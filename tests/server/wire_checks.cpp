/*
 * Picks single values and records out of parsed server replies so that tests can compare them
 * directly. The value readers answer a wrongly typed value with a marker instead of asserting, and
 * the lookups compare ids through them. Record lookups hand back pointers into the reply's
 * document, so the reply has to outlive them.
 */
#include "tests/server/wire_checks.h"

#include <cstdlib>

namespace servertest {

bool isDecimal(const rapidjson::Value& v) {
    if (!v.IsString() || v.GetStringLength() == 0) {
        return false;
    }
    const char* s = v.GetString();
    if (*s == '-') {
        ++s;
    }
    for (; *s != '\0'; ++s) {
        if (*s < '0' || *s > '9') {
            return false;
        }
    }
    return true;
}

// The wire sends numbers as strings, so a bare JSON number gives -1: "5" reads as 5, but 5 does
// not.
int64_t decimal(const rapidjson::Value& v) { return v.IsString() ? std::atoll(v.GetString()) : -1; }

std::string text(const rapidjson::Value& v) { return v.IsString() ? v.GetString() : "<not text>"; }

std::vector<const rapidjson::Value*> objectsOfModel(const Reply& bundle, const std::string& model) {
    std::vector<const rapidjson::Value*> out;
    for (const rapidjson::Value& e : bundle.data()["world"]["data"]["world_object"].GetArray()) {
        if (text(e["object"]["world_object_model_id"]) == model) {
            out.push_back(&e["object"]);
        }
    }
    return out;
}

const rapidjson::Value* objectById(const Reply& bundle, const std::string& objectId) {
    for (const rapidjson::Value& e : bundle.data()["world"]["data"]["world_object"].GetArray()) {
        if (text(e["object"]["world_object_id"]) == objectId) {
            return &e["object"];
        }
    }
    return nullptr;
}

std::vector<const rapidjson::Value*> productionsOf(const rapidjson::Value& object) {
    std::vector<const rapidjson::Value*> out;
    for (auto it = object["productions"].MemberBegin(); it != object["productions"].MemberEnd();
         ++it) {
        out.push_back(&it->value);
    }
    return out;
}

// An item without an entry counts as 0, while an entry that is not a string comes back from
// decimal as -1.
int64_t stockOf(const Reply& userData, const std::string& itemId) {
    const rapidjson::Value& stocks = userData.data()["stocks"];
    auto it = stocks.FindMember(itemId.c_str());
    return it == stocks.MemberEnd() ? 0 : decimal(it->value);
}

int64_t userNumber(const Reply& userData, const char* member) {
    return decimal(userData.data()["user"][member]);
}

}  // namespace servertest
