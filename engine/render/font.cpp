/*
 * Reads TrueType metrics and glyph bitmaps through stb_truetype. Loading maps the file, picks a
 * face, checks its height and caches the ASCII advances; only then is the face attached to the
 * font. The measuring methods combine whole font units with one scale derived from the face's
 * height. A font without a face takes a separate branch in each of them and measures with fixed
 * advances.
 */
#include "engine/render/font.h"

#include <stb/stb_truetype.h>

#include "engine/core/log.h"

namespace eng {

struct Font::Face {
    stbtt_fontinfo info;
    int unitsPerHeight = 1;  // ascent - descent
    int ascent = 0;
    int asciiAdvances[128];  // looked up once; most text is ASCII
};

namespace {

constexpr int FIXED_UNITS_PER_HEIGHT = 2;  // one unit per character: half the size

int glyphAdvance(const stbtt_fontinfo& info, char32_t codePoint) {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(codePoint), &advance, &bearing);
    return advance;
}

// The offset of the collection's face whose family name is `family`; -1 when
// there is none. Family names of the faces we look up are plain ASCII, held
// as UTF-16 big-endian in the Windows English name record.
int faceOffsetOfFamily(const unsigned char* data, const std::string& family) {
    // A plain font file counts as a collection of one face, so the search works for it too.
    const int faces = stbtt_GetNumberOfFonts(data);
    for (int i = 0; i < faces; ++i) {
        const int offset = stbtt_GetFontOffsetForIndex(data, i);
        stbtt_fontinfo info;
        // A face that cannot be opened is skipped, so the ones after it can still match.
        if (offset < 0 || !stbtt_InitFont(&info, data, offset)) continue;
        int length = 0;
        const char* name =
            stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                    STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
        std::string ascii;
        // The length counts bytes and the name has no terminator. Taking the second byte of each
        // pair keeps the ASCII part: 00 4E 00 6F becomes "No". A null name leaves the string
        // empty.
        for (int k = 0; name && k + 1 < length; k += 2) ascii += name[k + 1];
        if (ascii == family) return offset;
    }
    return -1;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::loadFromFile(const std::string& fullPath, const std::string& family) {
    std::unique_ptr<Font> font(new Font());
    font->_path = fullPath;
    font->_data = MappedFile(fullPath);
    // The smallest valid font has an offset table and a few table records.
    if (font->_data.size() < 64) {
        log("Font: cannot read %s", fullPath.c_str());
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // The face keeps this pointer, so the mapping must live as long as the font does.
    const unsigned char* data = font->_data.data();
    int offset =
        family.empty() ? stbtt_GetFontOffsetForIndex(data, 0) : faceOffsetOfFamily(data, family);
    if (offset < 0 && !family.empty()) {
        log("Font: %s has no face %s", fullPath.c_str(), family.c_str());
        return nullptr;
    }
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        log("Font: %s is not a TrueType font", fullPath.c_str());
        return nullptr;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    // Descent is normally negative, so 800 and -200 give a height of 1000. The check also keeps
    // scaleForSize from dividing by zero.
    if (ascent - descent <= 0) {
        log("Font: %s has no usable height", fullPath.c_str());
        return nullptr;
    }
    face->unitsPerHeight = ascent - descent;
    face->ascent = ascent;
    for (char32_t c = 0; c < 128; ++c) face->asciiAdvances[c] = glyphAdvance(face->info, c);
    font->_face = std::move(face);
    return font;
}

std::unique_ptr<Font> Font::createFixedAdvance() { return std::unique_ptr<Font>(new Font()); }

int Font::advanceUnits(char32_t codePoint) const {
    // One unit at two units per height: at size 20 the scale is 10, so each character advances 10.
    if (!_face) return 1;
    if (codePoint < 128) return _face->asciiAdvances[codePoint];
    return glyphAdvance(_face->info, codePoint);
}

double Font::scaleForSize(float size) const {
    int unitsPerHeight = _face ? _face->unitsPerHeight : FIXED_UNITS_PER_HEIGHT;
    return static_cast<double>(size) / unitsPerHeight;
}

float Font::ascentForSize(float size) const {
    // With fixed advances the whole height counts as ascent, which puts the baseline at the bottom
    // of the line.
    if (!_face) return size;
    return static_cast<float>(_face->ascent * scaleForSize(size));
}

bool Font::rasterizeGlyph(char32_t codePoint, float size, GlyphBitmap* out) const {
    *out = GlyphBitmap();
    if (!_face || size <= 0) return false;
    float scale = static_cast<float>(scaleForSize(size));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // A character the font lacks yields glyph 0, so its missing-glyph box is drawn.
    int glyph = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
    // The box has y pointing down from the baseline. With y0 = -12 and y1 = 3 the bitmap is 15
    // rows high and its top is 12 above the baseline.
    stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return false;
    out->width = x1 - x0;
    out->height = y1 - y0;
    out->left = x0;
    out->top = -y0;
    out->coverage.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), 0);
    // The second width is the row stride: rows are packed without padding, matching the size of
    // the buffer.
    stbtt_MakeGlyphBitmap(&_face->info, out->coverage.data(), out->width, out->height, out->width,
                          scale, scale, glyph);
    return true;
}

}  // namespace eng
