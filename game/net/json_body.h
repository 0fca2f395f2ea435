#pragma once

#include <rapidjson/document.h>

#include <cstddef>

// Parsing of the server's answer bodies.
class JsonBody {
public:
    // Parses size bytes (no terminator needed) into document. Iterative, so
    // a body nested a million levels deep cannot exhaust the stack. False,
    // with one log line naming what was parsed, when the text is not JSON.
    static bool parse(const char* data, size_t size, rapidjson::Document* document,
                      const char* what);
};
