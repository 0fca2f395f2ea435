#pragma once

namespace eng {

class Image;

// Where a texture's pixels go when the texture is made: a GPU backend
// uploads them once and frees them with the texture. Headless there is none
// and textures keep only their sizes. Main thread only.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // The backend's name for the uploaded pixels; 0 when the upload failed.
    virtual unsigned int upload(const Image& image) = 0;
    virtual void release(unsigned int name) = 0;
};

}  // namespace eng
