/*
 * Resolves names to files inside a set of folders, and reads and replaces whole files. A reader
 * first turns its argument into a full path, trying the writable folder and then the resource
 * lookup, and opens the file only when that path is not empty. The root and the search paths have
 * no lock, while the writable path has a mutex because even its getter may fill it in.
 */
#include "engine/resources/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// An empty string would become "/", the root of the file system, so callers deal with an empty
// path before coming here.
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

// Whether path is folder (ending with '/') followed by a name that stays
// inside it.
bool isSafeNameBelow(const std::string& path, const std::string& folder) {
    // The size test is strict, so the folder itself does not count. The trailing slash keeps
    // "/data/res/" from matching "/data/resources/a.png", and the check of the rest refuses
    // "/data/res/../a.png".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           FileUtils::isSafeResourceName(path.substr(folder.size()));
}

// Read in blocks into a buffer sized from the file's length: a byte-wise
// stream copy costs tens of milliseconds on a large file (a font of 20 MB is
// read at start-up). The loop reads to the end whatever the length said, so
// a file that changed size meanwhile, or reports none, is still read whole.
template <typename Buffer>
Buffer readWholeFile(const std::string& fullPath) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot open %s", fullPath.c_str());
        return Buffer();
    }
    struct stat info {};
    // A file of 10 bytes gets a buffer of 11: once 10 bytes are in, the next read has room for one
    // more, returns 0 and ends the loop without growing the buffer. A length of 0 starts with 1
    // byte, so doubling still works.
    const size_t expected =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    Buffer contents;
    contents.resize(expected + 1);  // one spare byte: reading it means the file grew
    size_t filled = 0;
    for (;;) {
        // There must be room before each read: asking for zero bytes returns 0, which would look
        // like the end of the file.
        if (filled == contents.size()) contents.resize(contents.size() * 2);
        const ssize_t got = ::read(fd, &contents[filled], contents.size() - filled);
        // A signal can interrupt a read before any byte arrives; that is tried again, not reported
        // as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log("FileUtils: cannot read %s", fullPath.c_str());
            ::close(fd);
            return Buffer();
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    // Cuts the unused room off, so the size is exactly the number of bytes read.
    contents.resize(filled);
    return contents;
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    // One write may accept only part of the text, so the loop moves on by what was taken. An empty
    // text succeeds without a write.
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
    // A variable that holds a relative path is passed over like one that is not set.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome)) return withTrailingSlash(dataHome) + "farm/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withTrailingSlash(home) + ".local/share/farm/";
    log("FileUtils: neither XDG_DATA_HOME nor HOME is set, writing to the current directory");
    return currentDirectory();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Never destroyed: the texture worker may still be reading a file while
    // the process exits, and a read takes the writable folder's lock.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _resourceRoot(currentDirectory()) {}

void FileUtils::setResourceRoot(const std::string& dir) {
    if (dir.empty()) {
        _resourceRoot = currentDirectory();
        return;
    }
    // A relative folder is fixed against the current directory of this moment, so a later change
    // of directory does not move the root.
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    _resourceRoot = withTrailingSlash(ec ? dir : absolute.string());
}

void FileUtils::addSearchPath(const std::string& path) { _searchPaths.push_back(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }

bool FileUtils::isSafeResourceName(const std::string& name) {
    if (isAbsolute(name)) return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    // Compares each part between slashes as a whole, so "a/../b" is refused while "a..b" and
    // "..a/b" pass. An empty name passes as a single empty part.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    // Built anew for each lookup, so a changed root also moves the relative search paths. The
    // order matters: the first folder that has the file wins.
    std::vector<std::string> folders{_resourceRoot};
    for (const std::string& searchPath : _searchPaths) {
        folders.push_back(
            withTrailingSlash(isAbsolute(searchPath) ? searchPath : _resourceRoot + searchPath));
    }

    if (isAbsolute(name)) {
        for (const std::string& folder : folders) {
            if (isSafeNameBelow(name, folder)) {
                // The name is already a full path, so once one folder contains it, trying the
                // others could not give a different file.
                return isRegularFile(name) ? name : std::string();
            }
        }
        log("FileUtils: refused \"%s\": outside the resource folders", printable(name).c_str());
        return std::string();
    }
    if (!isSafeResourceName(name)) {
        log("FileUtils: refused resource name \"%s\"", printable(name).c_str());
        return std::string();
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

std::string FileUtils::fullPathForReading(const std::string& pathOrName) const {
    std::string writable;
    {
        // Never creates the default folder: a path into it can only come
        // from an earlier getWritablePath, which has set it.
        std::lock_guard<std::mutex> lock(_writableMutex);
        // Copied under the lock, so the file checks below run without holding it.
        writable = _writablePath;
    }
    // A path below the writable folder is settled here: when the file is missing, the resource
    // folders are not searched.
    if (!writable.empty() && isSafeNameBelow(pathOrName, writable)) {
        return isRegularFile(pathOrName) ? pathOrName : std::string();
    }
    return fullPathForFilename(pathOrName);
}

bool FileUtils::isFileExist(const std::string& pathOrName) const {
    return !fullPathForReading(pathOrName).empty();
}

std::string FileUtils::getStringFromFile(const std::string& pathOrName) const {
    std::string fullPath = fullPathForReading(pathOrName);
    return fullPath.empty() ? std::string() : readWholeFile<std::string>(fullPath);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& pathOrName) const {
    std::string fullPath = fullPathForReading(pathOrName);
    return fullPath.empty() ? std::vector<unsigned char>() : getDataAtFullPath(fullPath);
}

std::vector<unsigned char> FileUtils::getDataAtFullPath(const std::string& fullPath) {
    return readWholeFile<std::vector<unsigned char>>(fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    if (fullPath.empty()) {
        log("FileUtils: cannot write a file with an empty path");
        return false;
    }
    // The temporary file sits in the target's folder because rename can replace a file only within
    // one file system. mkstemp turns the X's into a unique name and opens the file for its owner
    // alone, and the target takes over those permissions.
    std::string tempPath = fullPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // The flush comes before the rename; otherwise a crash could leave the target's name on a file
    // whose data had not reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, as close and unlink may change errno before it is logged.
    int error = errno;
    // Closes after a failed write too, so the descriptor is not leaked, but an error from close
    // counts only when nothing failed earlier.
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
    // A folder given here is not created; only the default one is.
    _writablePath = dir.empty() ? std::string() : withTrailingSlash(dir);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_writableMutex);
    // The default is worked out once and kept even when its folder cannot be created, so later
    // calls neither retry nor log again.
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
