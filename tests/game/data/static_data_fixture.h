#pragma once

#include <string>

class StaticDataManager;

namespace farmtest {

// The text of a file under tests/game/data/fixtures/.
std::string readDataFixture(const std::string& name);

// Fills the manager from the small hand-made static data: every kind of
// record, three levels, one achievement, one ticket price and one
// instant-finish price.
void loadStaticDataFixture(StaticDataManager* manager);

}  // namespace farmtest
