#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class Font;

// Fonts by name. TrueType files are found through FileUtils. The system
// font "Noto" is the traditional Chinese face of the system's Noto CJK
// collection (Debian's fonts-noto-cjk), found at run time; the other system
// names ("Arial", ...), and "Noto" where that font is not installed, map to
// the packaged default font. A font
// that cannot be loaded logs once and measures with the default font, and
// when even that is missing, with fixed advances: text always measures.
// Main thread only.
class FontCache {
public:
    static constexpr const char* DEFAULT_FONT_FILE = "UI/GROBOLD.ttf";
    static constexpr const char* NOTO_FONT_NAME = "Noto";
    static constexpr const char* NOTO_FONT_FILE =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* NOTO_FONT_FAMILY = "Noto Sans CJK TC";

    static FontCache* getInstance();

    // Never null.
    const Font* getFont(const std::string& fontFile);
    const Font* getSystemFont(const std::string& fontName);

    // Forgets every font, e.g. after the resource root changed. Fonts handed
    // out before are gone: callers look fonts up whenever they measure.
    void clear();

private:
    FontCache() = default;
    const Font* loadByName(const std::string& fontFile);
    const Font* defaultFont();
    const Font* notoFont();

    std::unordered_map<std::string, std::unique_ptr<Font>> _byPath;
    std::unordered_map<std::string, const Font*> _byName;  // resolved, fallbacks included
    std::unique_ptr<Font> _fixedAdvance;
};

}  // namespace eng
