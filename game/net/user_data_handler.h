#pragma once

#include <rapidjson/document.h>

#include <cstddef>

// Reads the player's user-data answer into the managers that keep its parts:
// the record, the stock, achievements, friends, the push endpoint and the A/B
// test entry; it also stores the answer's code and login token with
// ConnectServerManager and gives the broker login to MQTTManager (the login
// token is the broker password). Neither the token nor the password is ever
// logged.
class UserDataHandler {
public:
    enum Outcome {
        // Not a JSON object with a "data" object: the request has failed.
        MALFORMED,
        // "data"."user" is not an object: the server has no such account,
        // and nothing but the code and the token was read.
        UNKNOWN_ACCOUNT,
        // Every part was read; parts of the wrong kind are logged and
        // skipped.
        LOADED,
    };

    static Outcome handle(const char* body, size_t size);
    static Outcome apply(const rapidjson::Value& response);
};
