#include "game/ui/farm/machine_overhead_menu.h"

#include <algorithm>

void MachineOverheadMenu::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
}

void MachineOverheadMenu::startRebuild(int count, const std::string& prefix,
                                       const std::string& suffix) {
    removeAllChildrenWithCleanup(true);
    _shown = std::min(count, kMaxShown);
    if (_shown <= 0) {
        _layoutFile.clear();
        return;
    }
    const int k = _shown == 1 ? 1 : _shown <= 3 ? 3 : _shown <= 6 ? 6 : 9;
    _layoutFile = prefix + std::to_string(k) + suffix;
}
