#pragma once

#include <string>

class StringBuilder;

// Writes JSON string values into hand-assembled texts (actions, envelopes,
// broker commands). Every text value goes through here, ids included: an id
// or a name that ever held a quote or a backslash would otherwise break the
// whole batch it travels in. Ids in use hold neither, so their bytes come out
// unchanged.
class JsonText {
public:
    // A quote, the text with quote, backslash and control characters
    // escaped, and a closing quote. Other bytes, UTF-8 included, are copied
    // as they are.
    static void appendString(StringBuilder* out, const char* text, size_t length);
    static void appendString(StringBuilder* out, const std::string& text) {
        appendString(out, text.data(), text.size());
    }
};
