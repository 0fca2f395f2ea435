#include "game/ui/player/npc_message_menu.h"

#include "engine/core/log.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_action.h"
#include "game/data/static/game_globals.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"

namespace {

struct Speaker {
    const char* json;
    const char* atlas;
    float scale;
    bool mirrored;
    eng::Vec2 position;
};

// The guide scarecrow is drawn facing the bubble already and stands lower
// and further left than the visitors, whose skeletons are cut at the waist.
Speaker speakerOf(NPCMessageMenu::NPC npc) {
    switch (npc) {
        case NPCMessageMenu::PENNY:
            return {"npc/penny/penny_talk.json", "npc/penny/penny_talk.atlas", 4.5f, true, {0, 0}};
        case NPCMessageMenu::RANDY:
            return {"npc/randy/randy_talk.json", "npc/randy/randy_talk.atlas", 3.3f, true, {0, 0}};
        case NPCMessageMenu::SCARECROW:
            return {"npc/scarecrow/scarecrow.json",
                    "npc/scarecrow/scarecrow.atlas",
                    1.0f,
                    false,
                    {-200, -80}};
        case NPCMessageMenu::DOROTHY:
        default:
            return {"npc/dorothy/dorothy_talk.json",
                    "npc/dorothy/dorothy_talk.atlas",
                    4.65f,
                    true,
                    {0, 0}};
    }
}

constexpr const char kSpeakerName[] = "speaker";
// The layout's own timeline, replaced when a reused overlay plays it again.
constexpr int kTimelineTag = 0x7a1c;
// The area a text needs over its one-line size, for the lines it will wrap into.
constexpr float kAreaMargin = 1.3f;

}  // namespace

void NPCMessageMenu::tryOpen(NPC npc, const std::string& text, TutorialContent content) {
    if (NPCMessageMenu* shown = findPopup<NPCMessageMenu>()) {
        // The shown dialogue may be the one whose tap is reporting right now;
        // that tap closes it, so the tutorial it reported to is not told twice.
        eng::log("Tutmenu exist");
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
    _messageText = nullptr;
    if (!_framed) {
        LayoutPopup::initFromRootNode();
        _framed = true;
    }
    _panel = findNamedChild<eng::Node>(this, "panel", "panel is null");
    addSpeaker();
    _speechBubble =
        _panel ? findNamedChild<eng::Node>(_panel, "speech_bubble", "speech_bubble is null")
               : nullptr;
    eng::ui::Text* text = _speechBubble ? findNamedChild<eng::ui::Text>(
                                              _speechBubble, "message_text", "message_text is null")
                                        : nullptr;
    if (_speechBubble && text) {
        makeLabel(text);
        _baseBubbleSize = _speechBubble->getContentSize();
        _baseTextSize = text->getContentSize();
        text->setLineSpacing(kLineSpacing);
        _messageText = text;
        setMessage(_message);
    }
    if (eng::ui::TimelineAction* timeline =
            eng::ui::LayoutLoader::createTimeline(getSourceFileName())) {
        stopActionByTag(kTimelineTag);
        timeline->setTag(kTimelineTag);
        runAction(timeline);
        timeline->play("spine_animation", false);
    }
    _textHeightCap = _padPhone == "pad" ? kPadTextHeightCap : kPhoneTextHeightCap;
}

void NPCMessageMenu::addSpeaker() {
    auto* holder = findNamedChild<eng::Node>(this, "npc_spine", "npc_spine is null");
    if (!holder) return;
    holder->removeChildByName(kSpeakerName);
    _speaker = nullptr;
    const Speaker speaker = speakerOf(_npc);
    eng::SkeletonAnimation* skin =
        eng::SkeletonAnimation::createWithJsonFile(speaker.json, speaker.atlas, speaker.scale);
    if (!skin) return;
    if (speaker.mirrored) skin->setScaleX(-1.0f);
    skin->setPosition(speaker.position);
    skin->setAnimation(0, "talk", true);
    holder->addChild(skin, 0, kSpeakerName);
    _speaker = skin;
}

void NPCMessageMenu::fitBubble() {
    if (!_messageText || !_speechBubble) return;
    const eng::Size rendered = _messageText->getAutoRenderSize();
    const float needed = rendered.width * (rendered.height + kLineSpacing) * kAreaMargin;
    const float baseArea = _baseTextSize.width * _baseTextSize.height;
    if (baseArea <= 0 || needed <= baseArea) return;
    const float growth = needed / baseArea;
    eng::Size text(_baseTextSize.width * growth, _baseTextSize.height * growth);
    const float cap = static_cast<float>(_textHeightCap);
    if (text.height >= cap) {
        // Past the cap the text keeps its grown area by widening.
        text.width = text.width * text.height / cap;
        text.height = cap;
    }
    _messageText->setTextAreaSize(text);
    _speechBubble->setContentSize(
        eng::Size(_baseBubbleSize.width - _baseTextSize.width + text.width,
                  _baseBubbleSize.height - _baseTextSize.height + text.height));
}

void NPCMessageMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (eng::EventListenerTouchOneByOne* listener = getTouchListener()) {
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { onTapEnded(); };
    }
}

void NPCMessageMenu::onTapEnded() {
    if (!isReady() || isClosing()) return;
    // Told before the overlay goes, so a tutorial opening its next dialogue
    // from this message finds the overlay still there.
    if (const char* key = tutorialKeyOf(_curTutorial)) {
        Utils::sendMessageToTutorialListener(key, kTaughtMessage);
    }
    close();
}

void NPCMessageMenu::onExit() {
    _panel = nullptr;
    _speechBubble = nullptr;
    _messageText = nullptr;
    _speaker = nullptr;
    eng::log("npc msg menu exit");
    LayoutPopup::onExit();
}
