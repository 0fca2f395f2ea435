#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

// Shared visual feedback: flying reward icons and effects.
//
// Only the operations the achievements use are here so far, and they show
// nothing yet: the icons fly to HUD counters that come with the HUD.
class UIAction {
public:
    // A flying experience icon with the text, from start (screen space) to
    // the HUD's experience counter after the delay; extra runs on landing.
    static void getExp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                       eng::FiniteTimeAction* extra = nullptr);
    // The same toward the HUD's diamond counter.
    static void getPremiumCoin(const std::string& text, float scale, float delay,
                               const eng::Vec2& start, eng::FiniteTimeAction* extra = nullptr);
    // The diamond sparkle and light flash at the position on the node; a null
    // node means the running scene.
    static void getItemLightingEffect(eng::Node* node, const eng::Vec2& position);
};
