// Reading the server's answers in the tests.
#pragma once

#include "tests/server/game_client.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace servertest {

// A JSON string of decimal text, the wire's "D".
bool isDecimal(const rapidjson::Value& v);
int64_t decimal(const rapidjson::Value& v);
std::string text(const rapidjson::Value& v);

// The "object" of every world object of a model in a bundle.
std::vector<const rapidjson::Value*> objectsOfModel(const Reply& bundle, const std::string& model);
const rapidjson::Value* objectById(const Reply& bundle, const std::string& objectId);
// The production records of an object, in queue order.
std::vector<const rapidjson::Value*> productionsOf(const rapidjson::Value& object);

int64_t stockOf(const Reply& userData, const std::string& itemId);
int64_t userNumber(const Reply& userData, const char* member);

}  // namespace servertest
