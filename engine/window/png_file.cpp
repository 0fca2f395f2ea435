/*
 * Checks that the buffer holds at least width x height RGBA pixels before handing it to stb, and
 * logs either kind of failure.
 */
#include "engine/window/png_file.h"

#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace eng {

bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba) {
    // Widened to size_t before multiplying, so large dimensions don't overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("writePngFile: no %d x %d picture to write to %s", width, height, path.c_str());
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log("writePngFile: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
