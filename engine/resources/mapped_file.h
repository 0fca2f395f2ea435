#pragma once

#include <cstddef>
#include <string>

namespace eng {

// A whole file mapped read-only into memory. Its pages are read from the
// file when first touched, so a large file of which little is used (a font
// collection of 20 MB whose metrics and a few glyphs are read) costs neither
// a copy nor a zero-filled buffer of its size, only the pages read. Meant
// for files nothing rewrites while they are in use, such as installed
// fonts: a file cut short under a mapping faults when the lost part is read.
class MappedFile {
public:
    // Empty (logged) when the file cannot be opened or mapped; an empty file
    // maps to an empty MappedFile without a log.
    explicit MappedFile(const std::string& fullPath);
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return _data; }
    size_t size() const { return _size; }

private:
    void unmap();

    const unsigned char* _data = nullptr;
    size_t _size = 0;
};

}  // namespace eng
