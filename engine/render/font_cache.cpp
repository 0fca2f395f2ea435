/*
 * Resolves font names to fonts, loading each at most once while it stays cached. _byPath and
 * _fixedAdvance own the fonts; _byName only borrows them and also remembers which fallback a name
 * ended up with. Lookups try _byName first, then load, then fall back to the default font and
 * finally to fixed advances.
 */
#include "engine/render/font_cache.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/resources/file_utils.h"

namespace eng {

FontCache* FontCache::getInstance() {
    static FontCache* instance = new FontCache();
    return instance;
}

const Font* FontCache::loadByName(const std::string& fontFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fullPath.empty()) return nullptr;
    // Keyed by full path, so two names that resolve to the same file share one font. A failure is
    // not stored here; the callers store their fallback under the name.
    auto it = _byPath.find(fullPath);
    if (it != _byPath.end()) return it->second.get();
    std::unique_ptr<Font> font = Font::loadFromFile(fullPath);
    if (!font) return nullptr;
    return _byPath.emplace(fullPath, std::move(font)).first->second.get();
}

const Font* FontCache::defaultFont() {
    auto it = _byName.find(DEFAULT_FONT_FILE);
    if (it != _byName.end()) return it->second;
    const Font* font = loadByName(DEFAULT_FONT_FILE);
    if (!font) {
        log("FontCache: cannot load the default font %s; measuring with fixed advances",
            DEFAULT_FONT_FILE);
        if (!_fixedAdvance) _fixedAdvance = Font::createFixedAdvance();
        font = _fixedAdvance.get();
    }
    // Stored even when it is the fixed-advance font, so a missing file is not tried and logged
    // again until clear().
    _byName[DEFAULT_FONT_FILE] = font;
    return font;
}

const Font* FontCache::getFont(const std::string& fontFile) {
    auto it = _byName.find(fontFile);
    if (it != _byName.end()) return it->second;
    // Must come before loadByName, or a missing default font would be tried and logged twice.
    if (fontFile == DEFAULT_FONT_FILE) return defaultFont();
    const Font* font = loadByName(fontFile);
    if (!font) {
        log("FontCache: cannot load the font %s; using %s", fontFile.c_str(), DEFAULT_FONT_FILE);
        font = defaultFont();
    }
    _byName[fontFile] = font;
    return font;
}

const Font* FontCache::notoFont() {
    auto it = _byName.find(NOTO_FONT_NAME);
    if (it != _byName.end()) return it->second;
    const Font* font = nullptr;
    // A system file, outside the resource folders the lookups are kept to.
    std::error_code ec;
    // With the error code, a path that cannot be examined gives false instead of throwing.
    if (std::filesystem::is_regular_file(NOTO_FONT_FILE, ec)) {
        std::unique_ptr<Font> loaded = Font::loadFromFile(NOTO_FONT_FILE, NOTO_FONT_FAMILY);
        if (loaded) font = _byPath.emplace(NOTO_FONT_FILE, std::move(loaded)).first->second.get();
    }
    if (!font) {
        log("FontCache: no %s at %s; using %s", NOTO_FONT_FAMILY, NOTO_FONT_FILE,
            DEFAULT_FONT_FILE);
        font = defaultFont();
    }
    _byName[NOTO_FONT_NAME] = font;
    return font;
}

const Font* FontCache::getSystemFont(const std::string& fontName) {
    return fontName == NOTO_FONT_NAME ? notoFont() : defaultFont();
}

void FontCache::clear() {
    // The maps go together: names left behind would point at destroyed fonts.
    _byName.clear();
    _byPath.clear();
    _fixedAdvance.reset();
}

}  // namespace eng
