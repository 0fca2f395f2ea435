#include "engine/render/texture2d.h"

#include "engine/core/create.h"
#include "engine/render/image.h"

namespace eng {

Texture2D* Texture2D::createWithImage(Image* image) { return createAutoreleased<Texture2D>(image); }

bool Texture2D::init(Image* image) {
    if (!image) return false;
    _path = image->getFilePath();
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

}  // namespace eng
