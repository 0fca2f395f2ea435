/*
 * Fills a popup with the languages the LanguageManager offers, as rows copied from one template
 * holding items made from another. initFromRootNode finds the title, list and close button;
 * loadDataToNode relies on those pointers and skips what was not found. buildRow turns a stretch
 * of the language list into one row, and each item gets a pointer back to this menu, through which
 * a tap on a flag closes it.
 */
#include "game/ui/player/language_menu.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/language_item.h"

void LanguageMenu::tryOpen() { tryOpenPopup<LanguageMenu, LanguageMenuReader>(); }

void LanguageMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popupBg is null");
    eng::Node* page = findNamedChild<eng::Node>(background, "setting_page", "settingPage is null");
    // An editing aid of the layout; the list takes its place.
    if (page) page->removeChildByName("ScrollView");
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    if (_titleText) _titleText->ignoreContentAdaptWithSize(true);
    makeLabel(_titleText);
    _languageList =
        findNamedChild<eng::ui::ListView>(page, "language_listview", "languageList is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);
}

void LanguageMenu::loadDataToNode() {
    if (_titleText) {
        _titleText->setString(
            LanguageManager::getInstance()->getStringForKey("ui.settingMenu.language.title"));
    }
    const std::vector<int> languages = LanguageManager::getInstance()->getAvaliableLanguageList();
    if (languages.empty()) eng::log("null list");

    eng::ui::Widget* rowTemplate = loadTemplateWidget(menuLayoutPath(kRowFile), "language_item");
    if (!rowTemplate) eng::log("language_item is null");
    eng::ui::Widget* itemTemplate =
        loadTemplateWidget(LanguageItem::kTemplateFile, LanguageItem::kTemplateName);
    if (!itemTemplate) eng::log("item_panel is null");
    // Cleared before the templates are checked, so getRows gives no rows of an earlier load when
    // one is missing.
    _rows.clear();
    if (!rowTemplate || !itemTemplate) return;

    std::vector<eng::ui::Widget*> rows;
    // Five languages start rows at 0, 2 and 4, so the last row holds one item; an empty list makes
    // no rows.
    for (size_t first = 0; first < languages.size(); first += kItemsPerRow) {
        eng::ui::Widget* row = buildRow(rowTemplate, itemTemplate, first);
        // _rows is filled even when the layout lacks the list, so getRows works without it.
        _rows.pushBack(row);
        rows.push_back(row);
    }
    if (!_languageList) return;
    Utils::replaceItemList(_languageList, rows);
    _languageList->setPropagateTouchEvents(false);
    _languageList->setGravity(eng::ui::ListView::Gravity::CENTER_VERTICAL);
    // The height is that of the rows alone, with no margins between them counted: three rows of
    // 120 make 360. The width stays the layout's.
    _languageList->setContentSize(
        eng::Size(_languageList->getContentSize().width,
                  rowTemplate->getContentSize().height * static_cast<float>(rows.size())));
    _languageList->setBounceEnabled(false);
}

eng::ui::Widget* LanguageMenu::buildRow(const eng::ui::Widget* rowTemplate,
                                        const eng::ui::Widget* itemTemplate, size_t first) {
    const std::vector<int>& languages = LanguageManager::getInstance()->getAvaliableLanguageList();
    eng::ui::Widget* row = rowTemplate->clone();
    for (int slot = 1; slot <= kItemsPerRow; ++slot) {
        const std::string placeholderName = "item_" + std::to_string(slot);
        eng::Node* placeholder = row->getChildByName(placeholderName);
        // Slots are counted from 1, languages from 0: in the row with first 4, slot 2 means index
        // 5, which a list of five does not have.
        const size_t index = first + static_cast<size_t>(slot - 1);
        if (index < languages.size() && placeholder) {
            const int type = languages[index];
            LanguageItem* item = LanguageItem::create(itemTemplate, type);
            if (item) {
                if (eng::ui::Button* flag = item->getItemIcon()) {
                    flag->loadTextureNormal(LanguageItem::flagPicture(type));
                }
                if (eng::ui::Text* name = item->getItemText()) {
                    name->setString(LanguageManager::getLanguageTypeName(type));
                }
                // Without this pointer a tap would switch the language and leave the menu open.
                item->setOwnerMenuPtr(this);
                item->setPosition(placeholder->getPosition());
                item->setAnchorPoint(placeholder->getAnchorPoint());
                item->setName("language_" + LanguageManager::getLanguageTypeCode(type));
                row->addChild(item);
            }
        }
        // The item has taken its position and anchor from the placeholder by now; removing it
        // earlier would lose them.
        if (placeholder) placeholder->removeFromParent();
    }
    return row;
}

void LanguageMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
}

void LanguageMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // pressFeedback is given each touch event of the button, and its result decides which one
    // closes the menu.
    if (pressFeedback(sender, type)) close();
}
