/*
 * Runs the bar of farms along the bottom of the screen, with a friends page and a followers page
 * behind two tabs. initFromRootNode finds the nodes and starts the slide, loadDataToNode builds
 * the entries of both pages, and addTouchEvent connects the buttons and marks the tutorial's
 * entry, which has to exist by then. Both pages stay in memory while the bar is open; changing tab
 * just swaps which one fills the list. _openingDone holds back the close button until the slide
 * has ended.
 */
#include "game/ui/player/friend_menu.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_action.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/button_component.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/friend_item.h"

namespace {

// Copies the pointers into the widget vector that the list swap takes. The copy owns nothing; the
// page it came from keeps holding the entries.
std::vector<eng::ui::Widget*> widgetsOf(const eng::RefVector<FriendItem*>& items) {
    return std::vector<eng::ui::Widget*>(items.begin(), items.end());
}

}  // namespace

FriendMenu* FriendMenu::tryOpen() {
    return openFreshPopup<FriendMenuReader, FriendMenu>(kClassName, menuLayoutPath(kLayoutFile));
}

void FriendMenu::initFromRootNode() {
    // Has to come before playOpening, which calls setReady at once when there is no animation;
    // resetting the flag afterwards would leave the close button dead.
    _openingDone = false;
    fitToScreenBottom();
    playOpening();

    // The bar rides on the fitted frame, so that it spans the screen.
    _bar = findNamedChild<eng::Node>(getChildByName("screen_size"), "friends_bar_menu",
                                     "friendsBarMenu is null");
    // An editing aid of the layout; the list takes its place.
    if (_bar) _bar->removeChildByName("friends_scroll_view");
    _friendList = findNamedChild<eng::ui::ListView>(_bar, "friend_list_view", "friendView is null");

    // The tabs hang under _bar, so these calls have to follow its lookup. keepTab also puts the
    // buttons in the two lists that the visibility calls below work on.
    keepTab("button_friend", "normalPhase.friends", &_friendTabOn, &_friendTabOff,
            "friendBtnPtrOn is null", "friendBtnPtrOff is null");
    keepTab("button_follower", "normalPhase.followers", &_followerTabOn, &_followerTabOff,
            "helpFriendBtnPtrOn is null", "helpFriendBtnPtrOff is null");
    _closeButton = findNamedChild<eng::ui::Button>(_bar, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);

    // Ends with the friends tab shown as selected and the followers tab as unselected, which
    // matches the page loadDataToNode opens.
    setAllBtnVisible(_selectedTabs, false);
    setAllBtnVisible(_unselectedTabs, true);
    if (_friendTabOn) _friendTabOn->setVisible(true);
    if (_friendTabOff) _friendTabOff->setVisible(false);
}

void FriendMenu::fitToScreenBottom() {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    auto* frame = getChildByName<eng::ui::Layout*>("screen_size");
    if (!frame) {
        eng::log("%s: screen_size is null", getSourceFileName().c_str());
        return;
    }
    frame->setTouchEnabled(false);
    // The guard below keeps a frame without width from causing a division by zero. One factor
    // scales both directions: a frame 1280 wide on a visible width of 1920 is scaled by 1.5, so
    // its height grows by half as well.
    const float width = frame->getContentSize().width;
    // The bar spans the screen's width whatever its shape; its height
    // follows.
    if (width > 0) frame->setScale(_visibleSize.width / width);
    // Half the window's height below the menu's own origin: a window 720 high gives y = -360.
    frame->setPosition(eng::Vec2(0, -_winSize.height / 2));
    // The frame's background colour is kept in debug mode alone.
    if (!_debug) frame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
}

void FriendMenu::playOpening() {
    eng::ui::TimelineAction* timeline = eng::ui::LayoutLoader::createTimeline(getSourceFileName());
    if (!timeline || !timeline->hasAnimation(kOpeningAnimation)) {
        // Without its slide the bar is up at once.
        eng::log("%s: no %s animation", getSourceFileName().c_str(), kOpeningAnimation);
        setReady();
        return;
    }
    // The end callback is set before the timeline starts, so even a very short slide still reaches
    // setReady.
    timeline->setAnimationEndCallFunc(kOpeningAnimation, [this] { setReady(); });
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

// Finds the two buttons of a tab, one for its selected and one for its unselected look, and gives
// both the same label. The results go to the caller's pointers, null where a button is missing.
void FriendMenu::keepTab(const char* tabName, const char* textKey, eng::ui::Button** on,
                         eng::ui::Button** off, const char* onMissing, const char* offMissing) {
    eng::Node* tab = _bar ? _bar->getChildByName(tabName) : nullptr;
    *on = findNamedChild<eng::ui::Button>(tab, "button_on", onMissing);
    *off = findNamedChild<eng::ui::Button>(tab, "button_off", offMissing);
    const std::string label = LanguageManager::getInstance()->getStringForKey(textKey);
    for (eng::ui::Button* button : {*on, *off}) {
        if (!button) continue;
        addMenuPressFeedback(button);
        if (auto* text = button->getChildByName<eng::ui::Text*>("button_text")) {
            makeLabel(text);
            text->setString(label);
        }
    }
    // Null buttons stay out of the lists, which is why setAllBtnVisible can use the entries
    // unchecked.
    if (*on) _selectedTabs.pushBack(*on);
    if (*off) _unselectedTabs.pushBack(*off);
}

void FriendMenu::loadDataToNode() {
    // Emptied first, so that loading again replaces the entries instead of adding them twice.
    _friendItems.clear();
    _followerItems.clear();
    if (!_friendList) return;
    eng::Node* file = eng::ui::LayoutLoader::createNode(FriendItem::kTemplateFile);
    auto* itemTemplate =
        file ? file->getChildByName<eng::ui::Widget*>(FriendItem::kTemplateName) : nullptr;
    if (!itemTemplate) {
        eng::log("%s: %s is null", FriendItem::kTemplateFile, FriendItem::kTemplateName);
        return;
    }
    // Makes an entry from the shared template and puts it at the end of the given page. The owner
    // is set here because the entry closes the bar through it when tapped.
    auto addEntry = [&](eng::RefVector<FriendItem*>& page, const std::string& userId,
                        const std::string& name, int level) -> FriendItem* {
        FriendItem* item = FriendItem::create(itemTemplate);
        if (!item) return nullptr;
        item->setOwnerMenuPtr(this);
        item->showFarmer(userId, name, level);
        page.pushBack(item);
        return item;
    };
    // Goes in ahead of the player's friends, since setupForTutorial highlights the front entry of
    // this page. It also gives the page an entry when the player has no friends.
    if (FriendItem* randy = addEntry(_friendItems, _randyUserID, _randyName, _randyLevel)) {
        if (eng::ui::ImageView* photo = randy->getFriendPhoto())
            photo->loadTexture(_randyPhotoFilePath);
    }
    FriendDataManager* friends = FriendDataManager::getInstance();
    for (const FriendData* followed : friends->getFollowedBys()) {
        addEntry(_friendItems, followed->user_id, followed->name, followed->user_level);
    }
    for (const FriendData* follower : friends->getFollowers()) {
        addEntry(_followerItems, follower->user_id, follower->name, follower->user_level);
    }
    // Comes after both pages are filled, because the list receives the entries present at this
    // moment; one added to a page later would not show until the next change of page.
    changePage(FRIEND_PAGE);
    _friendList->setPropagateTouchEvents(false);
}

void FriendMenu::addTouchEvent() {
    // Relies on loadDataToNode having run: with an empty friends page it returns without
    // highlighting.
    setupForTutorial();
    listenTouches(_closeButton, this, &FriendMenu::closeBtnOnTouch);
    for (eng::ui::Widget* button : _selectedTabs)
        listenTouches(button, this, &FriendMenu::menuOnBtnOnTouch);
    for (eng::ui::Widget* button : _unselectedTabs)
        listenTouches(button, this, &FriendMenu::menuOffBtnOnTouch);
}

void FriendMenu::setReady() { _openingDone = true; }

void FriendMenu::changePage(int page) {
    // Other page numbers are turned away here, since getPageItems would answer them with the
    // friends page.
    if (!_friendList || (page != FRIEND_PAGE && page != FOLLOWER_PAGE)) return;
    Utils::replaceItemList(_friendList, widgetsOf(getPageItems(page)));
    // Back to the left end, so the new page does not open at the scroll position of the old one.
    _friendList->jumpToPercentHorizontal(0.0f);
}

const eng::RefVector<FriendItem*>& FriendMenu::getPageItems(int page) const {
    return page == FOLLOWER_PAGE ? _followerItems : _friendItems;
}

void FriendMenu::setupForTutorial() {
    // The highlight belongs to one step of the visit tutorial; in any other state the bar opens
    // plain.
    if (TutorialProgress::get().runningStep(kVisitTutorial) != kVisitTutorialBarStep) return;
    if (_friendItems.empty()) return;
    eng::log("step 3");
    FriendItem* randy = _friendItems.front();
    UIAction::itemHighlightAnimation(randy);
    for (const char* part : {"photo_bg", "friend_photo"}) {
        if (eng::Node* child = randy->getChildByName(part)) UIAction::itemFlashingAnimation(child);
    }
}

void FriendMenu::setAllBtnVisible(const eng::RefVector<eng::ui::Widget*>& buttons, bool visible) {
    for (eng::ui::Widget* button : buttons) button->setVisible(visible);
}

void FriendMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The bar closes only once it is all the way up.
    if (_openingDone) close();
}

// The tab is already selected, so a tap gives the press effect and leaves the page alone.
void FriendMenu::menuOnBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    pressFeedback(sender, type);
}

void FriendMenu::menuOffBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The listener sits on the unselected buttons alone, so a sender other than the friends one is
    // the followers one.
    const bool friendTab = sender == _friendTabOff;
    eng::ui::Button* selected = friendTab ? _friendTabOn : _followerTabOn;
    // Both tabs are first put back to unselected, whichever was in force. The newly selected
    // button is then handed to the touched button's component below, not made visible here.
    setAllBtnVisible(_selectedTabs, false);
    setAllBtnVisible(_unselectedTabs, true);
    // pressFeedback acted, so the touched button has its component.
    auto* touched = static_cast<eng::ui::Widget*>(sender);
    auto* feedback = dynamic_cast<ButtonComponent*>(touched->getComponent(ButtonComponent::kName));
    if (feedback && selected) feedback->onButtonRelease(selected);
    eng::log(friendTab ? "friendBtnPtrOff is touched" : "followerBtnPtrOff is touched");
    changePage(friendTab ? FRIEND_PAGE : FOLLOWER_PAGE);
}

void FriendMenu::onExit() {
    // The lists let go of their buttons and entries, and the borrowed pointers are cleared before
    // the base class leaves. A FriendItem whose tap closes the bar retains itself first, because
    // its page is emptied here. With _friendList null, a later changePage returns at once.
    _selectedTabs.clear();
    _unselectedTabs.clear();
    _friendItems.clear();
    _followerItems.clear();
    _bar = nullptr;
    _friendList = nullptr;
    _friendTabOn = _friendTabOff = _followerTabOn = _followerTabOff = _closeButton = nullptr;
    LayoutPopup::onExit();
}
