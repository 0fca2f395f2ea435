#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/data/seams/seam.h"

namespace eng {
class Node;
}

// The effects the data managers show when goods, money and rewards move: the
// icons that drop onto a node or fly to the HUD and the storage bar, the
// storage bar itself, sparkles and floating texts. They are the services
// floor's (UIAction) and the trade menus'; app/ fills them at start-up.
// Unfilled, nothing shows and the data change itself still happens.
struct UiFeedback {
    // Goods leaving storage: an icon labelled "-" + quantity drops onto the node.
    SeamCall<void(const std::string& itemId, int quantity, float scale, float delay,
                  eng::Node* onto)>
        dropItem{"UiFeedback::dropItem"};
    // Icons flying from a world position to the storage bar, the HUD's
    // experience, coins and diamonds.
    SeamCall<void(const std::string& itemId, const std::string& text, float scale, float delay,
                  const eng::Vec2& start)>
        getItem{"UiFeedback::getItem"};
    SeamCall<void(const std::string& text, float scale, float delay, const eng::Vec2& start)>
        getExp{"UiFeedback::getExp"};
    SeamCall<void(const std::string& text, float scale, float delay, const eng::Vec2& start)>
        getCoin{"UiFeedback::getCoin"};
    SeamCall<void(const std::string& text, float scale, float delay, const eng::Vec2& start)>
        getPremiumCoin{"UiFeedback::getPremiumCoin"};
    // The storage fill bar of the store (ItemData::StorageType).
    SeamCall<void(int storageType)> callGoToStorageMenu{"UiFeedback::callGoToStorageMenu"};
    // Sparkles and a flash at the position on the node (null: the running scene).
    SeamCall<void(eng::Node* node, const eng::Vec2& position)> getItemLightingEffect{
        "UiFeedback::getItemLightingEffect"};
    // The language's text of the key, floating up at the position.
    SeamCall<void(const std::string& textKey, const eng::Vec2& position)> popupTextOfKey{
        "UiFeedback::popupTextOfKey"};
    // When the roadside-shop menu is open, the bought item flies from its
    // slot to the storage bar; the stock itself is not touched.
    SeamCall<void(int position, const std::string& itemId, int quantity)> showRoadsideShopPurchase{
        "UiFeedback::showRoadsideShopPurchase"};
};

inline UiFeedback& uiFeedback() {
    static UiFeedback feedback;
    return feedback;
}
