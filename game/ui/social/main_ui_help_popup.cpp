/*
 * Slides an offer to help a guild member up from below the panel's home and back down again.
 * tryOpen hands the command to setData, the overridden setup methods find, fill and wire the
 * nodes, and addOpenAction starts the rise. The help button and tryClose both leave through
 * slideAway, whose slide ends in close(). The _leaving flag blocks further taps and slides from
 * then until reset() clears it for the next offer.
 */
#include "game/ui/social/main_ui_help_popup.h"

#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/ui/social/guild_row_texts.h"

MainUIHelpPopup::MainUIHelpPopup() : LayoutPopup(kClassName, OutsideTouch::Stays, OnClose::Hides) {}

MainUIHelpPopup* MainUIHelpPopup::create() { return eng::createAutoreleased<MainUIHelpPopup>(); }

void MainUIHelpPopup::tryOpen(const MQTTCommand* command) {
    // A command without this payload is turned away before a popup is looked up or made, since
    // setData would ignore it and leave nothing to offer.
    if (!command || !command->getPayloadAs<MHCommandPayload>()) return;
    if (MainUIHelpPopup* shown = findPopup<MainUIHelpPopup>()) {
        // A panel still on its way down is visible too, so a command arriving during that slide is
        // ignored.
        if (shown->isVisible()) return;
        shown->setData(command);
        shown->reopen(false);
        return;
    }
    tryOpenPopup<MainUIHelpPopup, MainUIHelpPopupReader>(
        [command](MainUIHelpPopup* popup) { popup->setData(command); });
}

void MainUIHelpPopup::tryClose() {
    if (MainUIHelpPopup* popup = findPopup<MainUIHelpPopup>()) popup->slideAway();
}

void MainUIHelpPopup::setData(const MQTTCommand* command) {
    const auto* request = command ? command->getPayloadAs<MHCommandPayload>() : nullptr;
    if (!request) return;
    _request = {request->help_type, request->help_request_id, request->world_object_id,
                request->world_object_model_id, request->requester_user_id};
    _requesterName = request->author_name;
    _requesterLevel = request->author_level;
}

void MainUIHelpPopup::initFromRootNode() {
    // No black screen: the farm stays in view and in play around the panel.
    fitToScreenFrame();
    _panel = findNamedChild<eng::ui::Widget>(this, "button_help_small_popup",
                                             "buttonHelpSmallPopup is null");
    // Both slides measure from this place, so it is taken before addOpenAction lowers the panel
    // for the first time.
    if (_panel) _panelHome = _panel->getPosition();
    _levelText = findNamedChild<eng::ui::Text>(_panel, "level_text", "levelText is null");
    _farmNameText = findNamedChild<eng::ui::Text>(_panel, "farm_name_text", "farmNameText is null");
    _targetNameText =
        findNamedChild<eng::ui::Text>(_panel, "target_name_text", "targetNameText is null");
    _helpButton = findNamedChild<eng::ui::Button>(_panel, "help_button", "helpButton is null");
    _helpButtonText =
        findNamedChild<eng::ui::Text>(_helpButton, "help_button_text", "helpButtonText is null");
    makeLabel(_farmNameText);
    makeLabel(_targetNameText);
    if (_levelText) _levelText->setTouchEnabled(false);
    if (_helpButtonText) {
        _helpButtonText->setTouchEnabled(false);
        Utils::forceSetFontStyle(_helpButtonText);
    }
    addMenuPressFeedback(_helpButton);
}

void MainUIHelpPopup::loadDataToNode() {
    LanguageManager* texts = LanguageManager::getInstance();
    if (_farmNameText) {
        _farmNameText->setString(memberNameOf(_request.requesterUserId, _requesterName));
    }
    if (_targetNameText) {
        // The name is looked up by model id: an id of barn would give the key
        // worldObject.barn.name.
        _targetNameText->setString(
            texts->getStringForKey("worldObject." + _request.worldObjectModelId + ".name"));
    }
    if (_levelText) _levelText->setString(std::to_string(_requesterLevel));
    if (_helpButtonText) _helpButtonText->setString(texts->getStringForKey("normalPhase.help"));
}

void MainUIHelpPopup::addTouchEvent() {
    // No catch-all listener: touches beside the button reach the farm.
    if (_helpButton) {
        _helpButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            helpBtOnToucha(sender, type);
        });
    }
    addOpenAction();
}

void MainUIHelpPopup::reset() {
    // Still set from the slide that hid the popup; left so, the new offer could be neither
    // answered nor slid away.
    _leaving = false;
    addOpenAction();
}

void MainUIHelpPopup::slideAway() {
    // A second call during the slide would start it over and put off close().
    if (!isReady() || isClosing() || _leaving) return;
    _leaving = true;
    addCloseAction();
}

eng::Vec2 MainUIHelpPopup::belowHome() const {
    // The scale counts because the content size is unscaled: a height of 200 at scale 0.5 lowers
    // the panel by 100. Without a panel the result is its home.
    const float height = _panel ? _panel->getContentSize().height * _panel->getScaleY() : 0.0f;
    return eng::Vec2(_panelHome.x, _panelHome.y - height);
}

void MainUIHelpPopup::addOpenAction() {
    if (!_panel) return;
    // Both slides share one tag, so a new one replaces the old and two moves never pull at the
    // panel together.
    _panel->stopActionByTag(kSlideActionTag);
    _panel->setPosition(belowHome());
    eng::Action* rise = eng::MoveTo::create(kSlideSeconds, _panelHome);
    rise->setTag(kSlideActionTag);
    _panel->runAction(rise);
}

void MainUIHelpPopup::addCloseAction() {
    if (!_panel) {
        // With no panel there is no action to call close() at its end, so it is called here.
        close();
        return;
    }
    _panel->stopActionByTag(kSlideActionTag);
    // The popup closes only after the panel has sunk; stopping this action by its tag also drops
    // the pending close().
    eng::Action* sink = eng::Sequence::create(eng::MoveTo::create(kSlideSeconds, belowHome()),
                                              eng::CallFunc::create([this] { close(); }));
    sink->setTag(kSlideActionTag);
    _panel->runAction(sink);
}

void MainUIHelpPopup::helpBtOnToucha(eng::Ref* sender, eng::ui::TouchEventType type) {
    // pressFeedback comes first so that the button reacts even to a tap that is then ignored. An
    // empty request id marks an offer already spent.
    if (!pressFeedback(sender, type) || _leaving || _request.helpRequestId.empty()) return;
    // A copy of its own, so the chat gets the right id whatever happens to _request in between.
    const std::string requestId = _request.helpRequestId;
    sendGuildHelp(_request, _helpButton);
    MQTTManager::getInstance()->addUnReadHelpCount(-1);
    if (GuildChatMenu* chat = GuildChatMenu::findInRunningScene()) {
        chat->removeHelpSlotById(requestId);
        chat->updateTapNoti();
    }
    // Helped once: the offer is spent, whatever a second tap does before
    // the panel is gone.
    _request = {};
    slideAway();
}
