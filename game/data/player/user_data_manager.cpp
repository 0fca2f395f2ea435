/*
 * Keeps the user records in one table and reads or writes them through recordOf, which picks the
 * entry for an owner. Server responses enter through setData, which hands the "user" part to
 * setUserData and the statistics to setUserAdditionalProperty; the small setters change single
 * fields between responses. Experience and level move in separate steps: addExp only accumulates,
 * and tryLevelUp, with the target from getLevelUpExp, turns experience into a level.
 */
#include "game/data/player/user_data_manager.h"

#include "engine/core/log.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/data/static/time_util.h"

namespace {

// Not owned: replaceInstance only stores the pointer, so whoever sets it must keep the object
// alive until it is replaced or reset to null.
UserDataManager* standInInstance = nullptr;

// The server writes its timestamp texts eight hours ahead of UTC.
constexpr int kServerZoneHours = 8;

// The sum is made in 64 bits, where two ints cannot overflow, and only then clamped: 2147483647 +
// 1 gives 2147483648, which comes back as 2147483647.
int saturatingAdd(int a, int b) {
    return JsonAccess::clampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

}  // namespace

UserDataManager* UserDataManager::getInstance() {
    if (standInInstance) return standInInstance;
    static UserDataManager* instance = new UserDataManager();
    return instance;
}

void UserDataManager::replaceInstance(UserDataManager* standIn) { standInInstance = standIn; }

// Shares the range check of the const overload; casting const away is legal because this overload
// runs only on a non-const manager.
UserData& UserDataManager::recordOf(DataOwner owner) {
    return const_cast<UserData&>(static_cast<const UserDataManager*>(this)->recordOf(owner));
}

// The bounds must match the size of _users: a new owner needs a larger table and a new upper bound
// here.
const UserData& UserDataManager::recordOf(DataOwner owner) const {
    // An owner outside the enumeration reads the player's record rather than
    // memory past the table.
    return (owner >= PLAYER && owner <= NPC) ? _users[owner] : _users[PLAYER];
}

// A part missing from the response leaves its fields as they were, so a response without
// statistics keeps the earlier help counts.
void UserDataManager::setData(const rapidjson::Value& response, DataOwner owner) {
    const rapidjson::Value* data = JsonAccess::getObject(response, "data");
    if (!data) return;
    const rapidjson::Value* user = JsonAccess::getObject(*data, "user");
    if (user) setUserData(*user, owner);
    if (_debug) return;
    const rapidjson::Value* statistics = JsonAccess::getObject(*data, "user_statistic");
    if (statistics) setUserAdditionalProperty(*statistics, owner);
}

void UserDataManager::setUserData(const rapidjson::Value& user, DataOwner owner) {
    if (!user.IsObject()) {
        eng::log("UserData: \"user\" is not an object");
        return;
    }
    UserData& record = recordOf(owner);
    record.user_id = JsonAccess::getString(user, "user_id");
    record.facebook_id = JsonAccess::getString(user, "facebook_id");
    record.exp = JsonAccess::getInt(user, "exp");
    record.coin = JsonAccess::getInt(user, "coin");
    record.premium_coin = JsonAccess::getInt(user, "premium_coin");
    record.user_level = JsonAccess::getInt(user, "user_level");
    record.register_timestamp = JsonAccess::getString(user, "register_timestamp");
    record.latest_free_ad_timestamp = JsonAccess::getInt64(user, "latest_free_ad_timestamp");
    record.next_drop_item = JsonAccess::getString(user, "next_drop_item");
    record.drop_count = JsonAccess::getInt(user, "drop_count");
    record.email = JsonAccess::getString(user, "email");
    record.name = JsonAccess::getString(user, "name");
    record.train_score = JsonAccess::getInt(user, "train_score");
    record.drop_convertion_rate =
        JsonAccess::optDouble(user, "drop_convertion_rate", record.drop_convertion_rate);
    // Must follow the assignment of register_timestamp, which it converts; the division turns
    // milliseconds into the seconds getDaySineInstall works in.
    record.register_time =
        TimeUtil::convertServerTimestampToMilliS(record.register_timestamp, kServerZoneHours) /
        1000;
}

void UserDataManager::setUserAdditionalProperty(const rapidjson::Value& statistics,
                                                DataOwner owner) {
    UserAdditionalProperty& help = recordOf(owner).help_statistics;
    help.help_requested = JsonAccess::getInt(statistics, "help_requested");
    help.help_completed = JsonAccess::getInt(statistics, "help_completed");
    help.help_others = JsonAccess::getInt(statistics, "help_others");
    help.help_requested_24 = JsonAccess::getInt(statistics, "help_requested_24");
    help.help_completed_24 = JsonAccess::getInt(statistics, "help_completed_24");
    help.help_others_24 = JsonAccess::getInt(statistics, "help_others_24");
}

const UserData& UserDataManager::getUserData(DataOwner owner) const { return recordOf(owner); }

const std::string& UserDataManager::getUserID(DataOwner owner) const {
    return recordOf(owner).user_id;
}

int UserDataManager::getUserExp(DataOwner owner) const { return recordOf(owner).exp; }

void UserDataManager::setExp(DataOwner owner, int n) { recordOf(owner).exp = n; }

void UserDataManager::addExp(DataOwner owner, int n) {
    UserData& record = recordOf(owner);
    record.exp = saturatingAdd(record.exp, n);
}

int UserDataManager::getUserLevel(DataOwner owner) { return recordOf(owner).user_level; }

void UserDataManager::setUserLevel(DataOwner owner, int n) { recordOf(owner).user_level = n; }

// Does not hold the level to MAX_USER_LEVEL; getLevelUpExp compares with >=, so a level beyond it
// just has no target.
void UserDataManager::addUserLevel(DataOwner owner, int n) {
    UserData& record = recordOf(owner);
    record.user_level = saturatingAdd(record.user_level, n);
}

const std::string& UserDataManager::getFarmName(DataOwner owner) const {
    return recordOf(owner).name;
}

void UserDataManager::setFarmName(DataOwner owner, const std::string& name) {
    recordOf(owner).name = name;
}

int UserDataManager::getUserCoin(DataOwner owner) const { return recordOf(owner).coin; }

int UserDataManager::getUserPremiumCoin(DataOwner owner) const {
    return recordOf(owner).premium_coin;
}

int64_t UserDataManager::getUserRegisterTimeInScecond(DataOwner owner) const {
    return recordOf(owner).register_time;
}

int64_t UserDataManager::getLatestFreeAdEndTime(DataOwner owner) const {
    return recordOf(owner).latest_free_ad_timestamp;
}

void UserDataManager::setLatestFreeAdEndTime(DataOwner owner, int64_t ms) {
    recordOf(owner).latest_free_ad_timestamp = ms;
}

void UserDataManager::setNextDropItemData(DataOwner owner, const std::string& itemId, double rate) {
    UserData& record = recordOf(owner);
    record.next_drop_item = itemId;
    record.drop_convertion_rate = rate;
}

const std::string& UserDataManager::getNextDropItemId(DataOwner owner) const {
    return recordOf(owner).next_drop_item;
}

float UserDataManager::getNextDropConvertionRate(DataOwner owner) const {
    return static_cast<float>(recordOf(owner).drop_convertion_rate);
}

const UserAdditionalProperty& UserDataManager::getUserAdditionalProperty(DataOwner owner) const {
    return recordOf(owner).help_statistics;
}

int UserDataManager::getDaySineInstall(DataOwner owner) const {
    const int64_t now =
        static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime() / 1000);
    // The subtraction is done in 64-bit integers first, because a float cannot hold present-day
    // epoch seconds exactly. With 180000 seconds since registration the quotient is about 2.08,
    // which gives 2 days.
    const float days = static_cast<float>(now - recordOf(owner).register_time) /
                       static_cast<float>(SECONDS_PER_DAY);
    return JsonAccess::truncateToInt(days);
}

int UserDataManager::getLevelUpExp(DataOwner owner) const {
    const int level = recordOf(owner).user_level;
    if (level >= MAX_USER_LEVEL) return 0;
    const LevelUpStaticData* record = StaticDataManager::getInstance()->getLevelUpStaticData(level);
    if (!record || record->level_up_exp <= 0) return 0;
    return record->level_up_exp;
}

// Surplus experience carries over: 130 against a target of 100 leaves 30 and one level more. The
// next level has its own target, so a caller expecting several level-ups repeats the call until it
// returns false.
bool UserDataManager::tryLevelUp(DataOwner owner) {
    const int target = getLevelUpExp(owner);
    UserData& record = recordOf(owner);
    // Without the test for 0, a user at the top level would pass the comparison with any
    // experience from 0 up and keep rising.
    if (target <= 0 || record.exp < target) return false;
    record.exp -= target;
    record.user_level += 1;
    return true;
}

void UserDataManager::pushGxpCollecting() { _gxpCollecting.push_back(_gxpIconName); }

void UserDataManager::popGxpCollecting() {
    if (!_gxpCollecting.empty()) _gxpCollecting.pop_front();
}
