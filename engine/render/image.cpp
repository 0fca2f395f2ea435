/*
 * Finds, reads and decodes encoded pictures into 8-bit RGBA memory with stb_image. The path form
 * of init resolves the name, loads the file and hands the bytes to the other init, where the
 * decoding happens. That one checks the size in the header before it decodes, and stores
 * dimensions, pixels and byte count together once decoding has succeeded, so a failed image holds
 * no more than its path.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>

#include <climits>
#include <new>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace eng {

Image* Image::createWithImageFile(const std::string& path) {
    return createAutoreleased<Image>(path);
}

Image* Image::createWithImageData(const std::vector<unsigned char>& bytes,
                                  const std::string& path) {
    return createAutoreleased<Image>(bytes, path);
}

Image* Image::decodeUnpooled(const std::string& fullPath) {
    Image* image = new (std::nothrow) Image();
    if (image && !image->init(fullPath)) {
        // The image was never pooled or handed out, so it is deleted directly.
        delete image;
        image = nullptr;
    }
    return image;
}

bool Image::init(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Image: cannot find %s", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("Image: cannot read %s", fullPath.c_str());
        return false;
    }
    return init(bytes, fullPath);
}

bool Image::init(const std::vector<unsigned char>& bytes, const std::string& path) {
    _path = path;
    // stb_image takes the length as an int, so a larger buffer must be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        log("Image: cannot decode %s: no data", path.c_str());
        return false;
    }
    const auto* data = bytes.data();
    int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the header alone, so the size can be judged before memory for the pixels is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        log("Image: cannot decode %s: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        log("Image: cannot decode %s: size %d x %d out of range", path.c_str(), width, height);
        return false;
    }
    // The final 4 makes the decoder expand every picture to RGBA; `channels` still receives the
    // file's own count, which is not used.
    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        log("Image: cannot decode %s: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    _width = width;
    _height = height;
    _pixels.reset(pixels);
    // Widened before multiplying. The largest accepted picture, 16384 x 16384, takes 1,073,741,824
    // bytes.
    _pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return true;
}

void Image::DecoderFree::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

}  // namespace eng
