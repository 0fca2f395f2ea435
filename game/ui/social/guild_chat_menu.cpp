/*
 * Slides the guild panel in and out and keeps its two row lists, the tab badges and the broker
 * manager's unread counters in step. Entering the scene finds the nodes and makes the list
 * wrappers, turns the buffered commands into rows, applies the tutorial's look and adds the touch
 * listeners, in that order, since each step uses what the first one found. Later commands come in
 * through addCommand, which picks the list by command type. Selecting a tab and reopening the menu
 * both pass through markTabRead, which zeroes the shared counter that the badges are drawn from.
 */
#include "game/ui/social/guild_chat_menu.h"

#include <list>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/seams/tutorial_link.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/chat_list_wrapper.h"
#include "game/ui/social/guild_main_menu.h"
#include "game/ui/social/guild_row_texts.h"
#include "game/ui/social/help_list_wrapper.h"

namespace {
constexpr float kNewRowScrollSeconds = 0.3f;
// Past this count a badge reads the count and a "+".
constexpr int kExactBadgeCount = 9;
// At this step the help tab is highlighted; at another step its plain look is put back.
constexpr int kHighlightedTutorialStep = 1;

// A count below 1 hides the badge and leaves its old text in place. A count of 9 reads "9" and a
// count of 10 reads "10+".
void showBadge(eng::Node* badge, int count) {
    if (!badge) return;
    badge->setVisible(count >= 1);
    if (count < 1) return;
    if (auto* text = badge->getChildByName<eng::ui::Text*>("count_text")) {
        text->setString(std::to_string(count) + (count > kExactBadgeCount ? "+" : ""));
    }
}

void sendTutorialMessage(const char* message) {
    Utils::sendMessageToTutorialListener(GuildChatMenu::kTutorialKey, message);
}

// A list laid out anew, shown from its newest row.
void layOutAtBottom(eng::ui::ListView* list) {
    // The layout must come before the jump: until the new rows have their places, the bottom is
    // still that of the old content.
    if (!list) return;
    list->forceDoLayout();
    list->jumpToBottom();
}
}  // namespace

// Defined here because the header only declares the two wrapper classes, and their unique_ptr
// members need the full types to delete them.
GuildChatMenu::~GuildChatMenu() = default;

GuildChatMenu* GuildChatMenu::create() { return eng::createAutoreleased<GuildChatMenu>(); }

// The flag matters only when the menu is built: one that already exists but is hidden is shown
// whatever the flag says.
void GuildChatMenu::tryOpen(bool buildHidden) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) {
        eng::log("No running scene for %s", kClassName);
        return;
    }
    if (GuildChatMenu* menu = findInRunningScene()) {
        // A menu still sliding out counts as visible, so a call during that slide changes nothing.
        if (menu->isVisible()) return;
        menu->setVisible(true);
        // Left set by the last close(); without this reset the reopened menu could not be closed
        // again.
        menu->_closing = false;
        menu->_buildHidden = buildHidden;
        menu->runOpenSlide();
        markTabRead(menu->_currentOpenTab);
        menu->updateTapNoti();
        menu->setupForTutorial();
        return;
    }
    GuildChatMenu* menu = loadMenuLayout<GuildChatMenu, GuildChatMenuReader>();
    if (!menu) return;
    // Must be set before addChild below, because entering the running scene leads to
    // initFromRootNode, which reads it.
    menu->_buildHidden = buildHidden;
    const eng::Size window = director->getWinSize();
    menu->setPosition(window.width * 0.5f, window.height * 0.5f);
    // The name given here is the one findInRunningScene looks for, so it is what keeps a second
    // menu from being built.
    scene->addChild(menu, _onClickMenuZOrder, kClassName);
}

void GuildChatMenu::tryClose() {
    if (GuildChatMenu* menu = findInRunningScene()) menu->close();
}

GuildChatMenu* GuildChatMenu::findInRunningScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<GuildChatMenu*>(kClassName) : nullptr;
}

std::string GuildChatMenu::getComapreTimeString(int64_t createdMs) {
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    return elapsedTimeText(createdMs, now);
}

bool GuildChatMenu::init() {
    if (!eng::Node::init()) return false;
    _tutorial = false;
    return true;
}

// initFromRootNode comes first: it makes the wrappers that loadDataToNode fills and finds the tabs
// and buttons the last two calls work on. As onExit drops the wrappers, entering again builds the
// rows anew from the buffer.
void GuildChatMenu::onEnter() {
    eng::Node::onEnter();
    initFromRootNode();
    loadDataToNode();
    setupForTutorial();
    addTouchEvent();
}

void GuildChatMenu::onExit() {
    stopAllActions();
    // The rows and buttons the wrappers point at go with the scene.
    _chatList.reset();
    _helpList.reset();
    eng::Node::onExit();
}

void GuildChatMenu::initFromRootNode() {
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    // Stays false until the first opening slide ends, and close() does nothing while it is.
    _ready = false;
    _closing = false;
    _screenFrame = findNamedChild<eng::ui::Layout>(this, "screen_size", "screenSize is null");
    float scale = 1.0f;
    if (_screenFrame) {
        _screenFrame->setTouchEnabled(false);
        const eng::Size frame = _screenFrame->getContentSize();
        // The menu is fitted to the screen by height alone: a frame 640 high on a visible height
        // of 720 gives a scale of 1.125. The width may then miss the screen's, which the margin
        // below makes up for.
        if (frame.height > 0) scale = _visibleSize.height / frame.height;
        setScale(scale);
        if (!_debug) {
            _screenFrame->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
        }
    }
    _slidePanel =
        findNamedChild<eng::ui::Widget>(_screenFrame, "chat_control", "chatControl is null");
    _guildNameText =
        findNamedChild<eng::ui::Text>(_slidePanel, "guild_name", "guildNameText is null");
    if (_guildNameText) Utils::setFontStyle(_guildNameText);
    if (_slidePanel && _screenFrame) {
        // The frame may be narrower or wider than the screen: the panel
        // hides just past the screen's left edge and shows against it.
        const float frameWidth = _screenFrame->getContentSize().width;
        // Half the surplus width, divided by the scale because the panel's x is in unscaled units.
        // With scale 2, a frame 1000 wide and a visible width of 1600, the margin is (2000 - 1600)
        // * 0.5 / 2 = 100. A panel laid out at x -300 and 300 wide then closes at -200 and opens
        // at 100. A frame narrower than the screen gives a negative margin.
        const float margin = (scale * frameWidth - _visibleSize.width) * 0.5f / scale;
        _closedX = _slidePanel->getPositionX() + margin;
        _openX = _slidePanel->getPositionX() + _slidePanel->getContentSize().width + margin;
        _slidePanel->setPositionX(_closedX);
    }
    _chatList = ChatListWrapper::create(
        findNamedChild<eng::ui::Widget>(_slidePanel, "panel_group_chat", "chatPanel is null"));
    _helpList = HelpListWrapper::create(
        findNamedChild<eng::ui::Widget>(_slidePanel, "panel_group_help", "helpPanel is null"));
    // Both lists start hidden because turnTapBt hides only the list of the tab being left, and at
    // the first selection there is none.
    _chatList->setVisible(false);
    _helpList->setVisible(false);
    _closeButton = findNamedChild<eng::ui::Button>(_slidePanel, "hide_bt", "hideBt is null");
    _guildButton =
        findNamedChild<eng::ui::Button>(_slidePanel, "guild_main_bt", "guildMainBt is null");
    _tabHolder = findNamedChild<eng::Node>(_slidePanel, "bg_holder", "bgHolder is null");
    _chatTab = findNamedChild<eng::ui::Widget>(_tabHolder, "chat_tap", "chatTap is null");
    _helpTab = findNamedChild<eng::ui::Widget>(_tabHolder, "help_tap", "helpTap is null");
    _chatBadge = findNamedChild<eng::Node>(_chatTab, "notification", "chatNoti is null");
    _helpBadge = findNamedChild<eng::Node>(_helpTab, "notification", "helpNoti is null");
    for (eng::ui::Widget* button :
         {static_cast<eng::ui::Widget*>(_closeButton), static_cast<eng::ui::Widget*>(_guildButton),
          _chatTab, _helpTab}) {
        addMenuPressFeedback(button);
    }
    // Cleared so that a tab pointer from an earlier entry is not taken for the tab being left.
    _currentTab = nullptr;
    turnTapBt(_chatTab);
    // A hidden build runs no slide, so the panel waits at the closed x and the menu is not ready
    // until tryOpen shows it.
    if (_buildHidden) {
        setVisible(false);
    } else {
        runOpenSlide();
    }
}

void GuildChatMenu::loadDataToNode() {
    MQTTManager* link = MQTTManager::getInstance();
    // A copy: adding a row may reach code that changes the buffer.
    std::vector<MQTTCommand*> buffered;
    for (const auto& command : link->getMQTTCommandInBuffer()) buffered.push_back(command.get());
    // Without scrolling, so that each list is laid out once after the loop and not again for each
    // row.
    for (MQTTCommand* command : buffered) addCommand(command, false);
    layOutAtBottom(_chatList->getListView());
    layOutAtBottom(_helpList->getListView());
    if (_chatBadge) _chatBadge->setVisible(false);
    if (_helpBadge) _helpBadge->setVisible(false);
    if (_guildNameText) _guildNameText->setString(link->getGuildData()->name);
    updateTapNoti();
}

void GuildChatMenu::addTouchEvent() {
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            hideBtOnTouch(sender, type);
        });
    }
    if (_guildButton) {
        _guildButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            guildMainBtOnTouch(sender, type);
        });
    }
    // Both tabs share one handler, which tells them apart by the sender.
    for (eng::ui::Widget* tab : {_chatTab, _helpTab}) {
        if (!tab) continue;
        tab->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { tapBtOnTouch(sender, type); });
    }
}

void GuildChatMenu::runOpenSlide() {
    // With no panel there is no slide to wait for; the menu is ready at once, or close() would
    // stay blocked.
    if (!_slidePanel) {
        setReady();
        return;
    }
    // Stops a slide still under way, so that two moves do not pull at the panel. It also drops
    // that slide's final callback, which would otherwise hide the menu after it was reopened.
    _slidePanel->stopAllActions();
    _slidePanel->runAction(getOpenMenuAction());
}

eng::Action* GuildChatMenu::getOpenMenuAction() {
    return eng::Sequence::create(
        eng::MoveTo::create(kSlideSeconds, eng::Vec2(_openX, _slidePanel->getPositionY())),
        eng::CallFunc::create([this] { setReady(); }));
}

// The menu is hidden only by the last step, so the panel is seen leaving. The target is a fixed x,
// so the slide ends in the right place wherever it began.
eng::Action* GuildChatMenu::getCloseMenuAction() {
    return eng::Sequence::create(
        eng::MoveTo::create(kSlideSeconds, eng::Vec2(_closedX, _slidePanel->getPositionY())),
        eng::CallFunc::create([this] { setVisible(false); }));
}

// Takes effect once per opening: _closing stays set until tryOpen shows the menu again.
void GuildChatMenu::close() {
    if (!_ready || _closing) return;
    _closing = true;
    if (_slidePanel) {
        _slidePanel->stopAllActions();
        _slidePanel->runAction(getCloseMenuAction());
    } else {
        setVisible(false);
    }
    MQTTManager* link = MQTTManager::getInstance();
    // The read time moves up to the moment of closing, since the open tab was in view until now.
    // The unread counter is left to markTabRead.
    if (_currentTab == _chatTab) {
        link->updateReadChatTime();
    } else {
        link->updateReadHelpTime();
    }
    sendTutorialMessage("closed");
}

void GuildChatMenu::markTabRead(int tab) {
    MQTTManager* link = MQTTManager::getInstance();
    if (tab == kHelpTab) {
        // Adding the negated count brings it to zero: 5 unread plus -5 gives 0.
        link->addUnReadHelpCount(-link->getUnReadHelpCount());
        link->updateReadHelpTime();
    } else {
        link->addUnReadMessageCount(-link->getUnReadMessageCount());
        link->updateReadChatTime();
    }
}

// Call only between onEnter and onExit: the wrappers exist only then and are used without a null
// check. Commands of other types are ignored and leave the badges as they are.
void GuildChatMenu::addCommand(MQTTCommand* command, bool scroll) {
    if (!command) return;
    if (command->getType() == MQTTCommand::guildMessageType) {
        _chatList->addItemByCommand(command, scroll);
        if (scroll) scrollChatToNewRow();
    } else if (command->getType() == MQTTCommand::guildMarkHelpType) {
        // A new help row is jumped to, where a new chat row is scrolled to.
        _helpList->addItemByCommand(command);
        if (scroll) layOutAtBottom(_helpList->getListView());
    } else {
        return;
    }
    // Only redraws the badges; the counters are not raised here.
    updateTapNoti();
}

void GuildChatMenu::scrollChatToNewRow() {
    eng::ui::ListView* list = _chatList->getListView();
    if (!list) return;
    list->forceDoLayout();
    // The height of the rows that do not fit in view. With 1000 of content in a view of 600 it is
    // 400, and for a row 100 high the jump below goes to 100 * (400 - 100) / 400 = 75 percent.
    const float hidden = list->getInnerContainerSize().height - list->getContentSize().height;
    // Everything fits, so there is nothing to scroll, and the division below would have no valid
    // divisor at 0.
    if (hidden <= 0) return;
    // From one row above the bottom, so that the new row is seen arriving.
    list->jumpToPercentVertical(100.0f * (hidden - _chatList->getSlotHeight()) / hidden);
    list->scrollToBottom(kNewRowScrollSeconds, true);
}

void GuildChatMenu::updateMarkHelpCommand(const MQTTCommand* command) {
    _helpList->updateHelpSlot(command);
}

void GuildChatMenu::removeHelpSlotById(const std::string& helpRequestId) {
    _helpList->removeHelpSlotById(helpRequestId);
}

void GuildChatMenu::updateTapNoti() {
    MQTTManager* link = MQTTManager::getInstance();
    showBadge(_chatBadge, link->getUnReadMessageCount());
    showBadge(_helpBadge, link->getUnReadHelpCount());
}

// Puts the old tab away before showing the new one, so choosing the tab already selected hides its
// list, shows it again and marks it read once more. With the base at z 5, the old tab goes to 4
// and the new one to 6.
void GuildChatMenu::turnTapBt(eng::ui::Widget* tab) {
    if (!tab) return;
    const eng::Node* base = _tabHolder ? _tabHolder->getChildByName("chat_base") : nullptr;
    const int baseZ = base ? base->getLocalZOrder() : 0;
    // The selected tab lies above the base picture, the other below it.
    if (_currentTab) {
        _currentTab->setLocalZOrder(baseZ - 1);
        if (_currentTab == _helpTab) _helpList->setVisible(false);
        if (_currentTab == _chatTab) _chatList->setVisible(false);
    }
    _currentTab = tab;
    tab->setLocalZOrder(baseZ + 1);
    if (tab == _helpTab) {
        _helpList->setVisible(true);
        // The number kept beside the pointer, from which tryOpen knows which tab to mark read on
        // reopening.
        _currentOpenTab = kHelpTab;
        markTabRead(kHelpTab);
        if (_helpBadge) _helpBadge->setVisible(false);
    } else if (tab == _chatTab) {
        _chatList->setVisible(true);
        _currentOpenTab = kChatTab;
        markTabRead(kChatTab);
        if (_chatBadge) _chatBadge->setVisible(false);
    }
}

// Runs on entering, on reopening and after a tap on the help tab, because the step may have moved
// on in between. Once a tutorial is found, _tutorial stays set.
void GuildChatMenu::setupForTutorial() {
    eng::log("guildchat ck tut");
    if (!tutorialLink().isTutorialExist(kTutorialKey)) return;
    const int step = tutorialLink().tutorialStep(kTutorialKey);
    eng::log("guildChatTut step %d", step);
    _tutorial = true;
    if (!_helpTab) return;
    if (step == kHighlightedTutorialStep) {
        eng::log("step 1");
        UIAction::itemHighlightAnimation(_helpTab);
        return;
    }
    // The highlight may be stopped halfway, so colour and scale are put back by hand.
    _helpTab->stopAllActions();
    _helpTab->setColor(eng::Color3B(255, 255, 255));
    _helpTab->setScale(1.0f);
}

void GuildChatMenu::hideBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void GuildChatMenu::guildMainBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    GuildMainMenu::tryOpen();
    close();
}

void GuildChatMenu::tapBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    auto* tab = dynamic_cast<eng::ui::Widget*>(sender);
    turnTapBt(tab);
    // The message goes first, so that setupForTutorial reads the step as the listener has left it.
    if (_tutorial && tab == _helpTab) {
        sendTutorialMessage("changedtap");
        setupForTutorial();
    }
}
