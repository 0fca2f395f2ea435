/*
 * Finds the widgets of the settings popup, fills them with the current sound, music and language
 * state, and routes the taps on them. The widget pointers are looked up once in initFromRootNode,
 * and loadDataToNode and addTouchEvent depend on them, so the lookup has to come first. A widget
 * the layout lacks stays null and is skipped when it is filled or wired. The menu keeps no copy of
 * the settings: SoundManager and LanguageManager own them, and the toggles are redrawn from what
 * those services report.
 */
#include "game/ui/player/setting_menu.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/sound_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/player/adv_setting_menu.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/language_item.h"
#include "game/ui/player/language_menu.h"

namespace {

// The button's text: the language's font and its key's text.
eng::ui::Text* buttonText(eng::Node* button) {
    // Null for a missing button as well as for a button without the child, so callers can pass the
    // result on unchecked.
    return button ? button->getChildByName<eng::ui::Text*>("button_text") : nullptr;
}

// A null text is ignored, so one widget missing from the layout does not keep the others from
// getting their strings.
void setText(eng::ui::Text* text, const char* key) {
    if (text) text->setString(LanguageManager::getInstance()->getStringForKey(key));
}

}  // namespace

SettingMenu* SettingMenu::tryOpen() {
    return MainUI::callPopupMenu<SettingMenuReader, SettingMenu>(kClassName,
                                                                 menuLayoutPath(kLayoutFile));
}

void SettingMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    // The lookups are nested: title, close button and page hang under the background, and the
    // other buttons under the page. Renaming a parent in the layout therefore loses everything
    // below it.
    _popupBackground = findNamedChild<eng::Node>(this, "popup_bg", "popupBg is null");
    eng::Node* title = _popupBackground ? _popupBackground->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(_popupBackground, "button_close", "closeBtnPtr is null");
    _page = findNamedChild<eng::Node>(_popupBackground, "setting_page_1", "settingPage1 is null");
    _nameButton = findNamedChild<eng::ui::Button>(_page, "name_button", "page1NameBtnPtr is null");
    _advButton = findNamedChild<eng::ui::Button>(_page, "adv_button", "page1AdvBtnPtr is null");
    _soundButton =
        findNamedChild<eng::ui::ImageView>(_page, "sound_button", "page1SoundBtnPtr is null");
    _musicButton =
        findNamedChild<eng::ui::ImageView>(_page, "music_button", "page1MusicBtnPtr is null");
    _languageButton =
        findNamedChild<eng::ui::Button>(_page, "language_button", "page1LangBtnPtr is null");
    _flagIcon =
        findNamedChild<eng::ui::ImageView>(_languageButton, "flag_icon", "flagIcon is null");

    if (_titleText) _titleText->ignoreContentAdaptWithSize(true);
    makeLabel(_titleText);
    makeLabel(buttonText(_nameButton));
    makeLabel(buttonText(_advButton));
    for (eng::ui::ImageView* toggle : {_soundButton, _musicButton}) {
        if (toggle) toggle->setScale9Enabled(false);
    }
    // The flag lies inside the language button. With its own touches off, a tap on the picture
    // counts as a tap on the button.
    if (_flagIcon) _flagIcon->setTouchEnabled(false);
    // The element type is spelled out because the list mixes Button and ImageView pointers, from
    // which no common type would be deduced.
    for (eng::ui::Widget* button : std::initializer_list<eng::ui::Widget*>{
             _closeButton, _nameButton, _advButton, _soundButton, _musicButton, _languageButton}) {
        addMenuPressFeedback(button);
    }
}

// Reads the state from the services on each call, so it can be called again to refresh the menu.
// The language button gets no string here, only the flag of the current language.
void SettingMenu::loadDataToNode() {
    SoundManager* sound = SoundManager::getInstance();
    showToggle(_soundButton, sound->getEffectOnOff());
    showToggle(_musicButton, sound->getBGMOnOff());
    if (_flagIcon) {
        _flagIcon->loadTexture(
            LanguageItem::flagPicture(LanguageManager::getInstance()->getCurLanguageType()));
    }
    setText(_titleText, "ui.settingMenu.mainPanel.title");
    setText(buttonText(_nameButton), "ui.settingMenu.mainPanel.changeName");
    setText(buttonText(_advButton), "ui.settingMenu.mainPanel.advSetting");
}

// The close button has a handler of its own, while the other five share menuBtnOnTouch, which
// tells them apart by pointer. A new page button needs an entry in this list and a branch there.
void SettingMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
    for (eng::ui::Widget* button : std::initializer_list<eng::ui::Widget*>{
             _nameButton, _advButton, _soundButton, _musicButton, _languageButton}) {
        if (!button) continue;
        button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            menuBtnOnTouch(sender, type);
        });
    }
}

// Acts only when pressFeedback returns true; for other touch events it does no more than pass them
// to that call.
void SettingMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void SettingMenu::menuBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    SoundManager* sound = SoundManager::getInstance();
    if (sender == _nameButton) {
        eng::log("page1NameBtnPtr is touched");
        // The next popup is opened before this one closes, and close() comes last so that nothing
        // touches the menu after it.
        FarmNamePopup::tryOpen();
        close();
    } else if (sender == _advButton) {
        eng::log("page1AdvBtnPtr is touched");
        AdvSettingMenu::tryOpen();
        close();
    } else if (sender == _soundButton) {
        eng::log("page1SoundBtnPtr is touched");
        // The new state is the opposite of what the service reports, not of what the picture
        // shows. With effects on, on becomes false, the icon turns grey and the service is told
        // false.
        const bool on = !sound->getEffectOnOff();
        showToggle(_soundButton, on);
        sound->turnOnOffSoundEffect(on);
    } else if (sender == _musicButton) {
        eng::log("page1MusicBtnPtr is touched");
        const bool on = !sound->getBGMOnOff();
        showToggle(_musicButton, on);
        sound->turnOnOffBGM(on);
        // Switching the music on also starts the main world's track; switching it off needs no
        // more than the call above.
        if (on) sound->playMainWorldBGM();
    } else if (sender == _languageButton) {
        eng::log("page1LangBtnPtr is touched");
        LanguageMenu::tryOpen();
        eng::log("Done");
        close();
    }
}

// A toggle that is off draws grey.
void SettingMenu::showToggle(eng::ui::ImageView* toggle, bool on) {
    if (toggle) toggle->setGrey(!on);
}
