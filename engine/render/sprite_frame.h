#pragma once

#include <string>

#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {

class Texture2D;

// A picture cut out of a texture. The rectangle is in texture pixels; a
// rotated frame lies in the texture turned by 90 degrees, so it covers
// (height x width) there. Offset and original size undo the trimming of
// transparent borders: the sprite shows the original size.
class SpriteFrame : public Ref {
public:
    // The whole of `rect`, untrimmed and not rotated.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    // Where a rectangle of the shown size (the frame's own, as a rule) lies
    // inside the original picture: centred, moved by the offset. A trimmed
    // frame is drawn there, so it looks as its untrimmed file did.
    Rect placeInOriginal(const Size& shown) const {
        return Rect((_originalSize.width - shown.width) / 2 + _offset.x,
                    (_originalSize.height - shown.height) / 2 + _offset.y, shown.width,
                    shown.height);
    }
    // The name it was registered under in the sprite-frame cache, "" if none.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
};

}  // namespace eng
