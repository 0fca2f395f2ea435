#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/mapped_file.h"

namespace eng {

// Horizontal metrics of a TrueType font, for measuring text. Advances are
// whole font units, so a text's width is computed from integers and one
// final scale: the same text, font and size measure the same everywhere.
class Font {
public:
    // Null (logged) when the file cannot be read or is not a TrueType font.
    // In a collection (.ttc) `family` picks the face by its family name;
    // empty takes the first face.
    static std::unique_ptr<Font> loadFromFile(const std::string& fullPath,
                                              const std::string& family = "");
    // Every character advances half the font size; the last resort when no
    // font file can be loaded at all.
    static std::unique_ptr<Font> createFixedAdvance();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The advance of a code point in font units; characters the font lacks
    // take the advance of its missing-glyph box.
    int advanceUnits(char32_t codePoint) const;
    // Font units per point at the given size: the font's ascent to descent
    // spans exactly `size`.
    double scaleForSize(float size) const;
    // How far the baseline lies below the top of a line of the given size.
    float ascentForSize(float size) const;

    // A glyph's coverage for drawing: rows from the top, one byte a pixel.
    // `left` and `top` place its top-left corner from the pen on the
    // baseline (top counts upwards).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<unsigned char> coverage;
    };
    // False, leaving `out` empty, when nothing shows: a blank glyph (space)
    // or a font with fixed advances, which has no outlines.
    bool rasterizeGlyph(char32_t codePoint, float size, GlyphBitmap* out) const;
    const std::string& getPath() const { return _path; }

private:
    struct Face;
    Font() = default;

    std::string _path;
    // Mapped rather than read: the face reads its tables and a few glyphs,
    // a small part of a large collection.
    MappedFile _data;             // the face points into it
    std::unique_ptr<Face> _face;  // null for fixed advances
};

}  // namespace eng
