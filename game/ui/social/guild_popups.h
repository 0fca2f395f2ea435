#pragma once

#include <string>

class MQTTCommand;

// The guild popups that broker commands open or close. Only their entry
// points are here so far: each logs what it was asked, and the popups
// themselves come with the social menus.

// The popup that asks the server to join a guild.
class GuildJoinPopup {
public:
    // Closes the popup when it is open.
    static void tryClose();
};

// The notice that a guild member helped one of the player's machines.
class GuildMessagePopup {
public:
    static void addMessage(const std::string& name, const std::string& message);
};

// The main screen's offer to help another member's request.
class MainUIHelpPopup {
public:
    // Offers the mark-help command (the buffer keeps owning it).
    static void tryOpen(MQTTCommand* command);
    // Closes the offer when it shows: the request was answered elsewhere.
    static void tryClose();
};

// The guild's own menu: its members, level and settings.
class GuildMainMenu {
public:
    static void tryOpen();
};
