/*
 * Offers the player a guild, sends the join once per tap and waits for the answer under a spinner
 * and a timer. While _joinSent is set, further taps on the button are ignored. A refusal and a
 * time-out both end the wait in stopWaiting, which frees the button and lets the player leave; a
 * refusal then closes the popup as well, while a time-out leaves it open for another try.
 */
#include "game/ui/social/guild_join_popup.h"

#include <utility>

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/repeat.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"

namespace {
// The time-out's action on the popup, stopped when an answer comes first.
constexpr int kTimeoutActionTag = 5142;

// Each text of the board and the key it shows.
constexpr std::pair<const char*, const char*> kBoardTexts[] = {
    {"benefit_text", "normalPhase.tonsOfBenefits"},
    {"coin_text", "normalPhase.moreCoin"},
    {"xp_text", "normalPhase.moreXp"},
    {"friend_help_text", "normalPhase.friendHelp"},
    {"train_order_text", "normalPhase.trainOrder"},
};
}  // namespace

// Outside touches are left to the rule that addTouchEvent sets up.
GuildJoinPopup::GuildJoinPopup() : LayoutPopup(kClassName, OutsideTouch::Stays) {}

GuildJoinPopup* GuildJoinPopup::create() { return eng::createAutoreleased<GuildJoinPopup>(); }

void GuildJoinPopup::tryOpen() { tryOpenPopup<GuildJoinPopup, GuildJoinPopupReader>(); }

void GuildJoinPopup::tryClose() { tryClosePopup<GuildJoinPopup>(); }

// An answer may come when the popup is already gone, and then nothing happens. The wait ends
// before the close, so that the time-out cannot run out while the popup is leaving.
void GuildJoinPopup::joinRefused() {
    GuildJoinPopup* popup = findPopup<GuildJoinPopup>();
    if (!popup) return;
    popup->stopWaiting();
    popup->close();
}

void GuildJoinPopup::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* board = findNamedChild<eng::Node>(this, "pop_up_bg", "popUpBg is null");
    _joinButton = findNamedChild<eng::ui::Button>(board, "join_button", "joinButton is null");
    addMenuPressFeedback(_joinButton);
    _loadingIcon = findNamedChild<eng::Node>(this, "loading_icon", "loadingIcon is null");
    if (_loadingIcon) _loadingIcon->setVisible(false);
    _joinSent = false;
    _closable = false;
}

void GuildJoinPopup::loadDataToNode() {
    LanguageManager* texts = LanguageManager::getInstance();
    eng::Node* board = getChildByName("pop_up_bg");
    eng::Node* title = findNamedChild<eng::Node>(board, "title_node", "titleNode is null");
    auto* titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(titleText);
    if (titleText) titleText->setString(texts->getStringForKey("normalPhase.neighborhood"));
    // A text missing from the layout is passed over, and the rest still get their words.
    for (const auto& [name, key] : kBoardTexts) {
        auto* text = findNamedChild<eng::ui::Text>(board, name, "boardText is null");
        makeLabel(text);
        if (text) text->setString(texts->getStringForKey(key));
    }
    auto* joinText =
        findNamedChild<eng::ui::Text>(_joinButton, "join_button_text", "joinButtonText is null");
    makeLabel(joinText);
    if (joinText) joinText->setString(texts->getStringForKey("normalPhase.joinNow"));
}

void GuildJoinPopup::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    // Modal until a join goes unanswered; then a touch outside the board
    // lets the player go.
    if (eng::EventListenerTouchOneByOne* listener = getTouchListener()) {
        // Set after the base class's call, so that this handler is the one that stays. It reads
        // _closable at the moment of the touch, so the listener need not be changed when a wait
        // begins or ends.
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
            if (_closable) close();
        };
    }
    if (_joinButton) {
        _joinButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            joinBtOnTouch(sender, type);
        });
    }
}

void GuildJoinPopup::joinBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Sent once: the button gives no feedback until the wait is over.
    if (_joinSent || !pressFeedback(sender, type)) return;
    _joinSent = true;
    // A second try after a time-out makes the popup modal again.
    _closable = false;
    MQTTManager::getInstance()->joinGuild();
    // Greyed while the answer is awaited: the tap was taken.
    if (_joinButton) _joinButton->setGrey(true);
    if (_loadingIcon) {
        _loadingIcon->setVisible(true);
        // A spin left running would add to the new one and turn the icon too fast.
        _loadingIcon->stopAllActions();
        _loadingIcon->runAction(
            eng::RepeatForever::create(eng::RotateBy::create(kSpinSecondsPerTurn, 360.0f)));
    }
    // Keeps to a single timer, so that an older one cannot cut a new wait short.
    stopActionByTag(kTimeoutActionTag);
    eng::Action* timeout = eng::Sequence::create(
        eng::DelayTime::create(kJoinTimeoutSeconds), eng::CallFunc::create([this] {
            eng::log("No answer to the guild join in %g s", kJoinTimeoutSeconds);
            // This stops the very action that is running, so it stays the last call in the
            // callback.
            stopWaiting();
        }));
    // The tag is how stopWaiting finds the timer again when an answer comes first.
    timeout->setTag(kTimeoutActionTag);
    runAction(timeout);
}

// Undoes all that a tap on the join button set up. It also works with no wait under way, and then
// still makes the popup closable.
void GuildJoinPopup::stopWaiting() {
    stopActionByTag(kTimeoutActionTag);
    if (_loadingIcon) {
        _loadingIcon->stopAllActions();
        _loadingIcon->setVisible(false);
    }
    if (_joinButton) _joinButton->setGrey(false);
    // Both flags change together: the player may now try again or touch outside to leave.
    _joinSent = false;
    _closable = true;
}
