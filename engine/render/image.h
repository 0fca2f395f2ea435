#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

// A decoded picture: 8-bit RGBA pixels, rows from the top. PNG and JPEG
// files are read.
class Image : public Ref {
public:
    // Reads a resource name or a full path and keeps the full path; null
    // (logged) when the file is missing or cannot be decoded.
    static Image* createWithImageFile(const std::string& path);
    // Decodes encoded file bytes; `path` only names the image.
    static Image* createWithImageData(const std::vector<unsigned char>& bytes,
                                      const std::string& path);
    // For a thread other than the main one, which must not touch the
    // autorelease pool: reads and decodes a full path into a new image the
    // caller owns and releases; null (logged) as above.
    static Image* decodeUnpooled(const std::string& fullPath);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const unsigned char* getData() const { return _pixels.get(); }
    size_t getDataLen() const { return _pixelBytes; }
    const std::string& getFilePath() const { return _path; }

    // Larger pictures are refused rather than decoded: no device draws them,
    // and a forged header could otherwise ask for gigabytes.
    static constexpr int MAX_SIDE = 16384;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    Image() = default;
    bool init(const std::string& path);
    bool init(const std::vector<unsigned char>& bytes, const std::string& path);

    // The decoder's own buffer, kept rather than copied: a sheet of
    // 2048 x 2048 is 16 MB, and a copy would touch as many fresh pages again
    // on the way to the texture.
    struct DecoderFree {
        void operator()(unsigned char* pixels) const;
    };

    int _width = 0;
    int _height = 0;
    std::unique_ptr<unsigned char, DecoderFree> _pixels;
    size_t _pixelBytes = 0;
    std::string _path;
};

}  // namespace eng
