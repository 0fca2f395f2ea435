#pragma once

#include <string>
#include <vector>

namespace farmtest {

// A menu's layout table: loads "UI/<set>/<file>" of each set from the
// resource search paths and fails the running test once for each child path
// the tree lacks, naming set, file and path, or once for a file that does
// not load. A path is "panel/child/...": each name a child of the node
// before it, as the menu's code looks them up, so a child moved into another
// panel fails the table as it would fail the menu. The root's class needs no reader: without one
// the loader builds the entry's kind and keeps every child of the file. Link
// farm_menu_test_support. The set "" names the one file "UI/<file>" that both
// sets share (a row template).
void expectLayoutChildren(const std::string& file, const std::vector<std::string>& paths,
                          const std::vector<std::string>& sets = {"pad", "phone"});

}  // namespace farmtest
