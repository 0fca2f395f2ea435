#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

class MQTTCommand;

// The guild menu's chat and help tabs, found in the running scene by the
// name kName.
//
// Only what the broker commands need is here so far: the shown tab and the
// rows added and refreshed; the layout comes with the social menus.
class GuildChatMenu : public eng::Node {
public:
    static constexpr const char* kName = "GuildChatMenu";
    static constexpr int kChatTab = 0;
    static constexpr int kHelpTab = 1;

    static GuildChatMenu* create();
    // The menu in the running scene, or null.
    static GuildChatMenu* findInRunningScene();

    int getCurrentTab() const { return _currentTab; }
    void setCurrentTab(int tab) { _currentTab = tab; }
    // A new row for the command (the buffer keeps owning it); with scroll the
    // list is laid out again and scrolled so that the new row shows.
    virtual void addCommand(MQTTCommand* command, bool scroll);
    // The help count of the request's row changed.
    virtual void updateMarkHelpCommand(const std::string& helpRequestId);
    // The help tab drops the request's row (nothing when it has none).
    virtual void removeHelpSlotById(const std::string& helpRequestId);
    // The unread badges of both tabs show the broker's counts again.
    virtual void updateTapNoti() { ++_tapNotiUpdates; }

    // The types of the commands added, in order, and whether each scrolled.
    const std::vector<std::string>& getAddedTypes() const { return _addedTypes; }
    const std::vector<bool>& getScrollFlags() const { return _scrollFlags; }
    const std::vector<std::string>& getUpdatedHelpRequests() const { return _updated; }
    const std::vector<std::string>& getRemovedHelpRequests() const { return _removed; }
    int getTapNotiUpdates() const { return _tapNotiUpdates; }

private:
    int _currentTab = kChatTab;
    std::vector<std::string> _addedTypes;
    std::vector<bool> _scrollFlags;
    std::vector<std::string> _updated;
    std::vector<std::string> _removed;
    int _tapNotiUpdates = 0;
};
