/*
 * Fills the advanced settings popup with its texts and ties its on/off buttons to the switches
 * kept by AdvSettingManager. The position in _switches is the link: the same index picks the row
 * name in kSwitchRows, the button found there and the manager's switch. initFromRootNode finds the
 * buttons, so it has to run before addTouchEvent and updateUIButton can reach them. A tap flips
 * the manager's value and then redraws from it, so this class keeps no on/off state of its own.
 */
#include "game/ui/player/adv_setting_menu.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"

namespace {

// Pairs the name of a text under the scroll view with the language key of its wording.
struct RowText {
    const char* name;
    const char* key;
};

// The scroll view's texts; "double_noti" only explains the diamond switch
// below it and has none of its own.
constexpr RowText kRowTexts[] = {
    {"farm_noti", "ui.settingMenu.notification.farmNoti"},
    {"crop_noti", "ui.settingMenu.notification.cropNoti"},
    {"animal_noti", "ui.settingMenu.notification.animalNoti"},
    {"building_noti", "ui.settingMenu.notification.buildingNoti"},
    {"double_noti", "ui.settingMenu.enableDoubleConfrim"},
    {"diamond_noti", "ui.settingMenu.enableDiamondConfirm"},
};

// The cast holds only while the enum counts from 0 in the order of kSwitchRows: index 3 is the
// "diamond_noti" row and has to be the diamond switch in the manager too.
AdvSettingManager::AdvSettingEnable switchAt(size_t index) {
    return static_cast<AdvSettingManager::AdvSettingEnable>(index);
}

}  // namespace

void AdvSettingMenu::tryOpen() { tryOpenPopup<AdvSettingMenu, AdvSettingMenuReader>(); }

void AdvSettingMenu::tryClose() { tryClosePopup<AdvSettingMenu>(); }

void AdvSettingMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    LanguageManager* texts = LanguageManager::getInstance();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popupBg is null");
    eng::Node* title = background ? background->getChildByName("title") : nullptr;
    if (auto* titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null")) {
        titleText->ignoreContentAdaptWithSize(true);
        makeLabel(titleText);
        titleText->setString(texts->getStringForKey("ui.settingMenu.notification.title"));
    }
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);

    eng::Node* subBackground = findNamedChild<eng::Node>(background, "sub_bg", "subBg is null");
    auto* scroll = findNamedChild<eng::ui::ScrollView>(subBackground, "adv_ScrollView",
                                                       "advScrollView is null");
    for (const RowText& row : kRowTexts) {
        auto* text = findNamedChild<eng::ui::Text>(scroll, row.name, "notiText is null");
        // A text missing from the layout costs just its own wording; the other rows are still
        // filled.
        if (!text) continue;
        makeLabel(text);
        text->setString(texts->getStringForKey(row.key));
    }
    // The buttons share the name "onoff_button", so each is looked up under its own row. A slot
    // whose button is not found stays null, and the code that uses the slots checks for that.
    for (size_t i = 0; i < _switches.size(); ++i) {
        eng::Node* row = scroll ? scroll->getChildByName(kSwitchRows[i]) : nullptr;
        _switches[i] = findNamedChild<eng::ui::Button>(row, "onoff_button", "onoffBtn is null");
        addMenuPressFeedback(_switches[i]);
    }
}

void AdvSettingMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtOnTouch(sender, type);
        });
    }
    for (eng::ui::Button* button : _switches) {
        if (!button) continue;
        button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            onOffBtOnTouch(sender, type);
        });
    }
}

void AdvSettingMenu::updateUIButton() {
    AdvSettingManager* settings = AdvSettingManager::getInstance();
    for (size_t i = 0; i < _switches.size(); ++i) {
        if (!_switches[i]) continue;
        // One value drives both pictures, so "on" and "off" are never shown together.
        const bool on = settings->isEnable(switchAt(i));
        if (eng::Node* image = _switches[i]->getChildByName("on")) image->setVisible(on);
        if (eng::Node* image = _switches[i]->getChildByName("off")) image->setVisible(!on);
    }
}

void AdvSettingMenu::onOffBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    for (size_t i = 0; i < _switches.size(); ++i) {
        // The listener is the same for the whole array; comparing the sender with each slot
        // recovers the index that names the switch.
        if (sender != _switches[i]) continue;
        AdvSettingManager::getInstance()->inverseEnable(switchAt(i));
        // Reads the value back from the manager after the flip, so the pictures follow what is
        // stored.
        updateUIButton();
        return;
    }
}

void AdvSettingMenu::closeBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}
