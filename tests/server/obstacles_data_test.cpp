// The farm's obstacle list and map are checked at load: a model that is no
// obstacle, a footprint on a blocked tile or over another, or a node name
// listed twice stops the server.
#include "server/src/data_set.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace servertest {
namespace {

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Loads the shipped data set with one file replaced; false when it is refused.
bool loadWith(const std::string& file, const std::string& content,
              std::vector<std::string>& errors) {
    farmtest::TempDir dir;
    for (const auto& shipped : std::filesystem::directory_iterator(FARM_SERVER_DATA)) {
        std::filesystem::copy(shipped.path(), dir.path() + shipped.path().filename().string());
    }
    std::ofstream(dir.path() + file, std::ios::trunc) << content;
    farmsrv::DataSet data;
    errors.clear();
    return data.load(dir.path(), errors);
}

TEST(ServerObstacleData, TheListIsCheckedAndNamesEachObstacle) {
    farmsrv::DataSet shipped;
    std::vector<std::string> errors;
    ASSERT_TRUE(shipped.load(FARM_SERVER_DATA, errors)) << errors.front();
    ASSERT_NE(shipped.obstacle("obstacle-01-a.12,40"), nullptr);
    EXPECT_EQ(*shipped.obstacle("obstacle-01-a.12,40"), "obstacle-01-a");
    EXPECT_EQ(shipped.obstacle("obstacle-01-a.700,700"), nullptr);

    struct Case {
        const char* what;
        const char* list;
        const char* error;
    } cases[] = {
        {"not an obstacle", R"([{"model": "decoration-001", "x": 5, "y": 5}])",
         "needs an obstacle model"},
        {"on the barn's tile", R"([{"model": "obstacle-01-a", "x": 31, "y": 61}])",
         "starting farm"},
        {"listed twice",
         R"([{"model": "obstacle-01-a", "x": 5, "y": 5}, {"model": "obstacle-01-a", "x": 5, "y": 5}])",
         "listed twice"},
        {"not a list", R"({"model": "obstacle-01-a"})", "must be an array"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(loadWith("obstacles.json", c.list, errors)) << c.what;
        EXPECT_TRUE(anyContains(errors, c.error)) << c.what;
    }
}

// The farms and obstacles must stand on free tiles of the map without
// overlapping, footprint against footprint, and every model needs its grid.
TEST(ServerObstacleData, FootprintsAreCheckedAgainstTheFarmMap) {
    std::ifstream shipped(std::string(FARM_SERVER_DATA) + "/farm-map.json");
    std::stringstream read;
    read << shipped.rdbuf();
    const std::string map = read.str();
    ASSERT_FALSE(map.empty());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = map;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        const char* file;
        std::string content;
        const char* error;
    } cases[] = {
        {"an obstacle off the grass", "obstacles.json",
         R"([{"model": "obstacle-01-a", "x": 2, "y": 2}])",
         "obstacle-01-a.2,2 stands on a blocked tile"},
        {"an obstacle on the home", "obstacles.json",
         R"([{"model": "obstacle-01-a", "x": 28, "y": 65}])", "obstacle-01-a.28,65 overlaps home"},
        // The pond's anchor is free; two of its other tiles are the barn's.
        {"a pond reaching over the barn", "obstacles.json",
         R"([{"model": "obstacle-02-c", "x": 32, "y": 61}])",
         "the starting farm: storage-a at 31,61 overlaps obstacle-02-c.32,61"},
        {"a model without a grid", "farm-map.json",
         replaced("  \"ranchbuilding-02\": [4, 4],\n", ""), "ranchbuilding-02 has no grid"},
        {"a bigger silo", "farm-map.json",
         replaced("\"storage-b\": [1, 1]", "\"storage-b\": [3, 3]"),
         "the starting farm: storage-b at 32,63 overlaps the starting farm: storage-a"},
        {"a row of the wrong width", "farm-map.json", replaced("  \"000000000000", "  \"0000"),
         "a row of \"free_tiles\" must be 48 characters"},
    };
    std::vector<std::string> errors;
    for (const Case& c : cases) {
        EXPECT_FALSE(loadWith(c.file, c.content, errors)) << c.what;
        EXPECT_TRUE(anyContains(errors, c.error))
            << c.what << ": " << (errors.empty() ? "" : errors.front());
    }
}

}  // namespace
}  // namespace servertest
