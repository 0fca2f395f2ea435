// The offline demo files "staticData.txt" and "userData.txt", made from the
// same data set the server sends.
#pragma once

#include <string>

namespace farmsrv {

class DataSet;

// The demo looks up level records up to the level it forces (100), so the
// level table is padded to that many records.
constexpr int kDemoLevelRecords = 100;

std::string demoStaticDataText(const DataSet& data);
// A whole user-data answer for a demo player with the starting farm's record.
std::string demoUserDataText(const DataSet& data);

// Writes both files into `dir`; false with a reason when a file cannot be written.
bool exportDemoFiles(const DataSet& data, const std::string& dir, std::string* error);

}  // namespace farmsrv
