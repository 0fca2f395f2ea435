#include "engine/resources/file_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string currentDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withTrailingSlash(cwd.string());
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Refused names come from outside data and may hold anything, so the log
// line shows control and non-ASCII bytes escaped and stays one line.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

template <typename Buffer>
Buffer readWholeFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", fullPath.c_str());
        return Buffer();
    }
    Buffer contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: cannot read %s", fullPath.c_str());
        return Buffer();
    }
    return contents;
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome)) return withTrailingSlash(dataHome) + "farm/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withTrailingSlash(home) + ".local/share/farm/";
    log("FileUtils: neither XDG_DATA_HOME nor HOME is set, writing to the current directory");
    return currentDirectory();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _resourceRoot(currentDirectory()) {}

void FileUtils::setResourceRoot(const std::string& dir) {
    if (dir.empty()) {
        _resourceRoot = currentDirectory();
        return;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    _resourceRoot = withTrailingSlash(ec ? dir : absolute.string());
}

void FileUtils::addSearchPath(const std::string& path) { _searchPaths.push_back(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();

    std::string candidate = _resourceRoot + name;
    if (isRegularFile(candidate)) return candidate;
    for (const std::string& searchPath : _searchPaths) {
        std::string base = isAbsolute(searchPath) ? searchPath : _resourceRoot + searchPath;
        candidate = withTrailingSlash(base) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isSafeResourceName(const std::string& name) {
    if (isAbsolute(name)) return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForDataName(const std::string& name) const {
    if (!isSafeResourceName(name)) {
        log("FileUtils: refused resource name \"%s\"", printable(name).c_str());
        return std::string();
    }
    return fullPathForFilename(name);
}

bool FileUtils::isFileExist(const std::string& pathOrName) const {
    return !fullPathForFilename(pathOrName).empty();
}

std::string FileUtils::getStringFromFile(const std::string& pathOrName) const {
    std::string fullPath = fullPathForFilename(pathOrName);
    return fullPath.empty() ? std::string() : readWholeFile<std::string>(fullPath);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& pathOrName) const {
    std::string fullPath = fullPathForFilename(pathOrName);
    return fullPath.empty() ? std::vector<unsigned char>()
                            : readWholeFile<std::vector<unsigned char>>(fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    if (fullPath.empty()) {
        log("FileUtils: cannot write a file with an empty path");
        return false;
    }
    std::string tempPath = fullPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(error));
    }
    return ok;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writablePath = dir.empty() ? std::string() : withTrailingSlash(dir);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_writableMutex);
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
        if (ec) {
            log("FileUtils: cannot create %s: %s", _writablePath.c_str(), ec.message().c_str());
        }
    }
    return _writablePath;
}

}  // namespace eng
