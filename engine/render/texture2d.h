#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/size.h"

namespace eng {

class Image;
class TextureUploader;

// GL values of the texture parameters, as the game passes them.
namespace gl {
constexpr unsigned int NEAREST = 9728;
constexpr unsigned int LINEAR = 9729;
constexpr unsigned int NEAREST_MIPMAP_NEAREST = 9984;
constexpr unsigned int LINEAR_MIPMAP_NEAREST = 9985;
constexpr unsigned int CLAMP_TO_EDGE = 33071;
}  // namespace gl

// A picture ready for drawing. Headless there is no GPU: the texture keeps
// its pixel size, its mipmap flag and its parameters, not the pixels.
// Textures are treated as having premultiplied alpha.
class Texture2D : public Ref {
public:
    struct TexParams {
        unsigned int minFilter = gl::LINEAR;
        unsigned int magFilter = gl::LINEAR;
        unsigned int wrapS = gl::CLAMP_TO_EDGE;
        unsigned int wrapT = gl::CLAMP_TO_EDGE;
        bool operator==(const TexParams& o) const {
            return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS &&
                   wrapT == o.wrapT;
        }
    };

    // A texture outside the cache, named after the image's path; null for
    // a null image.
    static Texture2D* createWithImage(Image* image);
    ~Texture2D() override;

    // Textures made after this hand their pixels to the uploader (null for
    // none). Not owned. Replacing it forgets what the old one holds: textures
    // it uploaded no longer call it.
    static void setUploader(TextureUploader* uploader);
    // The uploader's name for the pixels; 0 headless or when the upload failed.
    unsigned int getName() const { return _name; }

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const {
        return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh));
    }
    const std::string& getPath() const { return _path; }

    void generateMipmap() { _hasMipmaps = true; }
    bool hasMipmaps() const { return _hasMipmaps; }
    // Recorded as given; applied by a desktop renderer.
    void setTexParameters(const TexParams& params) { _texParams = params; }
    void setTexParameters(unsigned int minFilter, unsigned int magFilter, unsigned int wrapS,
                          unsigned int wrapT) {
        setTexParameters(TexParams{minFilter, magFilter, wrapS, wrapT});
    }
    const TexParams& getTexParameters() const { return _texParams; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    Texture2D() = default;
    bool init(Image* image);

    std::string _path;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    bool _hasMipmaps = false;
    TexParams _texParams;
    unsigned int _name = 0;
    unsigned long _uploaderInstallation = 0;  // of the uploader that holds _name
};

}  // namespace eng
