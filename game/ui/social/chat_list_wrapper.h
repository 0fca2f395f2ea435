#pragma once

#include <memory>

#include "engine/ui/edit_box.h"

class MQTTCommand;
namespace eng::ui {
class Button;
class ListView;
class Widget;
}  // namespace eng::ui

// The guild chat's chat tab: the messages, newest at the bottom and at most
// kRowLimit - 1 of them, and the one-line box that sends the player's own.
// While the keyboard is up a dark spacer ends the list, so that the newest
// messages stay in view above the keyboard.
class ChatListWrapper : public eng::ui::EditBoxDelegate {
public:
    static constexpr const char kRowFile[] = "chat_section_user";
    static constexpr int kRowLimit = 50;
    static constexpr int kMaxMessageLength = 100;

    // Over the tab's panel "panel_group_chat": its list "chat_listview",
    // the input area "text_input" and the send button "chat_bt".
    static std::unique_ptr<ChatListWrapper> create(eng::ui::Widget* panel);
    ~ChatListWrapper() override;
    ChatListWrapper(const ChatListWrapper&) = delete;
    ChatListWrapper& operator=(const ChatListWrapper&) = delete;

    void setVisible(bool visible);
    eng::ui::ListView* getListView() const { return _list; }
    eng::ui::EditBox* getEditBox() const { return _editBox; }
    eng::ui::Widget* getKeyboardSpacer() const { return _spacer; }
    float getSlotHeight() const { return _slotHeight; }
    // A row for a guild message, flashing in when animate; any other
    // command adds nothing. The oldest row goes past the limit.
    void addItemByCommand(const MQTTCommand* command, bool animate);
    // The box's text to the guild; nothing for a text the guild refuses
    // (empty, or holding a control character).
    void sendMessage();

    void editBoxEditingDidBegin(eng::ui::EditBox* box) override;
    void editBoxEditingDidEnd(eng::ui::EditBox* box) override;
    void editBoxReturn(eng::ui::EditBox* box) override;

private:
    ChatListWrapper() = default;
    // On release: the keyboard, unless it is up already.
    void messageBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    float lastRowHeight() const;

    eng::ui::Widget* _panel = nullptr;
    eng::ui::ListView* _list = nullptr;
    eng::ui::EditBox* _editBox = nullptr;  // retained
    bool _editing = false;
    eng::ui::Widget* _rowTemplate = nullptr;  // retained
    eng::ui::Button* _sendButton = nullptr;
    eng::ui::Widget* _spacer = nullptr;  // retained
    float _slotHeight = 0.0f;
    int _editingFontSize = 24;
};
