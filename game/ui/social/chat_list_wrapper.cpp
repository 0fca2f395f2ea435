/*
 * Runs the guild chat tab: it adds a row for each guild message command, and it sends what the
 * player types. The send button only opens the keyboard; the text goes out in editBoxReturn, and
 * its row appears later through addItemByCommand. Editing puts a spacer at the end of the list and
 * ending it takes the spacer out again, so code that adds rows must allow for a last item that is
 * no message. The edit box, row template and spacer are retained here and released in the
 * destructor.
 */
#include "game/ui/social/chat_list_wrapper.h"

#include "engine/actions/scale_actions.h"
#include "engine/render/layer_color.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/platform_info_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/user_message_slot.h"
#include "shared/social_rules/player_text.h"

namespace {
constexpr const char kInputBackground[] = "UI/ui_images/transparent.png";
// Taken off both sides of the input area: an area 300 wide gives a box 280 wide, placed at x = 10.
constexpr float kInputInset = 10.0f;
constexpr int kPadEditingFontSize = 32;
// Shared by the growing of a new row and the scroll that follows the opening of the keyboard.
constexpr float kScrollSeconds = 0.3f;
// The author role of every member's own message.
constexpr int kMemberRole = 1;
const char kSpacerLayer[] = "spacer_shade";

// Keeps the width, so that must be set beforehand. The shade is a child with a size of its own and
// has to be resized along with the spacer.
void setSpacerHeight(eng::ui::Widget* spacer, float height) {
    const eng::Size size(spacer->getContentSize().width, height);
    spacer->setContentSize(size);
    if (eng::Node* shade = spacer->getChildByName(kSpacerLayer)) shade->setContentSize(size);
}
}  // namespace

// Builds the wrapper on the heap before handing it out, so its address stays the same when the
// unique_ptr moves. The edit box's delegate and the button's listener both rely on that address.
std::unique_ptr<ChatListWrapper> ChatListWrapper::create(eng::ui::Widget* panel) {
    std::unique_ptr<ChatListWrapper> wrapper(new ChatListWrapper());
    ChatListWrapper& w = *wrapper;
    w._panel = panel;
    w._list = findNamedChild<eng::ui::ListView>(panel, "chat_listview", "chatList is null");
    auto* input = findNamedChild<eng::ui::Widget>(panel, "text_input", "textInput is null");
    if (input) {
        const eng::Size area = input->getContentSize();
        w._editBox = eng::ui::EditBox::create(eng::Size(area.width - 2 * kInputInset, area.height),
                                              kInputBackground);
    }
    if (w._editBox) {
        // The extra reference keeps the box alive until the destructor, even if the panel goes
        // first, so that its delegate can still be cleared there.
        w._editBox->retain();
        w._editBox->setName("chat_edit_box");
        w._editBox->setAnchorPoint(eng::Vec2::ZERO);
        w._editBox->setPosition(eng::Vec2(kInputInset, 0));
        w._editBox->setFontSize(24);
        w._editBox->setFontColor(eng::Color4B(0, 0, 0, 255));
        w._editBox->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
        w._editBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
        w._editBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
        w._editBox->setMaxLength(kMaxMessageLength);
        w._editBox->setDelegate(&w);
        input->addChild(w._editBox);
    }
    w._rowTemplate = loadTemplateWidget(menuLayoutPath(kRowFile), "super_bg");
    if (w._rowTemplate) {
        // Kept for the wrapper's whole life, because each new row is created from it.
        w._rowTemplate->retain();
        w._slotHeight = w._rowTemplate->getContentSize().height;
    } else {
        eng::log("%s: super_bg is null", menuLayoutPath(kRowFile).c_str());
    }
    w._sendButton = findNamedChild<eng::ui::Button>(panel, "chat_bt", "chatBt is null");
    if (w._sendButton) {
        addMenuPressFeedback(w._sendButton);
        ChatListWrapper* self = &w;
        w._sendButton->addTouchEventListener(
            [self](eng::Ref* sender, eng::ui::TouchEventType type) {
                self->messageBtOnTouch(sender, type);
            });
    }
    const float rowWidth = w._rowTemplate ? w._rowTemplate->getContentSize().width : 0.0f;
    const float listHeight = w._list ? w._list->getContentSize().height : 0.0f;
    w._spacer = eng::ui::Widget::create();
    // The list drops the spacer whenever editing ends; this reference lets the same widget be put
    // back the next time.
    w._spacer->retain();
    w._spacer->setName("keyboard_spacer");
    w._spacer->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 128)), 0, kSpacerLayer);
    w._spacer->setContentSize(eng::Size(rowWidth, 0));
    // A starting height only: editBoxEditingDidBegin computes it anew from the last row each time.
    setSpacerHeight(w._spacer, listHeight - w._slotHeight);
    if (_padPhone != "phone") w._editingFontSize = kPadEditingFontSize;
    return wrapper;
}

ChatListWrapper::~ChatListWrapper() {
    if (_editBox) {
        // The box may outlive this wrapper in the panel, so it must not keep a pointer to it.
        _editBox->setDelegate(nullptr);
        _editBox->release();
    }
    if (_rowTemplate) _rowTemplate->release();
    if (_spacer) _spacer->release();
}

void ChatListWrapper::setVisible(bool visible) {
    if (_panel) _panel->setVisible(visible);
}

void ChatListWrapper::addItemByCommand(const MQTTCommand* command, bool animate) {
    if (!command || command->getType() != MQTTCommand::guildMessageType || !_list) return;
    UserMessageSlot* row = UserMessageSlot::create(_rowTemplate);
    if (!row) return;
    row->setData(command);
    if (animate) {
        row->setScale(0.5f);
        row->runAction(eng::ScaleTo::create(kScrollSeconds, 1.0f));
        row->addAppearAction();
    }
    // While the keyboard is up the spacer is in the list, and the row goes in at its index, which
    // pushes the spacer down and keeps it last.
    const long spacerAt = _list->getIndex(_spacer);
    if (spacerAt >= 0) {
        _list->insertCustomItem(row, spacerAt);
    } else {
        _list->pushBackCustomItem(row);
    }
    // Checked after the insertion, and one item goes per call: with 49 rows the new one makes 50,
    // the oldest is removed and 49 remain. The spacer counts as an item too.
    if (_list->getItems().size() >= static_cast<size_t>(kRowLimit)) _list->removeItem(0);
}

// Needs a list; the caller checks for it. It measures the last item whatever that is, so it has to
// be asked before the spacer is added.
float ChatListWrapper::lastRowHeight() const {
    const auto& items = _list->getItems();
    return items.empty() ? 0.0f : items.back()->getContentSize().height;
}

void ChatListWrapper::messageBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type) || _editing || !_editBox) return;
    _editBox->openKeyboard();
}

void ChatListWrapper::editBoxEditingDidBegin(eng::ui::EditBox* box) {
    if (box) box->setFontSize(_editingFontSize);
    if (!_list) return;
    const float listHeight = _list->getContentSize().height;
    // Measured before the spacer goes in, since afterwards the content would be longer than the
    // list in any case.
    const bool overflowing = _list->getInnerContainerSize().height > listHeight;
    // With no row the whole list is shade; else the last row stays in view.
    setSpacerHeight(_spacer, listHeight - lastRowHeight());
    if (_list->getIndex(_spacer) < 0) _list->pushBackCustomItem(_spacer);
    // The new content height is needed at once for the percentage below, so the layout cannot wait
    // for the next frame.
    _list->forceDoLayout();
    if (overflowing) {
        const float scrollable = _list->getInnerContainerSize().height - listHeight;
        const float spacer = _spacer->getContentSize().height;
        // Jumps back to where the bottom was before the spacer came, so the scroll starts from
        // there. With a list of 600, content of 900 and a last row of 100, the spacer is 500 and
        // the content 1400 (no margins). Scrollable is 800, and 100 * (800 - 500) / 800 gives 37.5
        // percent, an offset of 300, the old bottom.
        _list->jumpToPercentVertical(100.0f * (scrollable - spacer) / scrollable);
    }
    _list->scrollToBottom(kScrollSeconds, true);
    _editing = true;
}

void ChatListWrapper::editBoxEditingDidEnd(eng::ui::EditBox*) {
    if (!_list) return;
    const long spacerAt = _list->getIndex(_spacer);
    if (spacerAt >= 0) _list->removeItem(spacerAt);
    // Laid out again first, so that the jump goes to the bottom of the list without the spacer.
    _list->forceDoLayout();
    _list->jumpToBottom();
}

// The text is sent before the box is cleared, because sendMessage reads it from the box. A refused
// text is cleared as well. Resetting _editing lets the send button open the keyboard again.
void ChatListWrapper::editBoxReturn(eng::ui::EditBox* box) {
    sendMessage();
    if (box) box->setText("");
    _editing = false;
    PlatformInfoManager::getInstance()->hideActionBar();
}

void ChatListWrapper::sendMessage() {
    if (!_editBox) return;
    const std::string text = _editBox->getText();
    if (text.empty()) return;
    if (!socialrules::mayPostGuildMessage(text)) {
        eng::log("A chat message with a control character is not sent");
        return;
    }
    std::unique_ptr<MQTTCommand> command = MQTTCommand::createForGuildMessage();
    command->setUserId(account_user_id);
    auto* payload = command->getPayloadAs<GuildMessageCommandPayload>();
    UserDataManager* users = UserDataManager::getInstance();
    payload->content = text;
    payload->author_level = users->getUserLevel(UserDataManager::PLAYER);
    payload->author_name = users->getFarmName(UserDataManager::PLAYER);
    payload->author_role = kMemberRole;
    // Stamped with the server's time rather than the device's clock.
    payload->created = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    // The guild's echo of the message adds its row, here as everywhere.
    MQTTManager::getInstance()->publishGuildMessage(*command);
}
