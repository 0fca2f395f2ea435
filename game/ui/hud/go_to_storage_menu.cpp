/*
 * Shows how full the barn or the silo is, reading capacity and count from StorageDataManager. The
 * lookup walks down the layout tree once and keeps the fill bar's full size and the icon's world
 * position; loading then picks icon, numbers and bar width by _type. The type should therefore be
 * set before the bar enters the scene, or loadDataToNode called again afterwards.
 */
#include "game/ui/hud/go_to_storage_menu.h"

#include <algorithm>

#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/ui/base/named_child.h"

GoToStorageMenu* GoToStorageMenu::create() { return eng::createAutoreleased<GoToStorageMenu>(); }

void GoToStorageMenu::initFromRootNode() {
    _frame = findNamedChild<eng::ui::Layout>(this, "size", "frame is null");
    if (_frame && !_debug)
        _frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
    eng::Node* wood = findNamedChild<eng::Node>(_frame, "title_wood", "titleWood is null");
    eng::Node* bar = findNamedChild<eng::Node>(wood, "storage_bar", "storageBar is null");
    _fillBar = findNamedChild<eng::ui::Layout>(bar, "bar", "fillBar is null");
    // Measured before the first fill, because setFill overwrites the content size and later fills
    // need the full width.
    if (_fillBar) _fillBarFullSize = _fillBar->getContentSize();
    _fillText = findNamedChild<eng::ui::Text>(bar, "storage_text", "storageText is null");
    eng::Node* iconBg = findNamedChild<eng::Node>(wood, "storage_icon_bg", "storageIconBg is null");
    _storageIcon =
        findNamedChild<eng::ui::ImageView>(iconBg, "storage_icon", "storageIcon is null");
    if (_storageIcon) {
        // The icon's position is relative to iconBg, so iconBg converts it.
        _storageIconPosition = iconBg->convertToWorldSpace(_storageIcon->getPosition());
    }
}

void GoToStorageMenu::loadDataToNode() {
    StorageDataManager* storage = StorageDataManager::getInstance();
    // A type other than BARN counts as the silo, for capacity, count and picture alike.
    const bool barn = _type == ItemData::BARN;
    const int capacity = barn ? storage->getBarnInfoCapacity() : storage->getSiloInfoCapacity();
    const int count = storage->getNumOfItem(barn ? ItemData::BARN : ItemData::SILO);
    if (_storageIcon) {
        _storageIcon->loadTexture(barn ? kBarnIcon : kSiloIcon);
        // Sized to the store's own picture.
        _storageIcon->ignoreContentAdaptWithSize(true);
    }
    // The text is not clamped: 130 items in a store of 120 read "130/120" while the bar stops at
    // its full width.
    if (_fillText) _fillText->setString(std::to_string(count) + "/" + std::to_string(capacity));
    // A store of no capacity shows an empty bar, a full store no longer one.
    const float filled =
        capacity > 0 ? std::min(1.0f, static_cast<float>(count) / static_cast<float>(capacity))
                     : 0.0f;
    // With 30 items of 120 the fraction is 0.25, so a bar 200 wide is drawn 50 wide.
    setFill(_fillBar, _fillBarFullSize, filled);
}

size_t GoToStorageMenu::iconsInFlight() const {
    // Not narrowed by _type: the bar stays until the whole collecting list is empty.
    return StorageDataManager::getInstance()->getItemsCollecting().size();
}

void GoToStorageMenu::forgetChildren() {
    _frame = nullptr;
    _storageIcon = nullptr;
    _fillBar = nullptr;
    _fillText = nullptr;
}
