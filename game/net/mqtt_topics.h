#pragma once

#include <string>

// The broker topics of the game. U is an account id, G a guild id; a market
// id is its owner's account id followed by "-market-1".
class MQTTTopics {
public:
    // "private/command/U/server/request": every command the player sends.
    static std::string request(const std::string& userId);
    // "private/command/U/server/response": the server's answers.
    static std::string response(const std::string& userId);
    // "private/command/U/server/response/error": the server's refusals.
    static std::string error(const std::string& userId);
    // "public/market/<marketId>/update": the changes of one roadside market.
    static std::string marketUpdate(const std::string& marketId);
    // "public/guild/G/messages" and "public/guild/G/update".
    static std::string guildMessages(const std::string& guildId);
    static std::string guildUpdate(const std::string& guildId);

    // The market id of the user's own roadside market.
    static std::string marketIdOf(const std::string& userId);

    // Whether an id may stand as one level of a topic. Ids come from the
    // server and from other players, so one holding "/" or a wildcard would
    // otherwise reach topics that are not the game's to read.
    static bool isSafeTopicLevel(const std::string& id);
};
