/*
 * Runs the dialogue in which a speaker says one text and a tap ends it, reporting to a tutorial if
 * one is set. tryOpen either refills the dialogue on show or opens a new one; initFromRootNode
 * looks up the layout's parts, brings in the speaker and puts the text in. setMessage may come
 * before that, since it keeps the text for initFromRootNode to apply. A tap goes through
 * onTapEnded, which sends the tutorial's key and then closes the menu.
 */
#include "game/ui/player/npc_message_menu.h"

#include "engine/core/log.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/talking_speaker.h"

namespace {

// The area a text needs over its one-line size, for the lines it will wrap
// into.
constexpr float kAreaMargin = 1.3f;

}  // namespace

void NPCMessageMenu::tryOpen(NPC npc, const std::string& text, TutorialContent content) {
    if (NPCMessageMenu* shown = findPopup<NPCMessageMenu>()) {
        // The shown dialogue may be the one whose tap is reporting right now;
        // that tap closes it, so the tutorial it reported to is not told twice.
        eng::log("Tutmenu exist");
        // Speaker and text go in before initFromRootNode, which reads both.
        shown->setNPC(npc);
        shown->setMessage(text);
        shown->setCurTutorial(NO_TUTORIAL);
        shown->initFromRootNode();
        return;
    }
    tryOpenPopup<NPCMessageMenu, NPCMessageMenuReader>([&](NPCMessageMenu* menu) {
        menu->setNPC(npc);
        menu->setMessage(text);
        menu->setCurTutorial(content);
    });
}

void NPCMessageMenu::tryClose() { tryClosePopup<NPCMessageMenu>(); }

const char* NPCMessageMenu::tutorialKeyOf(TutorialContent content) {
    switch (content) {
        case FARMSLOT_HARVEST:
            return "farmslot_harvest_tutorial";
        case FARMSLOT_MULTIPLY:
            return "farmslot_multiply_tutorial";
        case RANCH_ACTIVATE:
            return "ranch_activate_tutorial";
        case FARM_NAME:
            return "farm_name_tutorial";
        case MACHINE_BUY:
            return "machine_buy_tutorial";
        case FEEDMILL_BUY:
            return "feedmill_buy_tutorial";
        case FARMSLOT_BUY:
            return "farmslot_buy_tutorial";
        case VISITOR_ORDER:
            return "visitor_order_tutorial";
        case TRUCK_ORDER:
            return "truck_order_tutorial";
        case VISIT_OTHERWORLD:
            return "visit_otherworld_tutorial";
        case COWRANCH_BUY:
            return "cowranch_buy_tutorial";
        case ROADSIDESHOP:
            return "roadsideshop_tutorial";
        case NEWSPAPER:
            return "newspaper_tutorial";
        case GUILDUI:
            return "guildui_tutorial";
        case MARKHELP_CONSTRUCTION:
            return "markhelp_construction_tutorial";
        case MARKHELP_PRODUCTION:
            return "markhelp_production_tutorial";
        case GUILD_CHAT:
            return "guild_chat_tutorial";
        case NO_TUTORIAL:
        // A content without a case of its own ends here as well, and onTapEnded then sends
        // nothing: a new tutorial needs a case above.
        default:
            return nullptr;
    }
}

void NPCMessageMenu::setMessage(const std::string& message) {
    _message = message;
    if (!_messageText) return;
    _messageText->setString(_message);
    fitBubble();
}

void NPCMessageMenu::initFromRootNode() {
    // Stays null unless both bubble and text are found, so that setMessage then only stores the
    // string.
    _messageText = nullptr;
    // The base class's part runs once per menu, while the rest runs again each time tryOpen
    // refills it.
    if (!_framed) {
        LayoutPopup::initFromRootNode();
        _framed = true;
    }
    _panel = findNamedChild<eng::Node>(this, "panel", "panel is null");
    // The cast goes by number, so NPC and TalkingSpeaker must keep the same values for the same
    // speaker.
    _speaker = showTalkingSpeaker(findNamedChild<eng::Node>(this, "npc_spine", "npc_spine is null"),
                                  static_cast<TalkingSpeaker>(_npc));
    _speechBubble =
        _panel ? findNamedChild<eng::Node>(_panel, "speech_bubble", "speech_bubble is null")
               : nullptr;
    eng::ui::Text* text = _speechBubble ? findNamedChild<eng::ui::Text>(
                                              _speechBubble, "message_text", "message_text is null")
                                        : nullptr;
    if (_speechBubble && text) {
        makeLabel(text);
        // Measured before the message is applied, as fitBubble computes from these three values.
        _baseBubbleSize = _speechBubble->getContentSize();
        _baseTextSize = text->getContentSize();
        _baseTextPosition = text->getPosition();
        text->setLineSpacing(kLineSpacing);
        _messageText = text;
        setMessage(_message);
    }
    playSpeakerEntrance(this, getSourceFileName().c_str());
    _textHeightCap = _padPhone == "pad" ? kPadTextHeightCap : kPhoneTextHeightCap;
}

void NPCMessageMenu::fitBubble() {
    if (!_messageText || !_speechBubble) return;
    const eng::Size rendered = _messageText->getAutoRenderSize();
    const float needed = rendered.width * (rendered.height + kLineSpacing) * kAreaMargin;
    const float baseArea = _baseTextSize.width * _baseTextSize.height;
    // A text within the template's area leaves both sizes as they stand; the test for zero also
    // guards the division below.
    if (baseArea <= 0 || needed <= baseArea) return;
    if (_baseBubbleSize.width <= 0 || _baseBubbleSize.height <= 0) return;
    const float growth = needed / baseArea;
    eng::Size text(_baseTextSize.width * growth, _baseTextSize.height * growth);
    const float cap = static_cast<float>(_textHeightCap);
    // With a cap of 100, a text of 300 by 200 becomes 600 by 100: an area of 60000 either way.
    if (text.height >= cap) {
        // Past the cap the text keeps its grown area by widening.
        text.width = text.width * text.height / cap;
        text.height = cap;
    }
    _messageText->setTextAreaSize(text);
    // The space round the text stays the same: a bubble of 400 by 150 with a text of 300 by 100
    // has 100 and 50 to spare, so a text of 600 by 200 gets a bubble of 700 by 250.
    const eng::Size bubble(_baseBubbleSize.width - _baseTextSize.width + text.width,
                           _baseBubbleSize.height - _baseTextSize.height + text.height);
    _speechBubble->setContentSize(bubble);
    // The bubble's children are placed from its corner: the text keeps its
    // place in the grown bubble.
    _messageText->setPosition(
        eng::Vec2(_baseTextPosition.x * bubble.width / _baseBubbleSize.width,
                  _baseTextPosition.y * bubble.height / _baseBubbleSize.height));
}

void NPCMessageMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (eng::EventListenerTouchOneByOne* listener = getTouchListener()) {
        // Set after the base class's own setup, so this handler is the one that stays.
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { onTapEnded(); };
    }
}

void NPCMessageMenu::onTapEnded() {
    // Taps do nothing until the menu is ready, and one during the closing cannot report the
    // tutorial a second time.
    if (!isReady() || isClosing()) return;
    // Told before the overlay goes, so a tutorial opening its next dialogue
    // from this message finds the overlay still there.
    if (const char* key = tutorialKeyOf(_curTutorial)) {
        Utils::sendMessageToTutorialListener(key, kTaughtMessage);
    }
    close();
}

void NPCMessageMenu::onExit() {
    // With these cleared, a setMessage that comes after the exit no longer reaches the layout's
    // nodes.
    _panel = nullptr;
    _speechBubble = nullptr;
    _messageText = nullptr;
    _speaker = nullptr;
    eng::log("npc msg menu exit");
    LayoutPopup::onExit();
}
