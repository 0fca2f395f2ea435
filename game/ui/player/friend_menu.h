#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/ref_vector.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/player/friend_item.h"

namespace eng::ui {
class Button;
class ListView;
}  // namespace eng::ui

// The friends bar at the bottom of the screen: on its first page the
// built-in character and the players the player follows, on its second the
// player's followers. Tapping an entry visits that farm. It slides up when
// it opens and closes only once it is up; touches beside it reach the farm.
class FriendMenu : public LayoutPopup {
public:
    enum pageName { FRIEND_PAGE = 0, FOLLOWER_PAGE = 1 };

    static constexpr const char kClassName[] = "FriendMenu";
    static constexpr const char kLayoutFile[] = "friends_bar";
    static constexpr const char kOpeningAnimation[] = "onStart";
    static constexpr const char kVisitTutorial[] = "visit_otherworld_tutorial";
    static constexpr int kVisitTutorialBarStep = 3;

    static FriendMenu* create() { return eng::createAutoreleased<FriendMenu>(); }

    // The HUD's friends button: a fresh bar, replacing a hidden copy;
    // nothing while one shows. Null when nothing opened.
    static FriendMenu* tryOpen();

    void initFromRootNode() override;
    // The entries of both pages, the first page shown.
    void loadDataToNode() override;
    // The buttons' handlers; the bar has no listener of its own.
    void addTouchEvent() override;
    void onExit() override;

    // The opening animation has ended: the close button works from now on.
    void setReady();
    bool isOpeningDone() const { return _openingDone; }
    // Shows that page's entries; other values are ignored.
    void changePage(int page);
    // The visit tutorial's bar step points at the built-in character.
    void setupForTutorial();
    static void setAllBtnVisible(const eng::RefVector<eng::ui::Widget*>& buttons, bool visible);

    const eng::RefVector<FriendItem*>& getPageItems(int page) const;

    void closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void menuOnBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void menuOffBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    FriendMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void fitToScreenBottom();
    void playOpening();
    // The tab's two buttons with their label, collected into the lists.
    void keepTab(const char* tabName, const char* textKey, eng::ui::Button** on,
                 eng::ui::Button** off, const char* onMissing, const char* offMissing);

    bool _openingDone = false;
    eng::RefVector<eng::ui::Widget*> _selectedTabs;
    eng::RefVector<eng::ui::Widget*> _unselectedTabs;
    eng::Node* _bar = nullptr;
    eng::ui::ListView* _friendList = nullptr;
    eng::RefVector<FriendItem*> _friendItems;
    eng::RefVector<FriendItem*> _followerItems;
    eng::ui::Button* _friendTabOn = nullptr;
    eng::ui::Button* _friendTabOff = nullptr;
    eng::ui::Button* _followerTabOn = nullptr;
    eng::ui::Button* _followerTabOff = nullptr;
    eng::ui::Button* _closeButton = nullptr;
};

class FriendMenuReader : public eng::ui::ClassNodeReader<FriendMenuReader, FriendMenu> {};
