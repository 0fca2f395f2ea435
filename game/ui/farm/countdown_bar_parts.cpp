/*
 * Binds the parts of a countdown bar by name and draws a job's countdown into them. find() runs
 * first, since it collects the widgets and measures the full bar; show() can then be called for
 * each new countdown value. Parts that were not found stay null, and show() skips them one by one,
 * so an incomplete layout still draws what it has.
 */
#include "game/ui/farm/countdown_bar_parts.h"

#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

void CountdownBarParts::find(eng::Node* root) {
    panel = findNamedChild<eng::ui::Widget>(root, "progress_panel", "progress_panel is null");
    if (panel) {
        panel->setTouchEnabled(false);
        if (auto* layout = dynamic_cast<eng::ui::Layout*>(panel); layout && !_debug)
            layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    }
    eng::Node* xpBar = findNamedChild<eng::Node>(panel, "xp_bar", "xp_bar is null");
    bar = findNamedChild<eng::Node>(xpBar, "xp_progress", "xp_progress is null");
    if (bar) {
        // With the anchor at the middle of the left edge, a narrower bar keeps its left end in
        // place and shrinks from the right.
        bar->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        // Measured once here because show() overwrites the content size; scaling the current width
        // instead would shrink the bar further on each call.
        barFullSize = bar->getContentSize();
    }
    nameText = findNamedChild<eng::ui::Text>(xpBar, "name_text", "name_text is null");
    timeText = findNamedChild<eng::ui::Text>(xpBar, "time_text", "time_text is null");
    if (nameText) Utils::setFontStyle(nameText);
    if (timeText) Utils::setFontStyle(timeText);
    speedUpRoot = findNamedChild<eng::Node>(xpBar, "speed_up_button", "speed_up_button is null");
    speedUpPanel =
        findNamedChild<eng::ui::Widget>(speedUpRoot, "speedup_panel", "speedup_panel is null");
    speedUpButton =
        findNamedChild<eng::ui::Widget>(speedUpPanel, "button_speedup", "button_speedup is null");
    eng::Node* priceRoot =
        findNamedChild<eng::Node>(speedUpPanel, "diamond_bg", "diamond_bg is null");
    priceText = findNamedChild<eng::ui::Text>(priceRoot, "diamond", "diamond is null");
    addMenuPressFeedback(speedUpButton);
}

void CountdownBarParts::show(const player_actions::JobCountdown& countdown) {
    // Hiding is one-way: a later countdown that is not over does not bring the button back.
    if (countdown.over && speedUpRoot) speedUpRoot->setVisible(false);
    if (timeText)
        timeText->setString(Utils::getTimeStringFromSecond(
            static_cast<unsigned long long>(countdown.remainingSeconds)));
    // A full width of 200 at progress 0.333 gives 66.6, cut to 66.
    if (bar) {
        // Whole points, so the bar's end does not shimmer between frames.
        bar->setContentSize(
            eng::Size(static_cast<float>(static_cast<int>(barFullSize.width * countdown.progress)),
                      barFullSize.height));
    }
    if (priceText) priceText->setString(std::to_string(countdown.price));
}
