/*
 * Builds one language entry from a template and handles the tap on it. init copies the template's
 * children, looks up the mark, flag button and name among the copies, and hooks the tap handler to
 * the flag. The flag's picture, the name's text and the owning menu are set from outside after
 * creation.
 */
#include "game/ui/player/language_item.h"

#include <cmath>

#include "engine/platform/device_info.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/player/language_menu.h"

namespace {

// Every name but English's is shown in its own script or spelling, which
// the layouts' font may lack.
constexpr const char kNameFont[] = "Noto";

}  // namespace

std::string LanguageItem::flagPicture(int languageType) {
    return std::string(kFlagFolder) + LanguageManager::getLanguageTypeCode(languageType) +
           "_icon.png";
}

LanguageItem* LanguageItem::create(const eng::ui::Widget* itemTemplate, int languageType) {
    return eng::createAutoreleased<LanguageItem>(itemTemplate, languageType);
}

bool LanguageItem::init(const eng::ui::Widget* itemTemplate, int languageType) {
    if (!itemTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(itemTemplate->getContentSize());
    setAnchorPoint(itemTemplate->getAnchorPoint());
    // The lookups below search this item's own children, so the copy has to come first.
    copyClonedChildren(itemTemplate);
    // The flag takes the taps; the item only keeps them from the list.
    setTouchEnabled(false);
    setSwallowTouches(true);
    _languageType = languageType;

    _onSelectedIcon =
        findNamedChild<eng::ui::ImageView>(this, "on_selected_icon", "onSelectedIcon is null");
    if (_onSelectedIcon) {
        _onSelectedIcon->setTouchEnabled(false);
        // Decided once, while building: a later change of language does not move the mark on an
        // existing item.
        _onSelectedIcon->setVisible(languageType ==
                                    LanguageManager::getInstance()->getCurLanguageType());
    }
    _itemIcon = findNamedChild<eng::ui::Button>(this, "language_icon", "itemIcon is null");
    addMenuPressFeedback(_itemIcon);
    _itemText =
        findNamedChild<eng::ui::Text>(_itemIcon, "language_text", "itemLeftQtyText is null");
    if (_itemText) {
        _itemText->setTouchEnabled(false);
        if (languageType != eng::DeviceInfo::LANGUAGE_ENGLISH) {
            // The size is read before the font changes and put back without its fraction, so 27.5
            // becomes 27.
            const float size = _itemText->getFontSize();
            _itemText->setFontName(kNameFont);
            _itemText->setFontSize(std::trunc(size));
        }
    }
    addTouchEvent();
    return true;
}

void LanguageItem::addTouchEvent() {
    if (!_itemIcon) return;
    _itemIcon->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
}

void LanguageItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The language changes before the refresh, so texts fetched during it are in the new one.
    // Closing comes last because the menu holds this item and may let go of it.
    LanguageManager::getInstance()->changeLanguage(_languageType);
    Utils::updateMainUI();
    if (_ownerMenu) _ownerMenu->onDestory();
}
