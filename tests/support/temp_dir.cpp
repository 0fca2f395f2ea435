/*
 * Creates a uniquely named directory, writes files below it and removes the whole tree on
 * destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace farmtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "farmtest-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
    // real name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    _path = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(_path, ignored);
}

void TempDir::write(const std::string& relativePath, const std::string& contents) const {
    std::filesystem::path full = std::filesystem::path(_path) / relativePath;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
}

}  // namespace farmtest
