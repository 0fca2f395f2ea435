#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

// Shared visual feedback: flying reward icons and effects.
//
// Only the operations the achievements, the item drops, the truck orders, the
// visitor requests and the roadside sales use are here so far, and they show
// nothing yet: the icons fly to HUD counters and menus that come with the
// HUD.
class UIAction {
public:
    // A flying experience icon with the text, from start (screen space) to
    // the HUD's experience counter after the delay; extra runs on landing.
    static void getExp(const std::string& text, float scale, float delay, const eng::Vec2& start,
                       eng::FiniteTimeAction* extra = nullptr);
    // The same toward the HUD's coin counter.
    static void getCoin(const std::string& text, float scale, float delay, const eng::Vec2& start,
                        eng::FiniteTimeAction* extra = nullptr);
    // The same toward the HUD's diamond counter.
    static void getPremiumCoin(const std::string& text, float scale, float delay,
                               const eng::Vec2& start, eng::FiniteTimeAction* extra = nullptr);
    // A flying item icon labelled with the text, from start (world space) to
    // the storage fill bar after the delay; extra runs on landing. Its
    // landing takes one entry off the storage's flying-icon list; with
    // nothing to show yet it lands at once.
    static void getItem(const std::string& itemId, const std::string& text, float scale,
                        float delay, const eng::Vec2& start,
                        eng::FiniteTimeAction* extra = nullptr);
    // An item icon labelled "-" + quantity that drops onto the node after the
    // delay: goods leaving the storage for a job, an order or a request.
    static void dropItem(const std::string& itemId, int quantity, float scale, float delay,
                         eng::Node* node, eng::FiniteTimeAction* extra = nullptr);
    // One floating text at the position on the node (null: the running
    // scene); dropped while the node already shows one.
    static void popupMessage(const std::string& text, const eng::Vec2& position,
                             eng::Node* node = nullptr);
    // Opens the storage fill bar of the store (ItemData::StorageType) unless
    // that store's bar already shows.
    static void callGoToStorageMenu(int storageType);
    // The diamond sparkle and light flash at the position on the node; a null
    // node means the running scene.
    static void getItemLightingEffect(eng::Node* node, const eng::Vec2& position);
};
