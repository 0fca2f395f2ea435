/*
 * Builds the guild board from its layout, moves its tabs in front of or behind the shared base,
 * and hands the guild's data to the home content. initFromRootNode must run first: loadDataToNode
 * and addTouchEvent use the nodes and wrappers it stores. Each tab is paired with a content
 * wrapper, and _currentTab remembers which pair is in front, so a switch can undo the old pair
 * before showing the new one.
 */
#include "game/ui/social/guild_main_menu.h"

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/social/guild_tab_wrappers.h"
#include "game/ui/social/home_ui_wrapper.h"

namespace {
eng::Node* tabPicture(const eng::ui::Widget* tab, const char* name) {
    return tab ? tab->getChildByName(name) : nullptr;
}
void showTabPicture(const eng::ui::Widget* tab, const char* name, bool visible) {
    if (eng::Node* picture = tabPicture(tab, name)) picture->setVisible(visible);
}
}  // namespace

// Hiding on close keeps this object alive, so _filled and the rows built in the home tab survive
// until the next open.
GuildMainMenu::GuildMainMenu() : LayoutPopup(kClassName, OutsideTouch::Closes, OnClose::Hides) {}

// Defaulted here and not in the header, because the unique_ptr members need the complete wrapper
// types to delete them and the header only declares those types.
GuildMainMenu::~GuildMainMenu() = default;

GuildMainMenu* GuildMainMenu::create() { return eng::createAutoreleased<GuildMainMenu>(); }

void GuildMainMenu::tryOpen() { tryOpenPopup<GuildMainMenu, GuildMainMenuReader>(); }

void GuildMainMenu::tryClose() { tryClosePopup<GuildMainMenu>(); }

void GuildMainMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* content = findNamedChild<eng::Node>(this, "content", "content is null");
    _guildLevel = GuildLevelUIWrapper::create(findNamedChild<eng::ui::ListView>(
        content, "guild_level_listview", "guildLevelList is null"));
    _rank = GuildRankUIWrapper::create(
        findNamedChild<eng::ui::ListView>(content, "guild_rank_listview", "rankList is null"));
    _home = HomeUIWrapper::create(findNamedChild<eng::Node>(content, "guild_home", "home is null"));
    // All three contents start hidden, so the turnTapBt call below leaves just the home content
    // showing. The wrappers exist even when their nodes were not found, so these calls need no
    // null check.
    _home->setVisible(false);
    _guildLevel->setVisible(false);
    _rank->setVisible(false);

    _tabHolder = findNamedChild<eng::Node>(this, "bg_holder", "bgHolder is null");
    _homeTab = findNamedChild<eng::ui::Widget>(_tabHolder, "home_button", "homeTab is null");
    _guildLevelTab =
        findNamedChild<eng::ui::Widget>(_tabHolder, "guild_level_button", "guildLevelTab is null");
    _rankTab = findNamedChild<eng::ui::Widget>(_tabHolder, "rank_button", "rankTab is null");
    _tabBase = findNamedChild<eng::Node>(_tabHolder, "base", "base is null");
    // The base gets a known depth that turnTapBt counts from: a selected tab goes to 2, in front
    // of it, and a deselected one to 0, behind it.
    if (_tabBase) _tabBase->setLocalZOrder(1);
    eng::Node* titleWood = findNamedChild<eng::Node>(_tabHolder, "title_wood", "titleWood is null");
    _titleText = findNamedChild<eng::ui::Text>(titleWood, "title_text", "titleText is null");
    _currentTab = nullptr;
    for (eng::ui::Widget* tab : {_homeTab, _guildLevelTab, _rankTab}) {
        addMenuPressFeedback(tab);
        showTabPicture(tab, "on", false);
    }
    // Only the home tab has content: the others look switched off.
    for (eng::ui::Widget* tab : {_guildLevelTab, _rankTab}) {
        // The picture is looked up as a plain node but greying needs a widget; the cast gives null
        // for a missing picture or another node type, and the tab is then left as it is.
        if (auto* off = dynamic_cast<eng::ui::Widget*>(tabPicture(tab, "off"))) off->setGrey(true);
    }
    // Runs after the wrappers, the base and the "on" pictures are set up, since the selection
    // touches all of them.
    turnTapBt(_homeTab);
    _closeButton = findNamedChild<eng::ui::Button>(this, "close_button", "closeButton is null");
    addMenuPressFeedback(_closeButton);
}

// Relies on initFromRootNode having created _home. The flag also keeps the member list right:
// HomeUIWrapper::setData appends rows, so a second fill would list each member twice.
void GuildMainMenu::loadDataToNode() {
    // The board keeps its first fill: reopening shows it as it was.
    if (_filled) return;
    _filled = true;
    _home->setData(MQTTManager::getInstance()->getGuildData());
    makeLabel(_titleText);
    if (_titleText) {
        _titleText->setString(
            LanguageManager::getInstance()->getStringForKey("normalPhase.neighborhood"));
    }
}

void GuildMainMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtOnTouch(sender, type);
        });
    }
}

// Deselects before it selects, so choosing the current tab again hides it briefly within the call
// and ends with it selected. A null tab changes nothing.
void GuildMainMenu::turnTapBt(eng::ui::Widget* tab) {
    if (!tab) return;
    // Without a base the fallback is 1, the same depth initFromRootNode gives it, so the tabs
    // still stack at 0 and 2.
    const int baseZ = _tabBase ? _tabBase->getLocalZOrder() : 1;
    if (_currentTab) {
        showTabPicture(_currentTab, "on", false);
        showTabPicture(_currentTab, "off", true);
        _currentTab->setLocalZOrder(baseZ - 1);
        showTabContent(_currentTab, false);
    }
    _currentTab = tab;
    showTabPicture(tab, "on", true);
    showTabPicture(tab, "off", false);
    tab->setLocalZOrder(baseZ + 1);
    showTabContent(tab, true);
}

// Matches by pointer; a widget that is none of the three tabs changes nothing.
void GuildMainMenu::showTabContent(const eng::ui::Widget* tab, bool visible) {
    if (tab == _homeTab) {
        _home->setVisible(visible);
    } else if (tab == _guildLevelTab) {
        _guildLevel->setVisible(visible);
    } else if (tab == _rankTab) {
        _rank->setVisible(visible);
    }
}

void GuildMainMenu::closeBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The feedback helper sees each event, and its result decides whether this one closes the
    // menu.
    if (pressFeedback(sender, type)) close();
}
