/*
 * Describes one picture inside a larger texture: where it lies, whether it is stored rotated, and
 * how it sat in its untrimmed original. The frame holds a reference to the texture from init()
 * until it is destroyed.
 */
#include "engine/render/sprite_frame.h"

#include "engine/core/create.h"
#include "engine/render/texture2d.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed picture: no rotation or offset, and an original size equal to the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() {
    // The texture is null if init() refused it, and then there is no reference to give back.
    if (_texture) _texture->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    texture->retain();
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

}  // namespace eng
