#pragma once

#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {
class Node;
}  // namespace eng
namespace eng::ui {
class ImageView;
}  // namespace eng::ui

// The progress bar every loading screen lays out the same way: the screen
// scaled to the visible width, its "xp_bar" a fixed part of the visible
// height above the bottom, and "xp_progress" filled from the left.
class LoadingBar {
public:
    // Measures the screen, scales the node and places its bar; logs what
    // the layout lacks (named by sourceFileName) and leaves the rest.
    void layOut(eng::Node* screen, const std::string& sourceFileName);
    // Shows that part (0 to 1) of the fill, in whole points.
    void show(float part);
    // Lets go of the fill, when the screen leaves the stage.
    void forget() { _fill = nullptr; }

    eng::ui::ImageView* getFill() const { return _fill; }
    const eng::Size& getFullSize() const { return _fullSize; }
    const eng::Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    const eng::Size& getWinSize() const { return _winSize; }
    const eng::Size& getVisibleSize() const { return _visibleSize; }

private:
    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;
    eng::ui::ImageView* _fill = nullptr;
    eng::Size _fullSize;
};
