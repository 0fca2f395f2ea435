/*
 * Shows an item's name, description and production time in a popup that keeps itself on the
 * screen. The opener first gives it the product, the owner icon and a position above that icon.
 * initFromRootNode then scales the panel, corrects the place through placeByOwner and looks up the
 * text nodes, which loadDataToNode fills. The owner is retained until it is replaced or the popup
 * is destroyed, while the text pointers are dropped on exit.
 */
#include "game/ui/farm/product_detail_menu.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"

namespace {

// A point of the icon's own frame, (0, 0) its bottom left corner, in world
// space; an icon outside any parent is its own world.
eng::Vec2 iconPointInWorld(const eng::Node* icon, const eng::Vec2& offsetFromPosition) {
    // getPosition is in the parent's space, so the parent does the conversion, not the icon. An
    // offset of (0, 0) gives the icon's position itself.
    const eng::Vec2 point = icon->getPosition() + offsetFromPosition;
    const eng::Node* parent = icon->getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}

eng::Size scaledSizeOf(const eng::Node* icon) {
    const eng::Size size = icon->getContentSize();
    return eng::Size(size.width * icon->getScaleX(), size.height * icon->getScaleY());
}

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

}  // namespace

eng::Vec2 iconTopCentreInWorld(const eng::Node* icon) {
    // Half the height reaches the top edge when the icon's position is its centre. At y 200, with
    // height 80 and scale 1.5, the point is 200 + 60 = 260 before conversion.
    return iconPointInWorld(icon, eng::Vec2(0.0f, scaledSizeOf(icon).height * 0.5f));
}

ProductDetailMenu::~ProductDetailMenu() { setOwner(nullptr); }

void ProductDetailMenu::setOwner(eng::Node* icon) {
    // Retaining first keeps the icon alive when the same one is set again.
    if (icon) icon->retain();
    if (_owner) _owner->release();
    _owner = icon;
}

void ProductDetailMenu::initFromRootNode() {
    eng::ui::Layout* panel = takePanelFrame("product_detail");
    if (panel) {
        // The smaller ratio wins so that both sides fit: ratios of 0.75 and 0.9 give a scale of
        // 0.75. This must come before placeByOwner, which measures the popup with its scale.
        setScale(
            std::min(_visibleSize.width / _winSize.width, _visibleSize.height / _winSize.height));
    }
    placeByOwner();
    _nameText = findNamedChild<eng::ui::Text>(panel, "product_name", "product_name is null");
    _descriptionText =
        findNamedChild<eng::ui::Text>(panel, "product_text_box", "product_text_box is null");
    _timeText = findNamedChild<eng::ui::Text>(panel, "product_time", "product_time is null");
    makeLabel(_nameText);
    makeLabel(_descriptionText);
    makeLabel(_timeText);
}

void ProductDetailMenu::placeByOwner() {
    if (!_owner) return;
    const eng::Vec2 above = getPosition();
    const float top = _visibleOrigin.y + _visibleSize.height;
    // The popup's anchor is still at its bottom here, so y plus the scaled height is its top edge.
    // With the screen top at 640, y 500 and a height of 200 at scale 0.75, the edge is 650 and the
    // popup moves beside the icon. Merely touching the top moves it too.
    if (above.y + getContentSize().height * getScaleY() < top) return;
    const float middle = _visibleOrigin.x + _visibleSize.width * 0.5f;
    const float halfWidth = scaledSizeOf(_owner).width * 0.5f;
    // Left of the middle, the popup's left edge meets the icon's right edge; right of it, the
    // sides swap. Exactly at the middle neither branch runs and the popup stays above.
    if (above.x < middle) {
        setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        setPosition(iconPointInWorld(_owner, eng::Vec2(halfWidth, 0.0f)));
    } else if (above.x > middle) {
        setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        setPosition(iconPointInWorld(_owner, eng::Vec2(-halfWidth, 0.0f)));
    }
}

void ProductDetailMenu::loadDataToNode() {
    const std::string& id = getProductID();
    if (id.empty()) return;
    const std::string time = Utils::getTimeStringFromSecond(static_cast<unsigned long long>(
        std::max(0, StaticDataManager::getInstance()->getItemProduceDuration(id))));
    if (_nameText) _nameText->setString(text("uiObject." + id + ".name"));
    if (_descriptionText) _descriptionText->setString(descriptionOf(id, time));
    if (_timeText) _timeText->setString(time);
}

std::string ProductDetailMenu::descriptionOf(const std::string& itemId, const std::string& time) {
    std::string own = text("uiObject." + itemId + ".description");
    if (!own.empty()) return own;
    // Matches "crop" anywhere in the id, and is tried before the family text.
    if (itemId.find("crop") != std::string::npos) {
        return text("uiObject.crop.description") + " " + time;
    }
    // The size test keeps the unsigned subtraction from wrapping; an id of three characters or
    // fewer gives an empty family.
    const std::string family = itemId.substr(0, itemId.size() >= 3 ? itemId.size() - 3 : 0);
    return text("uiObject." + family + ".description") + " " + time;
}

void ProductDetailMenu::onExit() {
    _nameText = nullptr;
    _descriptionText = nullptr;
    _timeText = nullptr;
    ItemInfoPopup::onExit();
}
