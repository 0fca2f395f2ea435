/*
 * Fills a bubble over a machine when its node enters the scene and empties it again when the node
 * leaves. Entering calls the subclass's initFromRootNode, which draws on the helpers here.
 * startRebuild has to come before clonePanel, because it picks the layout file that clonePanel
 * loads. _panel merely points at a child, so it is cleared wherever the children are removed.
 */
#include "game/ui/farm/machine_overhead_menu.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "game/ui/base/named_child.h"

void MachineOverheadMenu::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
}

// The counts and the layout name outlive the exit; they change only at the next startRebuild.
void MachineOverheadMenu::onExit() {
    _panel = nullptr;
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void MachineOverheadMenu::startRebuild(int count, const std::string& prefix,
                                       const std::string& suffix) {
    removeAllChildrenWithCleanup(true);
    _panel = nullptr;
    _shown = std::min(count, kMaxShown);
    if (_shown <= 0) {
        _shown = 0;
        _slots = 0;
        _layoutFile.clear();
        return;
    }
    // Rounds up to the next layout size: 5 entries take the 6-place file and leave one place over,
    // while 12 were already cut to 9.
    _slots = _shown == 1 ? 1 : _shown <= 3 ? 3 : _shown <= 6 ? 6 : 9;
    _layoutFile = prefix + std::to_string(_slots) + suffix;
}

eng::ui::Widget* MachineOverheadMenu::clonePanel(const char* panelName,
                                                 const char* backgroundName) {
    if (_layoutFile.empty()) return nullptr;
    eng::Node* layout = eng::ui::LayoutLoader::createNode(_layoutFile);
    if (!layout) {
        eng::log("%s does not load", _layoutFile.c_str());
        return nullptr;
    }
    auto* model = findNamedChild<eng::ui::Widget>(layout, panelName, "panel is null");
    // A missing panel or a copy that is no widget gives null here, before the bubble has gained a
    // child or a size.
    _panel = model ? dynamic_cast<eng::ui::Widget*>(eng::ui::cloneNode(model)) : nullptr;
    if (!_panel) return nullptr;
    _panel->setTouchEnabled(false);
    if (auto* panel = dynamic_cast<eng::ui::Layout*>(_panel))
        panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    if (eng::Node* background = _panel->getChildByName(backgroundName)) {
        // Each pulse ends at scale 1.0, where the next one starts, so the loop shows no jump.
        background->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.5f, 1.3f), eng::ScaleTo::create(0.5f, 1.0f)})));
    }
    setContentSize(_panel->getContentSize());
    addChild(_panel);
    return _panel;
}

void MachineOverheadMenu::bounceForever(eng::Node* icon) {
    icon->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, 1.1f)),
                               eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, 1.0f)),
                               eng::DelayTime::create(2.0f)})));
}
