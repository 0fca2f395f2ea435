#pragma once

#include <memory>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

class GuildLevelUIWrapper;
class GuildRankUIWrapper;
class HomeUIWrapper;
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// The joined guild's own board, opened from the guild chat: its home tab
// shows the guild and its members, whose rows visit their farms. The guild
// level and rank tabs show greyed and have no content yet.
//
// Built and filled on the first open; a close hides it and the next open
// shows the same board again: the rows are the guild as it was at the
// first open, until something takes the menu down (a new scene).
class GuildMainMenu : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "GuildMainMenu";
    static constexpr const char kLayoutFile[] = "guild_main";

    static GuildMainMenu* create();
    static void tryOpen();
    static void tryClose();
    ~GuildMainMenu() override;

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;
    // Selects the tab: its "on" picture in front of the board's base and
    // its content shown; the tab before it back behind, its content hidden.
    void turnTapBt(eng::ui::Widget* tab);

    HomeUIWrapper* getHome() const { return _home.get(); }
    eng::ui::Widget* getCurrentTab() const { return _currentTab; }
    eng::ui::Widget* getHomeTab() const { return _homeTab; }
    eng::ui::Widget* getGuildLevelTab() const { return _guildLevelTab; }
    eng::ui::Widget* getRankTab() const { return _rankTab; }

protected:
    GuildMainMenu();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void closeBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // Shows or hides the content of that tab.
    void showTabContent(const eng::ui::Widget* tab, bool visible);

    std::unique_ptr<HomeUIWrapper> _home;
    std::unique_ptr<GuildLevelUIWrapper> _guildLevel;
    std::unique_ptr<GuildRankUIWrapper> _rank;
    eng::Node* _tabHolder = nullptr;
    eng::Node* _tabBase = nullptr;
    eng::ui::Widget* _homeTab = nullptr;
    eng::ui::Widget* _guildLevelTab = nullptr;
    eng::ui::Widget* _rankTab = nullptr;
    eng::ui::Widget* _currentTab = nullptr;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Text* _titleText = nullptr;
    bool _filled = false;
};

class GuildMainMenuReader : public eng::ui::ClassNodeReader<GuildMainMenuReader, GuildMainMenu> {};
