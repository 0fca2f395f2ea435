#pragma once

#include <string>
#include <vector>

namespace eng {

// Writes RGBA rows from the top as a PNG file; false (logged) on failure.
bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba);

}  // namespace eng
