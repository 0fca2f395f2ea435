/*
 * Gives each call of the seam a default body that reports the seam's name through logUnfilledSeam
 * and changes nothing else. The two calls that return a value give a neutral one, so a caller can
 * go on without an implementation in the slot.
 */
#include "game/net/guild_command_effects.h"

namespace {
const char kSeamName[] = "GuildCommandEffects";
}  // namespace

int GuildCommandEffects::getShownChatMenuTab() {
    logUnfilledSeam(kSeamName);
    // Not 0, which is the chat tab and would claim that a menu is on screen.
    return kNoTabShown;
}

void GuildCommandEffects::addToChatMenu(MQTTCommand*) { logUnfilledSeam(kSeamName); }

void GuildCommandEffects::updateChatMenuHelpRow(const std::string&) { logUnfilledSeam(kSeamName); }

void GuildCommandEffects::closeJoinPopup() { logUnfilledSeam(kSeamName); }

void GuildCommandEffects::joinRefused() { logUnfilledSeam(kSeamName); }

void GuildCommandEffects::addHelpNotice(const std::string&, const std::string&) {
    logUnfilledSeam(kSeamName);
}

void GuildCommandEffects::offerHelp(MQTTCommand*) { logUnfilledSeam(kSeamName); }

void GuildCommandEffects::helpMachine(const std::string&, const std::string&, int64_t) {
    logUnfilledSeam(kSeamName);
}

std::string GuildCommandEffects::getText(const std::string&) {
    logUnfilledSeam(kSeamName);
    return "";
}

void GuildCommandEffects::sendTutorialMessage(const std::string&, const std::string&) {
    logUnfilledSeam(kSeamName);
}

void GuildCommandEffects::updateMainUI() { logUnfilledSeam(kSeamName); }
