// The action catalogue's entry points for the commands that travel over the
// broker instead of in action batches.

#include "engine/core/log.h"
#include "game/data/orders/sale_order.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"

namespace {
constexpr int kPlayerAuthorRole = 1;

// Takes ownership of a freshly created command, stamps the current player's user id on it and
// hands ownership back, so each insert below can wrap its factory call in one expression. The id
// is looked up on every call, so a command carries the player known at that moment. The command
// must not be null, as it is dereferenced at once.
std::unique_ptr<MQTTCommand> asPlayer(std::unique_ptr<MQTTCommand> command) {
    command->setUserId(UserDataManager::getInstance()->getUserID(UserDataManager::PLAYER));
    return command;
}
}  // namespace

// Bypasses the action batches and their timers: the command goes to the publisher within this
// call, so pushAllActions() does not send it and setData() cannot drop it. A null order returns
// before a command is created, and nothing is published.
void ServerActionManager::insertMQTTPostTransactionAction(const SaleOrder* order) {
    if (!order) return;
    auto command = asPlayer(MQTTCommand::createPostTransaction());
    auto* payload = command->getPayloadAs<PostTransactionCommandPayload>();
    // The order calls this id a transition and the payload a transaction; it is the same value.
    payload->market_transaction_id = order->market_transition_id;
    payload->item_id = order->item_id;
    payload->quantity = order->quantity;
    payload->price = order->price;
    payload->position = order->position;
    payload->market_id = order->market_id;
    payload->seller_user_id = order->seller_user_id;
    // The publisher gets a reference only; the command is still owned here and is destroyed when
    // this method returns.
    MQTTManager::getInstance()->publishPostTransaction(*command);
}

void ServerActionManager::insertMQTTPostTransactionAdAction(const std::string& marketTransitionId,
                                                            int instant) {
    auto command = asPlayer(MQTTCommand::createPostAdTransaction());
    auto* payload = command->getPayloadAs<PostTransactionAdCommandPayload>();
    payload->market_transaction_id = marketTransitionId;
    payload->instant = instant;
    // Server time rather than the device clock, read while the command is being filled.
    payload->timestamp = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    MQTTManager::getInstance()->publishPostTransactionAd(*command);
}

void ServerActionManager::insertMQTTDeleteTransactionAction(const std::string& marketTransitionId) {
    auto command = asPlayer(MQTTCommand::createDeleteTransaction());
    // Delete and collect fill the same payload type, so only the factory and the publisher tell
    // them apart; the two must be kept matched.
    command->getPayloadAs<TransactionIdCommandPayload>()->market_transaction_id =
        marketTransitionId;
    MQTTManager::getInstance()->publishDeleteTransaction(*command);
}

void ServerActionManager::insertMQTTCollectTransactionAction(
    const std::string& marketTransitionId) {
    auto command = asPlayer(MQTTCommand::createCollectTransaction());
    command->getPayloadAs<TransactionIdCommandPayload>()->market_transaction_id =
        marketTransitionId;
    MQTTManager::getInstance()->publishCollectTransaction(*command);
}

void ServerActionManager::insertMQTTCompleteTransactionAction(const std::string& marketTransitionId,
                                                              const std::string& buyerUserId) {
    auto command = asPlayer(MQTTCommand::createCompleteTransaction());
    auto* payload = command->getPayloadAs<CompleteTransactionCommandPayload>();
    payload->market_transaction_id = marketTransitionId;
    payload->buyer_user_id = buyerUserId;
    MQTTManager::getInstance()->publishCompleteTransaction(*command);
}

void ServerActionManager::insertMQTTMarkHelpAction(
    const std::string& helpType, const std::string& helpRequestId, const std::string& worldObjectId,
    const std::string& modelId, const std::vector<ProductionData*>& productions) {
    UserDataManager* users = UserDataManager::getInstance();
    auto command = asPlayer(MQTTCommand::createForMarkHelp());
    auto* payload = command->getPayloadAs<MHCommandPayload>();
    // Name and level are copied as they stand now; a later rename or level-up does not alter this
    // command.
    payload->author_name = users->getFarmName(UserDataManager::PLAYER);
    payload->author_role = kPlayerAuthorRole;
    payload->author_level = users->getUserLevel(UserDataManager::PLAYER);
    payload->created = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    payload->help_type = helpType;
    payload->help_request_id = helpRequestId;
    payload->world_object_id = worldObjectId;
    payload->world_object_model_id = modelId;
    // Ids keep the order of the list, duplicates included, and null entries are skipped:
    // productions {A, null, B} add the ids of A and B. An empty list adds none, and the command is
    // still published.
    for (const ProductionData* production : productions) {
        if (production) payload->production_ids.push_back(production->production_id);
    }
    MQTTManager::getInstance()->publishGuildMarkHelp(*command);
}
