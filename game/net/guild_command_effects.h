#pragma once

#include <cstdint>
#include <string>

#include "game/data/seams/seam.h"

class MQTTCommand;

// What the guild's broker commands change above the server link: the guild
// chat menu and the guild popups, the machine a member helped, the texts of
// the help notice, the tutorials and the HUD. Those floors do the work
// (GuildChatMenu, GuildJoinPopup, GuildMessagePopup, MainUIHelpPopup,
// Machine::userHelp, LanguageManager, Utils); app/ fills this seam at
// start-up. Unfilled, nothing is shown, no machine is helped and every
// text is "", while the broker's buffer and counts go on as ever.
class GuildCommandEffects : public SeamSlot<GuildCommandEffects> {
public:
    // The chat menu's tabs.
    static constexpr int kChatTab = 0;
    static constexpr int kHelpTab = 1;
    // No chat menu on screen.
    static constexpr int kNoTabShown = -1;

    virtual ~GuildCommandEffects() = default;

    // ---- the guild chat menu ----
    // The tab the chat menu shows, or kNoTabShown when it is not in the
    // running scene or hidden.
    virtual int getShownChatMenuTab();
    // Lists the buffered command (the buffer keeps owning it) in the chat
    // menu and scrolls to its row; nothing when the menu was never opened.
    virtual void addToChatMenu(MQTTCommand* command);
    // The help count of the request's row in the chat menu changed.
    virtual void updateChatMenuHelpRow(const std::string& helpRequestId);

    // ---- popups ----
    // Closes the join popup when it is open.
    virtual void closeJoinPopup();
    // The server refused the join: the join popup stops waiting and closes,
    // nothing joined.
    virtual void joinRefused();
    // The notice that a member helped one of the player's machines.
    virtual void addHelpNotice(const std::string& name, const std::string& message);
    // Offers the player to help a member's request (a buffered mark-help
    // command).
    virtual void offerHelp(MQTTCommand* command);

    // ---- the rest of the game ----
    // Speeds the player's machine of that world object id up by boostMs in
    // the helper's name; nothing when no such machine stands on the farm.
    virtual void helpMachine(const std::string& worldObjectId, const std::string& helperUserId,
                             int64_t boostMs);
    // The text of the key in the player's language; "" when it has none.
    virtual std::string getText(const std::string& key);
    virtual void sendTutorialMessage(const std::string& tutorialKey, const std::string& message);
    // The HUD shows the current data again.
    virtual void updateMainUI();
};
