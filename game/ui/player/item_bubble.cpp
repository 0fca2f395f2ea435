/*
 * Shows an item's picture with its translated name above it. The id and the widgets may arrive in
 * either order, as setItemImage stores the one and onEnter builds the other. Both end in showItem,
 * which fills in whatever exists by then.
 */
#include "game/ui/player/item_bubble.h"

#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"

namespace {

// Above the bubble's 96-point base. 28 points are some 17 pixels at the
// farm's opening zoom (0.6) on a 1280 x 720 screen.
constexpr float kNameY = 100.0f;
constexpr float kNameFontSize = 28.0f;
constexpr int kNameOutline = 3;

}  // namespace

ItemBubble* ItemBubble::create() { return eng::createAutoreleased<ItemBubble>(); }

void ItemBubble::onEnter() {
    eng::Node::onEnter();
    // A bubble that is taken out and added again keeps its widgets, so with the image found
    // nothing is built twice.
    if (_itemImage) return;
    eng::Node* layout = eng::ui::LayoutLoader::createNode(kLayoutPath);
    if (!layout) {
        eng::log("ItemBubble: %s cannot be loaded", kLayoutPath);
        return;
    }
    _itemImage = layout->getChildByName<eng::ui::ImageView*>(kImageName);
    if (!_itemImage) eng::log("ItemBubble: %s has no %s", kLayoutPath, kImageName);
    addChild(layout);
    _itemName = eng::Label::createWithTTF("", "UI/GROBOLD.ttf", kNameFontSize);
    _itemName->setName(kItemNameLabel);
    _itemName->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    _itemName->setPosition(0.0f, kNameY);
    _itemName->enableOutline(eng::Color4B(74, 42, 0, 255), kNameOutline);
    Utils::setFontStyle(_itemName);
    addChild(_itemName);
    showItem();
}

void ItemBubble::setItemImage(const std::string& itemId) {
    _itemId = itemId;
    showItem();
}

void ItemBubble::showItem() {
    // Without an id the picture and name stay as they are. An id of "corn" looks up the name under
    // "uiObject.corn.name".
    if (_itemId.empty()) return;
    if (_itemImage) _itemImage->loadTexture(picturePathForId("product/", _itemId));
    if (_itemName) {
        _itemName->setString(
            LanguageManager::getInstance()->getStringForKey("uiObject." + _itemId + ".name"));
    }
}
