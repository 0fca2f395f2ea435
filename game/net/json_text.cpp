/*
 * Writes one quoted JSON string into a StringBuilder in a single pass. Plain bytes gather into a
 * run; a byte that needs escaping ends the run, goes out escaped, and the next run starts after
 * it.
 */
#include "game/net/json_text.h"

#include "game/data/static/string_builder.h"

namespace {

// The type must stay unsigned: as negative chars, UTF-8 bytes from 0x80 up would pass for control
// characters.
bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void appendEscaped(StringBuilder* out, unsigned char c) {
    switch (c) {
        case '"':
            out->append("\\\"");
            return;
        case '\\':
            out->append("\\\\");
            return;
        case '\b':
            out->append("\\b");
            return;
        case '\f':
            out->append("\\f");
            return;
        case '\n':
            out->append("\\n");
            return;
        case '\r':
            out->append("\\r");
            return;
        case '\t':
            out->append("\\t");
            return;
        default:
            break;
    }
    static const char kHex[] = "0123456789abcdef";
    // Only bytes below 0x20 get here, so two fixed zeros and two digits are enough: 0x1b gives
    // 001b.
    const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0x0f]};
    out->append(escape, 6);
}

}  // namespace

void JsonText::appendString(StringBuilder* out, const char* text, size_t length) {
    out->append("\"", 1);
    // Copy runs of plain bytes in one piece; texts are mostly ids.
    size_t runStart = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c)) continue;
        out->append(text + runStart, static_cast<int>(i - runStart));
        appendEscaped(out, c);
        runStart = i + 1;
    }
    // The tail after the last escape, or the whole text when nothing was escaped.
    out->append(text + runStart, static_cast<int>(length - runStart));
    out->append("\"", 1);
}
