#pragma once

#include <string>
#include <vector>

#include "engine/resources/file_utils.h"

namespace farmtest {

// Adds a folder to the resource search paths while it lives, so a fixture
// file written to a temporary or source folder loads by its name: lookups
// never reach a file outside the resource folders.
class ScopedSearchPath {
public:
    explicit ScopedSearchPath(const std::string& folder)
        : _previous(eng::FileUtils::getInstance()->getSearchPaths()) {
        eng::FileUtils::getInstance()->addSearchPath(folder);
    }
    ~ScopedSearchPath() { eng::FileUtils::getInstance()->setSearchPaths(_previous); }
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;

private:
    std::vector<std::string> _previous;
};

}  // namespace farmtest
