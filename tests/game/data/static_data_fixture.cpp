/*
 * Reads fixture files under a source root taken from FARM_SOURCE_DIR or a built-in default, and
 * feeds one of them to the static data manager.
 */
#include "tests/game/data/static_data_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/data/static/static_data_manager.h"

namespace farmtest {

std::string readDataFixture(const std::string& name) {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) +
                       "/tests/game/data/fixtures/" + name);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string.
    text << file.rdbuf();
    return text.str();
}

void loadStaticDataFixture(StaticDataManager* manager) {
    manager->setData(readDataFixture("static_data.json"));
}

}  // namespace farmtest
