/*
 * Holds the data of broker commands and does no encoding or sending. A create method fixes a
 * command's type and payload class, and no setter changes either later; the sender's id, the read
 * flag and the payload's public fields are filled in afterwards. Code that is handed a command
 * looks at getType, or asks getPayloadAs for the record class it expects.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The payload of one command type. Each command owns exactly one.
class MQTTCommandPayload {
public:
    // Virtual because a command deletes its payload through this base; it also gives the classes
    // the run-time type that getPayloadAs needs.
    virtual ~MQTTCommandPayload() = default;
};

// As in the other records, a text never set reads as empty and a number as its default, so an
// unset field looks the same as one set to that value.
class GuildMessageCommandPayload : public MQTTCommandPayload {
public:
    std::string author_name;
    int author_role = 0;
    int author_level = 0;
    int64_t created = 0;
    std::string content;
};

class GuildHelpCommandPayload : public MQTTCommandPayload {
public:
    std::string author_name;
    int author_role = 0;
    int author_level = 0;
    int64_t created = 0;
    std::string help_type;
    std::string help_request_id;
    std::string world_object_id;
    std::string world_object_model_id;
    std::string extra;
    // Separate from the command's own user id: setting one leaves the other as it was.
    std::string author_user_id;
};

class JoinGuildCommandPayload : public MQTTCommandPayload {
public:
    std::string user_id;
};

class PostTransactionCommandPayload : public MQTTCommandPayload {
public:
    std::string market_transaction_id;
    std::string item_id;
    int price = 0;
    int quantity = 0;
    int position = 0;
    std::string market_id;
    std::string seller_user_id;
};

class PostTransactionAdCommandPayload : public MQTTCommandPayload {
public:
    std::string market_transaction_id;
    int64_t timestamp = 0;
    int instant = 0;
};

// Delete and collect carry only the transaction.
class TransactionIdCommandPayload : public MQTTCommandPayload {
public:
    // Both commands have this record class, so getPayloadAs succeeds on either and only getType
    // tells them apart.
    std::string market_transaction_id;
};

class CompleteTransactionCommandPayload : public MQTTCommandPayload {
public:
    std::string market_transaction_id;
    std::string buyer_user_id;
};

// A guild help request, as the guild menus and the help popup show it.
class MHCommandPayload : public MQTTCommandPayload {
public:
    static const char* const CONSTUCTION;
    static const char* const PRODUCTION;
    static constexpr int kDefaultHelpLimit = 5;

    std::string author_name;
    int author_role = 0;
    int author_level = 0;
    int64_t created = 0;
    std::string help_type;
    std::string world_object_id;
    std::string world_object_model_id;
    std::string help_request_id;
    std::vector<std::string> production_ids;
    std::string guild_id;
    int help_limit = kDefaultHelpLimit;
    // Not tied to counted_helpers by any code here: whoever raises it also has to insert the
    // helper's id, or a repeated answer would count again. Nothing here holds it at help_limit
    // either.
    int help_count = 0;
    bool shown = false;
    std::string requester_user_id;
    // Helpers already counted, so that a repeated answer counts once.
    std::set<std::string> counted_helpers;
};

// One command exchanged over the broker: a type, the sender's user id and
// the payload of that type.
class MQTTCommand {
public:
    static const char* const guildMessageType;
    static const char* const guildMarkHelpType;
    static const char* const guildHelpType;
    static const char* const joinGuildType;
    static const char* const postTransactionType;
    static const char* const postTransactionAdType;
    static const char* const collectTransactionType;
    static const char* const deleteTransactionType;
    static const char* const completeTransactionType;

    static std::unique_ptr<MQTTCommand> createForGuildMessage();
    static std::unique_ptr<MQTTCommand> createForHelp();
    static std::unique_ptr<MQTTCommand> createForJoinGuild();
    static std::unique_ptr<MQTTCommand> createPostTransaction();
    static std::unique_ptr<MQTTCommand> createPostAdTransaction();
    static std::unique_ptr<MQTTCommand> createDeleteTransaction();
    static std::unique_ptr<MQTTCommand> createCollectTransaction();
    static std::unique_ptr<MQTTCommand> createCompleteTransaction();
    static std::unique_ptr<MQTTCommand> createForMarkHelp();

    const std::string& getType() const { return _type; }
    const std::string& getUserId() const { return _userId; }
    void setUserId(const std::string& userId) { _userId = userId; }
    bool isRead() const { return _read; }
    void setRead(bool read) { _read = read; }
    // The command keeps ownership, so the pointer must not be deleted or outlive it. The payload
    // can be changed even through a const command.
    MQTTCommandPayload* getPayload() const { return _payload.get(); }
    // The payload as its record type; null when the command is of another.
    template <typename T>
    T* getPayloadAs() const {
        // On a command from createForHelp, asking for GuildHelpCommandPayload gives the record and
        // asking for GuildMessageCommandPayload gives null, so test the result before use.
        return dynamic_cast<T*>(_payload.get());
    }

private:
    MQTTCommand(const char* type, std::unique_ptr<MQTTCommandPayload> payload);

    std::string _type;
    std::string _userId;
    // Makes commands movable but not copyable; a command that was moved from has a null payload.
    std::unique_ptr<MQTTCommandPayload> _payload;
    // A new command counts as read, so code that wants it to show as unread must call
    // setRead(false).
    bool _read = true;
};
