/*
 * Fits a loading screen to the display and drives its progress bar. layOut has to run first: it
 * finds the fill and keeps its full size, from which show works out each width. While no fill is
 * known, show does nothing.
 */
#include "game/app/loading_bar.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"

namespace {

// The bar stands this part of the visible height above the bottom.
constexpr float kBarHeightRatio = 0.15f;

}  // namespace

void LoadingBar::layOut(eng::Node* screen, const std::string& sourceFileName) {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();

    auto* frame = screen->getChildByName<eng::ui::Layout*>("screen_size");
    if (!frame) {
        eng::log("%s: screen_size is null", sourceFileName.c_str());
        return;
    }
    frame->setTouchEnabled(false);
    const float frameWidth = frame->getContentSize().width;
    // A visible width of 1600 over a 1920 frame gives 0.83. A frame without width keeps scale 1
    // rather than dividing by zero.
    const float scale = frameWidth > 0 ? _visibleSize.width / frameWidth : 1.0f;
    // Set before the bar is placed, since convertToNodeSpace below depends on it.
    screen->setScale(scale);

    eng::Node* bar = frame->getChildByName("xp_bar");
    if (!bar) {
        eng::log("%s: xp_bar is null", sourceFileName.c_str());
        return;
    }
    const eng::Vec2 barLine =
        frame->convertToNodeSpace(eng::Vec2(0, kBarHeightRatio * _visibleSize.height * scale));
    bar->setPositionY(barLine.y);
    _fill = bar->getChildByName<eng::ui::ImageView*>("xp_progress");
    if (_fill) {
        _fullSize = _fill->getContentSize();
    } else {
        eng::log("%s: xp_progress is null", sourceFileName.c_str());
    }
}

void LoadingBar::show(float part) {
    if (!_fill) return;
    // The cast drops the fraction: a fill 333 wide shows 166 at 0.5.
    _fill->setContentSize(
        eng::Size(static_cast<float>(static_cast<int>(_fullSize.width * part)), _fullSize.height));
}
