#pragma once

#include <string>

namespace farmtest {

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes. path() ends with '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // Writes a file below the directory, creating folders on the way.
    void write(const std::string& relativePath, const std::string& contents) const;

private:
    std::string _path;
};

}  // namespace farmtest
