/*
 * Shows one guild member's request for help as a list row and sends the player's help when its
 * button is tapped. initRow finds the widgets and wires the button once; setData then fills them
 * and stores the request's ids, which the tap handler later sends. Whether the button is visible
 * doubles as the row's state: a hidden button marks a request the player cannot answer from here.
 * After a tap the row has itself removed through the wrapper.
 */
#include "game/ui/social/general_help_slot.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/guild_help_sender.h"
#include "game/ui/social/guild_row_texts.h"
#include "game/ui/social/help_list_wrapper.h"
#include "game/ui/social/main_ui_help_popup.h"

namespace {
std::string textOf(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}
}  // namespace

GeneralHelpSlot* GeneralHelpSlot::create(const eng::ui::Widget* rowTemplate,
                                         HelpListWrapper* wrapper) {
    return createTemplateRow<GeneralHelpSlot>(rowTemplate, wrapper);
}

// Returns false before anything is looked up when the template gives no row. Widgets missing after
// that are tolerated: they stay null and setData skips them.
bool GeneralHelpSlot::initRow(const eng::ui::Widget* rowTemplate, HelpListWrapper* wrapper) {
    if (!initFromTemplate(rowTemplate)) return false;
    setTouchEnabled(true);
    // The row reacts to touches but lets them through, so a drag that starts on it can still reach
    // the list behind.
    setSwallowTouches(false);
    // A plain pointer without a reference; it may be null, in which case a tap sends the help but
    // removes no row.
    _wrapper = wrapper;
    _panel = findNamedChild<eng::ui::Widget>(this, "panel", "panel is null");
    _nameText = findNamedChild<eng::ui::Text>(_panel, "name_text", "nameText is null");
    _targetText = findNamedChild<eng::ui::Text>(_panel, "target_text", "targetText is null");
    _timeText = findNamedChild<eng::ui::Text>(_panel, "time_text", "timeText is null");
    _rankText = findNamedChild<eng::ui::Text>(_panel, "member_rank_text", "rankText is null");
    eng::Node* star = findNamedChild<eng::Node>(_panel, "score_star", "scoreStar is null");
    _levelText = findNamedChild<eng::ui::Text>(star, "level_text", "levelText is null");
    _progressBar = findNamedChild<eng::ui::ImageView>(_panel, "score_bar", "scoreBar is null");
    // The layout's width is the full bar and must be remembered here, because setData overwrites
    // it. Measuring it there would shrink the bar further with each update.
    if (_progressBar) _progressBarFullWidth = _progressBar->getContentSize().width;
    _countText = findNamedChild<eng::ui::Text>(_panel, "count_text", "countText is null");
    _icon = findNamedChild<eng::ui::ImageView>(_panel, "icon", "icon is null");
    _helpButton = findNamedChild<eng::ui::Button>(_panel, "help_button", "helpButton is null");
    if (_helpButton) {
        addMenuPressFeedback(_helpButton);
        _helpButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            helpBtOnTouch(sender, type);
        });
        auto* label = findNamedChild<eng::ui::Text>(_helpButton, "help_button_text",
                                                    "helpButtonText is null");
        if (label) {
            Utils::setFontStyle(label);
            label->setString(textOf("normalPhase.help"));
        }
    }
    // Nothing in this class shows the rank again, so help rows stay without it.
    if (_rankText) _rankText->setVisible(false);
    return true;
}

// Without a command or a payload the row keeps what it showed before. The fields are copied
// because the row does not hold on to the command, and the tap comes later.
void GeneralHelpSlot::setData(const MQTTCommand* command) {
    const auto* request = command ? command->getPayloadAs<MHCommandPayload>() : nullptr;
    if (!request) return;
    _helpRequestId = request->help_request_id;
    _worldObjectId = request->world_object_id;
    _worldObjectModelId = request->world_object_model_id;
    _helpType = request->help_type;
    _requesterUserId = request->requester_user_id;
    _requesterLevel = request->author_level;
    // The elapsed time is worked out once per call and does not advance by itself; another setData
    // is needed to refresh it.
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    if (_timeText) _timeText->setString(elapsedTimeText(request->created, now));
    if (_countText) {
        _countText->setString(std::to_string(request->help_count) + "/" +
                              std::to_string(request->help_limit));
    }
    // The share is capped at the full width. With a full width of 200, 3 of 5 helps give 0.6 and a
    // bar of 120, while 7 of 5 stop at 200. The count text above is not capped and would read 7/5.
    if (_progressBar) {
        // A guild that allows no helpers shows an empty bar.
        const float done = request->help_limit > 0
                               ? std::min(1.0f, static_cast<float>(request->help_count) /
                                                    static_cast<float>(request->help_limit))
                               : 0.0f;
        _progressBar->setContentSize(
            eng::Size(done * _progressBarFullWidth, _progressBar->getContentSize().height));
    }
    // This also decides what isOwnHelp returns, so hiding the button for another reason would
    // block the help as well.
    if (_helpButton) _helpButton->setVisible(!request->shown);
    if (_nameText) _nameText->setString(memberNameOf(_requesterUserId, request->author_name));
    if (_targetText) _targetText->setString(textOf("worldObject." + _worldObjectModelId + ".name"));
    if (_levelText) _levelText->setString(std::to_string(_requesterLevel));
    // An empty path means there is no picture to load, and the icon then keeps the one it has.
    const std::string icon = picturePathForId("shop_item/", _worldObjectModelId);
    if (_icon && !icon.empty()) _icon->loadTexture(icon);
}

// Derived from the button instead of a field of its own; a row whose layout lacks the button
// counts as own too.
bool GeneralHelpSlot::isOwnHelp() const { return !_helpButton || !_helpButton->isVisible(); }

void GeneralHelpSlot::helpBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type) || isOwnHelp()) return;
    // Sent while the row is still in the list, since the call takes the row's button along with
    // the stored ids.
    sendGuildHelp(
        {_helpType, _helpRequestId, _worldObjectId, _worldObjectModelId, _requesterUserId},
        _helpButton);
    // The button's own handler runs now: the row outlives its removal until
    // the frame ends.
    retain();
    HelpListWrapper* wrapper = _wrapper;
    if (wrapper) wrapper->removeHelpSlot(this);
    // Balances the retain above. A plain release could destroy the row right here, if the list
    // held the last other reference, with its listener still on the stack.
    autorelease();
    MainUIHelpPopup::tryClose();
}
