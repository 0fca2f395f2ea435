/*
 * Fits an item popup to a named panel of its layout. The screen measures are stored before the
 * panel is looked up, so they are set even when the result is null; the content size then stays as
 * it was.
 */
#include "game/ui/farm/item_info_popup.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "game/data/static/game_globals.h"

eng::ui::Layout* ItemInfoPopup::takePanelFrame(const char* panelName) {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    auto* panel = getChildByName<eng::ui::Layout*>(panelName);
    if (!panel) {
        eng::log("%s: %s is null", getSourceFileName().c_str(), panelName);
        return nullptr;
    }
    panel->setTouchEnabled(false);
    setContentSize(panel->getContentSize());
    if (!_debug) panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    return panel;
}
