/*
 * Answers each popup request with a log line; no node or state is touched.
 */
#include "game/ui/social/guild_popups.h"

#include "engine/core/log.h"
#include "game/net/mqtt_command.h"

void GuildJoinPopup::tryClose() { eng::log("GuildJoinPopup::tryClose"); }

void GuildMessagePopup::addMessage(const std::string& name, const std::string& message) {
    eng::log("GuildMessagePopup::addMessage [%s][%s]", name.c_str(), message.c_str());
}

// A missing command or payload returns before the log line, because the request id it prints is
// read from the payload.
void MainUIHelpPopup::tryOpen(MQTTCommand* command) {
    const MHCommandPayload* help = command ? command->getPayloadAs<MHCommandPayload>() : nullptr;
    if (!help) return;
    eng::log("MainUIHelpPopup::tryOpen %s", help->help_request_id.c_str());
}

void MainUIHelpPopup::tryClose() { eng::log("MainUIHelpPopup::tryClose"); }

void GuildMainMenu::tryOpen() { eng::log("GuildMainMenu::tryOpen"); }
