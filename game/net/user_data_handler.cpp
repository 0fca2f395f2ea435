/*
 * Distributes one user-data answer over the player managers. handle parses the text and passes the
 * document to apply, which works in stages: without a "data" object it stops before storing
 * anything, without a "user" object it stops after the error code and the token, and past that
 * point it reads the remaining parts one by one. The token read early is used again near the end
 * as the broker password, so the broker is set up only for an account the server knows.
 */
#include "game/net/user_data_handler.h"

#include <string>

#include "engine/core/log.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/net/connect_server_manager.h"
#include "game/net/json_body.h"
#include "game/net/mqtt_link_settings.h"
#include "game/net/mqtt_manager.h"

namespace {

// The object must be a JSON object, because FindMember asserts on other kinds. The match is on the
// exact rapidjson type, where true and false are two separate kinds, so one call cannot ask for "a
// boolean".
bool isMemberOfKind(const rapidjson::Value& object, const char* name, rapidjson::Type kind) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.GetType() == kind;
}

// The two lists are independent: when one is missing its setter is not called, and the other is
// still read.
void readFriends(const rapidjson::Value& data) {
    FriendDataManager* friends = FriendDataManager::getInstance();
    if (const rapidjson::Value* followers = JsonAccess::getArray(data, "followers")) {
        friends->setFollowers(*followers);
    }
    if (const rapidjson::Value* followedBy = JsonAccess::getArray(data, "followed_by")) {
        friends->setFollowedBy(*followedBy);
    }
}

// The endpoint the server holds for the player; null or absent means none.
std::string serverPushEndpoint(const rapidjson::Value& data) {
    return isMemberOfKind(data, "sns_arn", rapidjson::kStringType)
               ? JsonAccess::getString(data, "sns_arn")
               : std::string();
}

// Without "guild_size" the entry keeps what it held before; with it, both fields are overwritten
// together.
void readABTest(const rapidjson::Value& data) {
    const rapidjson::Value* abTest = JsonAccess::getObject(data, "ab_test");
    const rapidjson::Value* guildSize =
        abTest ? JsonAccess::getObject(*abTest, "guild_size") : nullptr;
    if (!guildSize) return;
    ABTest& entry = UserDataManager::getInstance()->getABTest();
    entry.ab_test_id = JsonAccess::getString(*guildSize, "ab_test_id");
    entry.group = JsonAccess::getString(*guildSize, "group");
}

}  // namespace

UserDataHandler::Outcome UserDataHandler::handle(const char* body, size_t size) {
    rapidjson::Document document;
    if (!JsonBody::parse(body, size, &document, "User data answer")) return MALFORMED;
    return apply(document);
}

UserDataHandler::Outcome UserDataHandler::apply(const rapidjson::Value& response) {
    // The IsObject test has to come first, since the member lookup asserts on anything else.
    // Passing both tests is also what makes response["data"] below valid, as operator[] needs the
    // member to exist.
    if (!response.IsObject() || !isMemberOfKind(response, "data", rapidjson::kObjectType)) {
        eng::log("User data answer has no \"data\" object");
        return MALFORMED;
    }
    const rapidjson::Value& data = response["data"];

    ConnectServerManager* connect = ConnectServerManager::getInstance();
    const rapidjson::Value* state = JsonAccess::getObject(response, "state");
    // An answer without a "state" object counts as code 0. The code and the token are stored ahead
    // of the account check, so a caller that gets UNKNOWN_ACCOUNT can still use them.
    connect->setErrorCode(state ? JsonAccess::getInt(*state, "code") : 0);
    const std::string token = JsonAccess::getString(data, "token");
    connect->setUserSession(token);

    if (!isMemberOfKind(data, "user", rapidjson::kObjectType)) {
        eng::log("The server has no account %s", account_user_id.c_str());
        return UNKNOWN_ACCOUNT;
    }

    UserDataManager* users = UserDataManager::getInstance();
    users->setData(response, UserDataManager::PLAYER);

    // A default-constructed Value is JSON null. It lets setStocks run even when the answer has no
    // stocks, unlike the achievements, whose manager is left alone when they are absent.
    static const rapidjson::Value kNoStocks;
    const rapidjson::Value* stocks = JsonAccess::getObject(data, "stocks");
    StorageDataManager::getInstance()->setStocks(stocks ? *stocks : kNoStocks);

    if (const rapidjson::Value* achievements = JsonAccess::getObject(data, "achievements")) {
        AchievementManager::getInstance()->setData(*achievements);
    }
    readFriends(data);

    // The broker knows the player by the account id and the login token.
    MQTTManager::getInstance()->init(mqttDomain, mqttPort, account_user_id, token);

    users->setAmazonSNS(serverPushEndpoint(data));
    readABTest(data);
    return LOADED;
}
