/*
 * Plain colour and blend-factor values for the renderer's data. Float colours reach byte form
 * through toColor4B(), which sends each channel through toByte(); no conversion goes the other
 * way. BlendFunc pairs two of the numeric factors from the blend namespace, and its named presets
 * differ in whether the source colour is expected to be multiplied by its alpha beforehand.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& c) const { return r == c.r && g == c.g && b == c.b; }
    bool operator!=(const Color3B& c) const { return !(*this == c); }

    // Color3B is still incomplete inside its own body, so the constants are only declared here.
    // The inline constexpr definitions after the struct give every including file the same object.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
    static const Color3B RED;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{128, 128, 128};
inline constexpr Color3B Color3B::RED{255, 0, 0};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    bool operator==(const Color4B& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Compares floats exactly, so two colours that differ by a rounding step are unequal even when
    // toColor4B() gives the same bytes for both.
    bool operator==(const Color4F& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

// Each channel of 0..1 to 0..255, rounded; out-of-range values are clamped.
constexpr uint8_t toByte(float channel) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The
    // clamps come first because a float outside the byte range must not reach the cast.
    return channel <= 0.0f   ? 0
           : channel >= 1.0f ? 255
                             : static_cast<uint8_t>(channel * 255.0f + 0.5f);
}
constexpr Color4B toColor4B(const Color4F& c) {
    return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

// Blend factors carry the GL constant values, so layouts and skeleton data can
// name them numerically.
namespace blend {
constexpr unsigned int ZERO = 0;
constexpr unsigned int ONE = 1;
constexpr unsigned int SRC_COLOR = 0x0300;
constexpr unsigned int ONE_MINUS_SRC_COLOR = 0x0301;
constexpr unsigned int SRC_ALPHA = 0x0302;
constexpr unsigned int ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned int DST_COLOR = 0x0306;
}  // namespace blend

// The result is source * src + destination * dst. The defaults equal ALPHA_PREMULTIPLIED.
struct BlendFunc {
    unsigned int src = blend::ONE;
    unsigned int dst = blend::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& b) const { return src == b.src && dst == b.dst; }
    bool operator!=(const BlendFunc& b) const { return !(*this == b); }

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
// At alpha 0.25 this takes a quarter of the source and three quarters of the destination.
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA,
                                                              blend::ONE_MINUS_SRC_ALPHA};
// The destination is kept whole, so drawing can only brighten it; a black source changes nothing.
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};

}  // namespace eng
