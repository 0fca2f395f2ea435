/*
 * Rasterises glyphs on first request, packs them into one square texture and answers later
 * requests from a table per font path and size. A pen moves right along a row and drops to a new
 * row when the glyph would cross the right edge. When the bottom is reached, the owner's callback
 * runs, then tables and pen start afresh.
 */
#include "engine/window/glyph_atlas.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/window/gl_headers.h"

namespace eng {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs
}

GlyphAtlas::GlyphAtlas(std::function<void()> beforeClear) : _beforeClear(std::move(beforeClear)) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    std::vector<unsigned char> empty(static_cast<size_t>(SIDE) * SIDE * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SIDE, SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
    // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// Sizes share a table to the nearest quarter: 12.0 and 12.1 both give key 48, and whichever came
// first supplies the bitmap. Glyphs that could not be placed are stored as not visible, so they
// aren't tried again until a clear. The returned reference dies with the next clear.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, float size, char32_t codePoint) {
    FaceKey key{font.getPath(), static_cast<int>(std::lround(size * 4.0f))};
    Glyphs& glyphs = _faces[key];
    auto found = glyphs.find(codePoint);
    if (found != glyphs.end()) return found->second;
    Glyph placed = place(font, size, codePoint);
    // place() may have emptied the atlas, and with it this face's table.
    return _faces[key][codePoint] = placed;
}

GlyphAtlas::Glyph GlyphAtlas::place(const Font& font, float size, char32_t codePoint) {
    Glyph result;
    Font::GlyphBitmap bitmap;
    if (!font.rasterizeGlyph(codePoint, size, &bitmap)) return result;
    // Rejecting oversized glyphs here guarantees that the rest fit an empty atlas, so one clear()
    // below is enough.
    if (bitmap.width + 2 * kPadding > SIDE || bitmap.height + 2 * kPadding > SIDE) {
        log("GlyphAtlas: a glyph of %d x %d pixels does not fit", bitmap.width, bitmap.height);
        return result;
    }
    if (_penX + bitmap.width + kPadding > SIDE) {
        _penX = kPadding;
        // With the pen at y 1 and a tallest glyph of 20, the next row starts at 1 + 20 + 1 = 22.
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    if (_penY + bitmap.height + kPadding > SIDE) clear();

    std::vector<unsigned char> rgba(bitmap.coverage.size() * 4);
    for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
        // Coverage 128 becomes (128, 128, 128, 128), which is half-opaque white with its colour
        // already multiplied by alpha.
        for (int channel = 0; channel < 4; ++channel) rgba[i * 4 + channel] = bitmap.coverage[i];
    }
    // Bound only now because the callback run by clear() may have bound another texture.
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, bitmap.width, bitmap.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());

    float side = static_cast<float>(SIDE);
    result.texCoords = Rect(_penX / side, _penY / side, bitmap.width / side, bitmap.height / side);
    result.width = static_cast<float>(bitmap.width);
    result.height = static_cast<float>(bitmap.height);
    result.left = static_cast<float>(bitmap.left);
    result.top = static_cast<float>(bitmap.top);
    result.visible = true;
    _penX += bitmap.width + kPadding;
    if (bitmap.height > _rowHeight) _rowHeight = bitmap.height;
    return result;
}

void GlyphAtlas::clear() {
    // Must come first: vertices still waiting to be drawn point at places that new glyphs will
    // overwrite.
    if (_beforeClear) _beforeClear();
    _faces.clear();
    _penX = kPadding;
    _penY = kPadding;
    _rowHeight = 0;
}

}  // namespace eng
