// The farm's obstacle list is checked at load: a model that is no obstacle,
// a tile of the starting farm, or a node name listed twice stops the server.
#include "server/src/data_set.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        farmtest::TempDir dir;
        for (const auto& file : std::filesystem::directory_iterator(FARM_SERVER_DATA)) {
            std::filesystem::copy(file.path(), dir.path() + file.path().filename().string());
        }
        std::ofstream(dir.path() + "obstacles.json", std::ios::trunc) << c.list;
        farmsrv::DataSet data;
        errors.clear();
        EXPECT_FALSE(data.load(dir.path(), errors)) << c.what;
        EXPECT_TRUE(anyContains(errors, c.error)) << c.what;
    }
}

}  // namespace
}  // namespace servertest
