/*
 * Reads a file through raw buffer iterators, which skip no whitespace; a stream that failed to
 * open yields no characters.
 */
#include "tests/support/file_text.h"

#include <fstream>
#include <iterator>

namespace farmtest {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace farmtest
