/*
 * Turns an icon's index into an offset, centring each row by itself so a short last row stays in
 * the middle.
 */
#include "game/ui/farm/menu_icon_grid.h"

#include <algorithm>

namespace {

constexpr int kPerRow = 3;
constexpr float kSpacing = 64.0f;

}  // namespace

eng::Vec2 menuIconGridPosition(int index, int count) {
    const int rows = (count + kPerRow - 1) / kPerRow;
    const int row = index / kPerRow;
    // Index 4 of 5 is second in a row of 2, giving x = 32 and y = -32.
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    const float x = (static_cast<float>(index % kPerRow) - (inRow - 1) * 0.5f) * kSpacing;
    const float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * kSpacing;
    return eng::Vec2(x, y);
}
