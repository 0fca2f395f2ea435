#include "game/net/guild_command_effects.h"

namespace {
const char kSeamName[] = "GuildCommandEffects";
}  // namespace

int GuildCommandEffects::getShownChatMenuTab() {
    logUnfilled(kSeamName);
    return kNoTabShown;
}

void GuildCommandEffects::addToChatMenu(MQTTCommand*) { logUnfilled(kSeamName); }

void GuildCommandEffects::updateChatMenuHelpRow(const std::string&) { logUnfilled(kSeamName); }

void GuildCommandEffects::closeJoinPopup() { logUnfilled(kSeamName); }

void GuildCommandEffects::addHelpNotice(const std::string&, const std::string&) {
    logUnfilled(kSeamName);
}

void GuildCommandEffects::offerHelp(MQTTCommand*) { logUnfilled(kSeamName); }

void GuildCommandEffects::helpMachine(const std::string&, const std::string&, int64_t) {
    logUnfilled(kSeamName);
}

std::string GuildCommandEffects::getText(const std::string&) {
    logUnfilled(kSeamName);
    return "";
}

void GuildCommandEffects::sendTutorialMessage(const std::string&, const std::string&) {
    logUnfilled(kSeamName);
}

void GuildCommandEffects::updateMainUI() { logUnfilled(kSeamName); }
