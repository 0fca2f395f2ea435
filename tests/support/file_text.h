#pragma once

#include <string>

namespace farmtest {

// The whole file, byte for byte; "" when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace farmtest
