#pragma once

#include "engine/core/size.h"

namespace eng {
class Node;
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace eng

namespace player_actions {
struct JobCountdown;
}

// The countdown both progress bars draw, from one layout shape:
// "progress_panel" > "xp_bar" > the bar "xp_progress", "name_text",
// "time_text" and "speed_up_button" > "speedup_panel" > "button_speedup"
// with its price "diamond_bg" > "diamond".
struct CountdownBarParts {
    eng::ui::Widget* panel = nullptr;
    eng::Node* speedUpRoot = nullptr;
    eng::ui::Widget* speedUpPanel = nullptr;
    eng::ui::Widget* speedUpButton = nullptr;
    eng::Node* bar = nullptr;
    eng::Size barFullSize;
    eng::ui::Text* nameText = nullptr;
    eng::ui::Text* timeText = nullptr;
    eng::ui::Text* priceText = nullptr;

    // Finds the parts under the bar's root (each missing one logged), lets
    // touches through the panel, gives the texts the game's font and the
    // speed-up button its press feedback.
    void find(eng::Node* root);
    // The time left, the bar's fill and the price; the speed-up button goes
    // once the time is over.
    void show(const player_actions::JobCountdown& countdown);
    // Forgets the parts (the bar leaving the scene removes them).
    void clear() { *this = CountdownBarParts(); }
};
