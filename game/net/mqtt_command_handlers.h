#pragma once

#include <rapidjson/document.h>

#include <set>
#include <string>

// Applies one type of received command. Each handler knows the player's user
// id: a command is the player's own when its "user_id" is that id.
class MQTTCommandHandler {
public:
    explicit MQTTCommandHandler(std::string userId) : _userId(std::move(userId)) {}
    virtual ~MQTTCommandHandler() = default;
    // command is the whole received object; its topic has been checked.
    virtual void handle(const rapidjson::Value& command) = 0;

protected:
    static std::string senderOf(const rapidjson::Value& command);
    // The command's "payload" object, or an empty object when it has none.
    static const rapidjson::Value& payloadOf(const rapidjson::Value& command);
    bool isOwn(const rapidjson::Value& command) const { return senderOf(command) == _userId; }
    // Completes the queued command in flight.
    static void answer(int code);

    std::string _userId;
};

class GuildMessageCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class GuildMarkHelpCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

// A member's help on a buffered request; on the player's own request it
// boosts the machine and names the helper.
class GuildHelpCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;

private:
    void applyHelpOnOwnRequest(const std::string& helperUserId,
                               const rapidjson::Value& helpRequest);
};

class GuildJoinResponseCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

// The server refused the player's join (no guild open to the player): no
// queued command waits for it, so it answers none; the join popup closes.
class GuildJoinRefusedCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class MQTTErrorHandler : public MQTTCommandHandler {
public:
    // What a refusal without a usable code is answered with: the network
    // failure code, so the queue never takes it for a success.
    static constexpr int kMissingErrorCode = 99;
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class PostTransactionCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class PostTransactionAdCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

// Market subscriptions deliver at least once, so the player's own
// completion of a transaction is answered only the first time it arrives.
class CompleteTransactionCommandHanlder : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;

private:
    std::set<std::string> _answered;
};

class CompleteTransactionConflictCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class CollectTransactionCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};

class DeleteTransactionCommandHandler : public MQTTCommandHandler {
public:
    using MQTTCommandHandler::MQTTCommandHandler;
    void handle(const rapidjson::Value& command) override;
};
