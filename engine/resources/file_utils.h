#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Finds packaged resources and reads and writes files.
//
// A name is looked up under the resource root first, then under each search
// path in the order added. Names may be built from outside data (a server's
// item id, another player's order), so a lookup never leaves those folders:
// a name with a ".." component resolves to nothing, and so does an absolute
// name unless it already lies inside one of them (a path an earlier lookup
// returned). Lookups hit the file system every time, so a file that appears
// later is found at once.
//
// Configure the root and the search paths on the main thread before any
// worker starts; lookups only read them and may then run on any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Always absolute and ending with '/'. "" goes back to the default, the
    // current working directory.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // A relative search path is relative to the resource root, resolved at
    // each lookup.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path of an existing regular file inside the resource root or
    // a search path, or "" when nothing is found. A relative name that could
    // leave those folders (see isSafeResourceName), or an absolute one
    // outside them, is refused with a log line.
    std::string fullPathForFilename(const std::string& name) const;
    // False for an absolute name, a ".." component, a backslash (a separator
    // elsewhere) or an embedded NUL (would cut the name short in a C call).
    static bool isSafeResourceName(const std::string& name);

    // These take a resource name or full path as fullPathForFilename does,
    // or the full path of a file in the writable folder.
    bool isFileExist(const std::string& pathOrName) const;
    // The whole file; "" (or no bytes) when it is missing or unreadable.
    std::string getStringFromFile(const std::string& pathOrName) const;
    std::vector<unsigned char> getDataFromFile(const std::string& pathOrName) const;

    // Writes a temporary file beside the target, flushes it to disk and
    // renames it over the target, so a crash or a full disk never leaves a
    // half-written file. On failure logs, returns false and leaves the old
    // file as it was.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

    // The bytes of the file at a full path the engine already holds: a
    // lookup's result, or a system file it names itself (the CJK font).
    // Unlike the readers above it takes any path, so it must never see a
    // name built from outside data.
    static std::vector<unsigned char> getDataAtFullPath(const std::string& fullPath);

    // Always ends with '/'. "" goes back to the default: $XDG_DATA_HOME/farm/
    // or ~/.local/share/farm/, created when first asked for.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

private:
    FileUtils();

    // pathOrName when it names a file in the writable folder, else its
    // resource lookup.
    std::string fullPathForReading(const std::string& pathOrName) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;

    mutable std::mutex _writableMutex;
    mutable std::string _writablePath;  // "" until set or first asked for
};

}  // namespace eng
