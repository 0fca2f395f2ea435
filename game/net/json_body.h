#pragma once

#include <rapidjson/document.h>

#include <cstddef>

// Parsing of the server's answer bodies.
class JsonBody {
public:
    // Deeper nesting fails the parse: the parser recurses per level, and no
    // answer of the server comes near this.
    static constexpr int kMaxDepth = 256;

    // Parses size bytes (no terminator needed) into document. False, with
    // one log line naming what was parsed, when the text is not JSON or is
    // nested deeper than kMaxDepth; the document is then null.
    static bool parse(const char* data, size_t size, rapidjson::Document* document,
                      const char* what);
};
