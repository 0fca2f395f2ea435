#include "engine/render/texture2d.h"

#include "engine/core/create.h"
#include "engine/render/image.h"
#include "engine/render/texture_uploader.h"

namespace eng {

namespace {
TextureUploader* installedUploader = nullptr;
// Counts installations, so a texture never calls an uploader that was
// replaced (and may be gone): its pixels went with it.
unsigned long uploaderInstallation = 0;
}  // namespace

void Texture2D::setUploader(TextureUploader* uploader) {
    installedUploader = uploader;
    ++uploaderInstallation;
}

Texture2D::~Texture2D() {
    if (_name != 0 && _uploaderInstallation == uploaderInstallation && installedUploader) {
        installedUploader->release(_name);
    }
}

Texture2D* Texture2D::createWithImage(Image* image) { return createAutoreleased<Texture2D>(image); }

bool Texture2D::init(Image* image) {
    if (!image) return false;
    _path = image->getFilePath();
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    if (installedUploader) {
        _uploaderInstallation = uploaderInstallation;
        _name = installedUploader->upload(*image);
    }
    return true;
}

}  // namespace eng
