// The game's folders are floors: data and net, then world and services,
// objects, ui, tutorials, and app on top. A file includes only its own floor
// and the floors below it, the engine and the rules shared with the server;
// a lower floor reaches up only through a seam it declares, which app/
// fills. The engine includes none of the project's other folders. This
// test reads every source file and names each include that climbs, with its
// file and line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& gameFloors() {
    static const std::map<std::string, int> floors = {
        {"data", 0},    {"net", 0}, {"world", 1},     {"services", 1},
        {"objects", 2}, {"ui", 3},  {"tutorials", 4}, {"app", 5},
    };
    return floors;
}

fs::path sourceRoot() {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(FARM_SOURCE_DIR_DEFAULT);
}

// The first folder of a path under the root ("game/ui/farm/x.h" -> "ui").
std::string folderUnder(const std::string& path, const std::string& root) {
    const std::string rest = path.substr(root.size() + 1);
    return rest.substr(0, rest.find('/'));
}

// The project's folders a file of the game or the engine might include
// by mistake (the game may include the engine and shared/).
bool isProjectFolderAbove(const std::string& target) {
    for (const char* folder : {"game/", "desktop/", "server/", "bench/", "tests/"}) {
        if (target.rfind(folder, 0) == 0) return true;
    }
    return false;
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

std::vector<Include> includesUnder(const fs::path& dir) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch match;
            if (std::regex_search(text, match, quoted)) {
                found.push_back(
                    {fs::relative(entry.path(), sourceRoot()).string(), line, match[1].str()});
            }
        }
    }
    return found;
}

TEST(IncludeFloorsTest, NoGameFileIncludesAFloorAboveItsOwn) {
    std::vector<std::string> climbs;
    for (const Include& include : includesUnder(sourceRoot() / "game")) {
        const std::string from = folderUnder(include.file, "game");
        const auto fromFloor = gameFloors().find(from);
        ASSERT_NE(fromFloor, gameFloors().end()) << include.file << " lies in no floor";
        if (include.target.rfind("game/", 0) != 0) {
            if (isProjectFolderAbove(include.target)) {
                climbs.push_back(include.file + ":" + std::to_string(include.line) + ": includes " +
                                 include.target + ", outside the game");
            }
            continue;
        }
        const std::string to = folderUnder(include.target, "game");
        const auto toFloor = gameFloors().find(to);
        if (toFloor == gameFloors().end() || toFloor->second > fromFloor->second) {
            climbs.push_back(include.file + ":" + std::to_string(include.line) + ": " + from +
                             "/ includes " + include.target);
        }
    }
    std::string report;
    for (const std::string& climb : climbs) report += climb + "\n";
    EXPECT_TRUE(climbs.empty()) << climbs.size() << " includes climb:\n" << report;
}

TEST(IncludeFloorsTest, TheEngineIncludesNoGameCode) {
    std::vector<std::string> found;
    for (const Include& include : includesUnder(sourceRoot() / "engine")) {
        if (isProjectFolderAbove(include.target) || include.target.rfind("shared/", 0) == 0) {
            found.push_back(include.file + ":" + std::to_string(include.line) + ": includes " +
                            include.target);
        }
    }
    std::string report;
    for (const std::string& line : found) report += line + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

}  // namespace
