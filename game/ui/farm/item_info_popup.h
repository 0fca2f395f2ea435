#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Layout;
}  // namespace eng::ui

// The base of the read-only item popups (an item's details, a product's
// recipe): they show beside an item icon while a finger holds or drags it,
// so they lay no black screen over the menu and take no touches at all;
// every touch goes on to the menu and the icon under them.
class ItemInfoPopup : public LayoutPopup {
public:
    // Neither the base's catch-all listener nor buttons: nothing to touch.
    void addTouchEvent() override {}

    const std::string& getProductID() const { return _productId; }
    void setProductID(const std::string& itemId) { _productId = itemId; }

protected:
    explicit ItemInfoPopup(const char* className) : LayoutPopup(className) {}

    // Reads the screen's sizes and makes the popup the size of the named
    // panel, the panel taking no touches and showing its editing colour only
    // in the debug mode. Null, logged, when the layout lacks the panel.
    eng::ui::Layout* takePanelFrame(const char* panelName);

private:
    std::string _productId;
};
