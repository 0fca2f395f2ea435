/*
 * Verifies that a decoded image holds exactly the pixels that were encoded, as four bytes per
 * pixel. The test builds a small pattern, writes it as a PNG in memory and loads it through Image,
 * once with an alpha channel and once without.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"

namespace {

// stb hands the encoded file over in a callback and may do so in pieces, so each piece is appended
// to the vector passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Every pixel a different colour, so that a row or a channel out of place
// shows.
std::vector<unsigned char> distinctPixels(int width, int height, int channels) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    // Since 37 is odd, the byte values repeat only after 256 steps, and the largest image here has
    // 5 * 3 * 4 = 60 bytes. The value wraps: n = 7 gives 270, stored as 14.
    for (size_t n = 0; n < pixels.size(); ++n) pixels[n] = static_cast<unsigned char>(n * 37 + 11);
    return pixels;
}

TEST(ImageTest, KeepsEveryDecodedPixelAsRgbaWhateverTheFileHolds) {
    const int width = 5;
    const int height = 3;
    for (int channels : {4, 3}) {
        SCOPED_TRACE(channels);
        const std::vector<unsigned char> source = distinctPixels(width, height, channels);
        std::vector<unsigned char> png;
        stbi_write_png_to_func(appendBytes, &png, width, height, channels, source.data(),
                               width * channels);
        eng::Image* image = eng::Image::createWithImageData(png, "distinct.png");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), width);
        EXPECT_EQ(image->getHeight(), height);
        ASSERT_EQ(image->getDataLen(), static_cast<size_t>(width) * height * 4);
        for (int pixel = 0; pixel < width * height; ++pixel) {
            for (int c = 0; c < 4; ++c) {
                // A source with three channels has no alpha, so the fourth byte must be filled in
                // as opaque.
                const unsigned char expected = c < channels ? source[pixel * channels + c] : 0xff;
                ASSERT_EQ(image->getData()[pixel * 4 + c], expected)
                    << "pixel " << pixel << " channel " << c;
            }
        }
    }
    // The test holds no reference of its own to the images, so the pool is drained only after the
    // last pixel is read.
    eng::AutoreleasePool::getInstance()->drain();
}

}  // namespace
