// What a player may type into a text the game sends on: the farm name and
// the guild chat. A control character (C0, DEL or C1: line breaks, NUL,
// escape sequences) would break another player's one-line row or terminal,
// and an empty chat message is a row of nothing. The game's fields never
// make either; the server refuses them from any client by the same rule.
#pragma once

#include <cstddef>
#include <string>

namespace socialrules {

// The text is valid UTF-8, so a C1 control is 0xc2 followed by 0x80 … 0x9f.
inline bool hasControlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 =
            byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (byte < 0x20 || byte == 0x7f || c1) return true;
    }
    return false;
}

inline bool mayPostGuildMessage(const std::string& content) {
    return !content.empty() && !hasControlCharacter(content);
}

}  // namespace socialrules
