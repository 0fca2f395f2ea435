#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Invites a player without a guild to join one: the benefits and one join
// button. The player names no guild; the server picks one and its answer
// closes the popup. While the popup shows, it takes every touch.
//
// The server may refuse (every guild full) or never answer: a refusal
// closes the popup as "not joined", and after kJoinTimeoutSeconds without
// an answer the spinner stops, the join button works again and a touch
// outside the board closes the popup.
class GuildJoinPopup : public LayoutPopup {
public:
    static constexpr const char kClassName[] = "GuildJoinPopup";
    static constexpr const char kLayoutFile[] = "guild_join_popup";
    static constexpr float kJoinTimeoutSeconds = 15.0f;
    static constexpr float kSpinSecondsPerTurn = 1.0f;

    static GuildJoinPopup* create();
    // Opens the popup unless it shows already.
    static void tryOpen();
    // Closes it when it shows (the join answer came).
    static void tryClose();
    // The server refused the join: the popup stops waiting and closes.
    static void joinRefused();

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;

    bool isJoinSent() const { return _joinSent; }
    // A touch outside the board closes the popup: only once a join has
    // gone unanswered.
    bool isClosable() const { return _closable; }
    eng::Node* getLoadingIcon() const { return _loadingIcon; }

protected:
    GuildJoinPopup();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void joinBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // No answer is coming: the spinner stops and the join may be sent again.
    void stopWaiting();

    eng::ui::Button* _joinButton = nullptr;
    eng::Node* _loadingIcon = nullptr;
    bool _joinSent = false;
    bool _closable = false;
};

class GuildJoinPopupReader : public eng::ui::ClassNodeReader<GuildJoinPopupReader, GuildJoinPopup> {
};
