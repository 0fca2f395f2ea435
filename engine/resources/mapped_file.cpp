/*
 * Maps a regular file read-only and unmaps it when the owning object ends. An object holds either
 * a mapping with its size or null and 0, and a move leaves the source in that empty state, so each
 * mapping is released once.
 */
#include "engine/resources/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "engine/core/log.h"

namespace eng {

MappedFile::MappedFile(const std::string& fullPath) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("MappedFile: cannot open %s", fullPath.c_str());
        return;
    }
    struct stat info {};
    // A folder can be opened for reading without an error, so the type is checked here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log("MappedFile: %s is not a regular file", fullPath.c_str());
        ::close(fd);
        return;
    }
    // mmap refuses a length of 0, so an empty file skips it.
    if (info.st_size > 0) {
        const size_t size = static_cast<size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            log("MappedFile: cannot map %s", fullPath.c_str());
        } else {
            _data = static_cast<const unsigned char*>(mapped);
            _size = size;
        }
    }
    // The mapping keeps the file's pages; the descriptor is not needed.
    ::close(fd);
}

MappedFile::~MappedFile() { unmap(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // The old mapping must go before its address is overwritten; without the test above, a
        // self-assignment would unmap its own data.
        unmap();
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

void MappedFile::unmap() {
    if (_data) ::munmap(const_cast<unsigned char*>(_data), _size);
    _data = nullptr;
    _size = 0;
}

}  // namespace eng
