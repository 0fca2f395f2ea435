#pragma once

class MQTTCommand;

// The help button of a member's request in the guild's help tab: sends the
// player's help on that request to the guild.
//
// Only the press is here so far; the tab's rows and their looks come with
// the guild menus.
namespace guild_help_button {

// Publishes the player's "help" on the member's buffered "mark-help"
// request; false, sending nothing, for a request that is not another
// member's mark-help or before the player is in a guild.
bool press(const MQTTCommand& request);

}  // namespace guild_help_button
