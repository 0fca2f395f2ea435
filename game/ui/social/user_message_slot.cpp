/*
 * Fills one chat row and stretches it to fit its text. initRow copies the template and records its
 * row and text sizes, then setData writes the texts and has adjustSlotSize measure the message.
 * Heights are worked out from the recorded sizes and not the current ones, so a row given another
 * message can shrink again as well as grow.
 */
#include "game/ui/social/user_message_slot.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/delay_time.h"
#include "engine/actions/fade_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/guild_row_texts.h"

UserMessageSlot* UserMessageSlot::create(const eng::ui::Widget* rowTemplate) {
    return createTemplateRow<UserMessageSlot>(rowTemplate);
}

bool UserMessageSlot::initRow(const eng::ui::Widget* rowTemplate) {
    if (!initFromTemplate(rowTemplate)) return false;
    setTouchEnabled(false);
    setSwallowTouches(false);
    _panel = findNamedChild<eng::ui::Widget>(this, "panel", "panel is null");
    _chatText = findNamedChild<eng::ui::Text>(_panel, "chat_text", "chatText is null");
    _highlight = findNamedChild<eng::ui::ImageView>(_panel, "bg", "bg is null");
    _upper = findNamedChild<eng::Node>(_panel, "upper", "upper is null");
    _lower = findNamedChild<eng::Node>(_panel, "lower", "lower is null");
    _nameText = findNamedChild<eng::ui::Text>(_upper, "name_text", "nameText is null");
    _levelText = findNamedChild<eng::ui::Text>(_upper, "level_text", "levelText is null");
    _rankText = findNamedChild<eng::ui::Text>(_upper, "member_rank_text", "rankText is null");
    _timeText = findNamedChild<eng::ui::Text>(_lower, "time_text", "timeText is null");
    // Hidden until addAppearAction shows it.
    if (_highlight) _highlight->setVisible(false);
    if (_rankText) _rankText->setVisible(false);
    // The template's sizes, read before setTextAreaHeight changes them.
    _baseRowSize = getContentSize();
    if (_chatText) _baseChatTextSize = _chatText->getContentSize();
    return true;
}

void UserMessageSlot::setData(const MQTTCommand* command) {
    const auto* message = command ? command->getPayloadAs<GuildMessageCommandPayload>() : nullptr;
    if (!message) return;
    if (_nameText) _nameText->setString(memberNameOf(command->getUserId(), message->author_name));
    if (_levelText) _levelText->setString(std::to_string(message->author_level));
    if (_chatText) _chatText->setString(message->content);
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    if (_timeText) _timeText->setString(elapsedTimeText(message->created, now));
    // Comes after the message is set, because the height follows from the new text's width.
    adjustSlotSize();
}

void UserMessageSlot::adjustSlotSize() {
    // Also keeps the division below from a zero width when the template's text has no size.
    if (!_chatText || _baseChatTextSize.width <= 0) return;
    const float width = _chatText->getAutoRenderSize().width;
    // The width of the unwrapped text is divided by the line width and rounded up: 450 over 200
    // gives 2.25, so 3 lines. With a line height of 20 the area becomes 60 and the row grows by
    // 40. Fewer than two lines pass 0, which setTextAreaHeight turns into the template's height.
    const int lines = static_cast<int>(std::ceil(width / _baseChatTextSize.width));
    setTextAreaHeight(lines < 2 ? 0.0f : static_cast<float>(lines) * _baseChatTextSize.height);
}

void UserMessageSlot::setTextAreaHeight(float height) {
    const float extra = std::max(0.0f, height - _baseChatTextSize.height);
    const eng::Size rowSize(_baseRowSize.width, _baseRowSize.height + extra);
    if (_chatText) {
        _chatText->setTextAreaSize(
            eng::Size(_baseChatTextSize.width, _baseChatTextSize.height + extra));
    }
    if (_panel) _panel->setContentSize(rowSize);
    if (_highlight) _highlight->setContentSize(rowSize);
    setContentSize(rowSize);
    if (_upper) {
        // Positions count from the bottom, so a taller row must lift the name bar to its new top
        // and the text to just below the bar.
        _upper->setPositionY(rowSize.height);
        if (_chatText) _chatText->setPositionY(rowSize.height - _upper->getContentSize().height);
    }
}

void UserMessageSlot::addAppearAction() {
    if (!_highlight) return;
    // A flash still running would otherwise hide the highlight in the middle of the new one. The
    // opacity is restored because the last fade left it at zero.
    _highlight->stopAllActions();
    _highlight->setOpacity(255);
    _highlight->setVisible(true);
    _highlight->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f),
                                                eng::FadeOut::create(0.5f), eng::Hide::create()));
}
