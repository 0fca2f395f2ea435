#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/rect.h"

namespace eng {

class Font;

// Glyphs drawn once into one GL texture and reused by every label: white,
// with the glyph's coverage as premultiplied alpha. Rows of glyphs fill the
// texture top-down; when it is full it starts again empty, after telling its
// owner, who must draw what uses the old glyphs first. Needs a current GL
// context.
class GlyphAtlas {
public:
    struct Glyph {
        Rect texCoords;  // 0..1, origin top-left
        float width = 0.0f;
        float height = 0.0f;
        float left = 0.0f;  // from the pen
        float top = 0.0f;   // above the baseline
        bool visible = false;
    };

    static constexpr int SIDE = 1024;

    explicit GlyphAtlas(std::function<void()> beforeClear);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& glyph(const Font& font, float size, char32_t codePoint);
    unsigned int getTexture() const { return _texture; }

private:
    struct FaceKey {
        std::string path;
        int size;  // quarter points
        bool operator==(const FaceKey& o) const { return size == o.size && path == o.path; }
    };
    struct FaceKeyHash {
        size_t operator()(const FaceKey& k) const {
            return std::hash<std::string>()(k.path) ^ (static_cast<size_t>(k.size) * 31u);
        }
    };
    using Glyphs = std::unordered_map<char32_t, Glyph>;

    Glyph place(const Font& font, float size, char32_t codePoint);
    void clear();

    unsigned int _texture = 0;
    std::unordered_map<FaceKey, Glyphs, FaceKeyHash> _faces;
    int _penX = 1;
    int _penY = 1;
    int _rowHeight = 0;
    std::function<void()> _beforeClear;
};

}  // namespace eng
