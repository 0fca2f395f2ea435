/*
 * Pairs each command type with its payload class. Every create method joins one type text with a
 * new payload that still has its default values, for the caller to fill in. The constructor is
 * private, so other code cannot join a type with the wrong payload.
 */
#include "game/net/mqtt_command.h"

// Set from literals before any code runs, so initialisers of static objects elsewhere can use
// them.
const char* const MHCommandPayload::CONSTUCTION = "construction";
const char* const MHCommandPayload::PRODUCTION = "production";

// getType returns a std::string, so comparing it with one of these compares the characters, not
// the addresses. Compare whole texts: post-transaction is also the beginning of
// post-transaction-ad.
const char* const MQTTCommand::guildMessageType = "guild-message";
const char* const MQTTCommand::guildMarkHelpType = "mark-help";
const char* const MQTTCommand::guildHelpType = "help";
const char* const MQTTCommand::joinGuildType = "join-guild";
const char* const MQTTCommand::postTransactionType = "post-transaction";
const char* const MQTTCommand::postTransactionAdType = "post-transaction-ad";
const char* const MQTTCommand::collectTransactionType = "collect-transaction";
const char* const MQTTCommand::deleteTransactionType = "delete-transaction";
const char* const MQTTCommand::completeTransactionType = "complete-transaction";

// Copies the type text and takes over the payload; the user id stays empty until setUserId.
MQTTCommand::MQTTCommand(const char* type, std::unique_ptr<MQTTCommandPayload> payload)
    : _type(type), _payload(std::move(payload)) {}

std::unique_ptr<MQTTCommand> MQTTCommand::createForGuildMessage() {
    // A written-out new, here and below, because std::make_unique cannot reach the private
    // constructor.
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(guildMessageType, std::make_unique<GuildMessageCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createForHelp() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(guildHelpType, std::make_unique<GuildHelpCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createForJoinGuild() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(joinGuildType, std::make_unique<JoinGuildCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createPostTransaction() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(postTransactionType, std::make_unique<PostTransactionCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createPostAdTransaction() {
    return std::unique_ptr<MQTTCommand>(new MQTTCommand(
        postTransactionAdType, std::make_unique<PostTransactionAdCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createDeleteTransaction() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(deleteTransactionType, std::make_unique<TransactionIdCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createCollectTransaction() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(collectTransactionType, std::make_unique<TransactionIdCommandPayload>()));
}

std::unique_ptr<MQTTCommand> MQTTCommand::createCompleteTransaction() {
    return std::unique_ptr<MQTTCommand>(new MQTTCommand(
        completeTransactionType, std::make_unique<CompleteTransactionCommandPayload>()));
}

// The request starts with nobody counted, not shown, and a limit of 5 helpers.
std::unique_ptr<MQTTCommand> MQTTCommand::createForMarkHelp() {
    return std::unique_ptr<MQTTCommand>(
        new MQTTCommand(guildMarkHelpType, std::make_unique<MHCommandPayload>()));
}
