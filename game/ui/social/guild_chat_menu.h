#pragma once

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"

class ChatListWrapper;
class HelpListWrapper;
class MQTTCommand;
namespace eng::ui {
class Button;
class Layout;
class Text;
}  // namespace eng::ui

// The guild's side panel: the chat tab (the members' messages and the box
// to write one) and the help tab (the members' open help requests, helped
// with one tap). It slides in from the left edge and out again, and stays
// in the running scene hidden in between, still taking every new guild
// command, so that reopening needs no refill. It takes no touches of its
// own: the farm beside it stays playable.
//
// The unread counters and read times are the broker manager's; the menu
// zeroes a tab's counter and sets its read time whenever the player sees
// that tab, and the HUD's badge reads the same counters.
class GuildChatMenu : public eng::Node {
public:
    static constexpr const char kClassName[] = "GuildChatMenu";
    static constexpr const char kLayoutFile[] = "chat_main";
    static constexpr int kChatTab = 0;
    static constexpr int kHelpTab = 1;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr const char kTutorialKey[] = "guild_chat_tutorial";

    static GuildChatMenu* create();
    // Builds the menu from the broker's buffer on the first call (hidden
    // when told), shows a hidden one again, and leaves a shown one be.
    static void tryOpen(bool buildHidden);
    static void tryClose();
    // The menu in the running scene, or null.
    static GuildChatMenu* findInRunningScene();
    // The text of a row's time: see elapsedTimeText.
    static std::string getComapreTimeString(int64_t createdMs);

    virtual const std::string& getSourceFileName() const { return _sourceFileName; }
    virtual void setSourceFileName(const std::string& path) { _sourceFileName = path; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Slides out once; nothing before the opening slide has ended.
    void close();
    int getCurrentOpenTap() const { return _currentOpenTab; }
    // A buffered command (the buffer keeps owning it) becomes a row; with
    // scroll the list is laid out again and scrolled to it.
    void addCommand(MQTTCommand* command, bool scroll);
    // The help count of the command's row changed.
    void updateMarkHelpCommand(const MQTTCommand* command);
    // The help tab drops the request's row (nothing when it has none).
    void removeHelpSlotById(const std::string& helpRequestId);
    // Both tab badges show the broker's unread counts again.
    void updateTapNoti();
    void setupForTutorial();
    void turnTapBt(eng::ui::Widget* tab);

    bool isReady() const { return _ready; }
    bool isClosing() const { return _closing; }
    float getOpenX() const { return _openX; }
    float getClosedX() const { return _closedX; }
    eng::ui::Widget* getSlidePanel() const { return _slidePanel; }
    ChatListWrapper* getChatList() const { return _chatList.get(); }
    HelpListWrapper* getHelpList() const { return _helpList.get(); }
    eng::Node* getChatBadge() const { return _chatBadge; }
    eng::Node* getHelpBadge() const { return _helpBadge; }

private:
    GuildChatMenu() = default;
    ~GuildChatMenu() override;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void initFromRootNode();
    void loadDataToNode();
    void addTouchEvent();
    void runOpenSlide();
    // The slide panel's two slides from where it stands: in to the open x,
    // then ready; out to the closed x, then the menu hidden. Need the panel.
    eng::Action* getOpenMenuAction();
    eng::Action* getCloseMenuAction();
    void setReady() { _ready = true; }
    // The player has seen the tab now: its unread counter 0, its read time now.
    static void markTabRead(int tab);
    void hideBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void guildMainBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void tapBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void scrollChatToNewRow();

    std::string _sourceFileName;
    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;
    bool _ready = false;
    bool _closing = false;
    bool _buildHidden = false;
    eng::ui::Layout* _screenFrame = nullptr;
    eng::ui::Widget* _slidePanel = nullptr;
    float _openX = 0.0f;
    float _closedX = 0.0f;
    std::unique_ptr<ChatListWrapper> _chatList;
    std::unique_ptr<HelpListWrapper> _helpList;
    eng::ui::Button* _closeButton = nullptr;
    eng::ui::Button* _guildButton = nullptr;
    eng::ui::Widget* _chatTab = nullptr;
    eng::ui::Widget* _helpTab = nullptr;
    eng::ui::Widget* _currentTab = nullptr;
    eng::Node* _chatBadge = nullptr;
    eng::Node* _helpBadge = nullptr;
    eng::Node* _tabHolder = nullptr;
    eng::ui::Text* _guildNameText = nullptr;
    int _currentOpenTab = kChatTab;
    bool _tutorial = false;
};

class GuildChatMenuReader : public eng::ui::ClassNodeReader<GuildChatMenuReader, GuildChatMenu> {};
