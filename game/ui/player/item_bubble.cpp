#include "game/ui/player/item_bubble.h"

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "game/services/resource_ids.h"

ItemBubble* ItemBubble::create() { return eng::createAutoreleased<ItemBubble>(); }

void ItemBubble::onEnter() {
    eng::Node::onEnter();
    if (_itemImage) return;
    eng::Node* layout = eng::ui::LayoutLoader::createNode(kLayoutPath);
    if (!layout) {
        eng::log("ItemBubble: %s cannot be loaded", kLayoutPath);
        return;
    }
    _itemImage = layout->getChildByName<eng::ui::ImageView*>(kImageName);
    if (!_itemImage) eng::log("ItemBubble: %s has no %s", kLayoutPath, kImageName);
    addChild(layout);
    showItem();
}

void ItemBubble::setItemImage(const std::string& itemId) {
    _itemId = itemId;
    showItem();
}

void ItemBubble::showItem() {
    if (_itemImage && !_itemId.empty()) {
        _itemImage->loadTexture(picturePathForId("product/", _itemId));
    }
}
