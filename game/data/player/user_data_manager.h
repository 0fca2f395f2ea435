#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <list>
#include <string>

#include "game/data/player/user_data.h"

// The records of the users the game shows: the player, the visited friend
// and the visited built-in character; besides them the player's
// push-notification endpoint, A/B-test entry and the guild-experience icons in
// flight. An owner outside DataOwner reads and writes the player's record.
class UserDataManager {
public:
    // A fixed type, so that any int read as an owner is a value the checks can refuse.
    enum DataOwner : int { PLAYER = 0, FRIEND = 1, NPC = 2 };

    // The player's level runs from 1 to this.
    static constexpr int MAX_USER_LEVEL = 14;
    // Whole days are counted from this many seconds.
    static constexpr int SECONDS_PER_DAY = 86400;

    static UserDataManager* getInstance();
    virtual ~UserDataManager() = default;
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    // A whole user response: "data"."user" into the owner's record and,
    // outside the offline demo mode, "data"."user_statistic".
    void setData(const rapidjson::Value& response, DataOwner owner);
    // One "user" object; every member but "drop_convertion_rate" is
    // required, and an absent rate keeps the earlier one. Also derives the
    // register time.
    void setUserData(const rapidjson::Value& user, DataOwner owner);
    // The six help counts, JSON integers.
    void setUserAdditionalProperty(const rapidjson::Value& statistics, DataOwner owner);

    const UserData& getUserData(DataOwner owner) const;
    const std::string& getUserID(DataOwner owner) const;
    int getUserExp(DataOwner owner) const;
    void setExp(DataOwner owner, int n);
    // Experience toward the next level; the level-up is tryLevelUp's.
    virtual void addExp(DataOwner owner, int n);
    virtual int getUserLevel(DataOwner owner);
    void setUserLevel(DataOwner owner, int n);
    void addUserLevel(DataOwner owner, int n);
    const std::string& getFarmName(DataOwner owner) const;
    void setFarmName(DataOwner owner, const std::string& name);
    int getUserCoin(DataOwner owner) const;
    int getUserPremiumCoin(DataOwner owner) const;
    int64_t getUserRegisterTimeInScecond(DataOwner owner) const;
    int64_t getLatestFreeAdEndTime(DataOwner owner) const;
    void setLatestFreeAdEndTime(DataOwner owner, int64_t ms);
    void setNextDropItemData(DataOwner owner, const std::string& itemId, double rate);
    const std::string& getNextDropItemId(DataOwner owner) const;
    float getNextDropConvertionRate(DataOwner owner) const;
    const UserAdditionalProperty& getUserAdditionalProperty(DataOwner owner) const;

    // Whole days from registration to the server time now.
    int getDaySineInstall(DataOwner owner) const;

    // The experience the owner's level needs before the next one. 0 means
    // there is no target: the top level, or a level the static data has no
    // record (or no positive target) for.
    int getLevelUpExp(DataOwner owner) const;
    // One step of the level rule: when there is a target and the experience
    // has reached it, the target is taken off the experience and the level
    // rises by one. One level at most per call; true when it rose. What a
    // level-up grants and reports is the caller's.
    bool tryLevelUp(DataOwner owner);

    void setAmazonSNS(const std::string& endpoint) { _amazonSNS = endpoint; }
    const std::string& getAmazonSNS() const { return _amazonSNS; }
    // Written by the user-data handler, read by analytics.
    ABTest& getABTest() { return _abTest; }

    // Guild-experience icons in flight, one entry each; the guild experience
    // bar closes when the list is empty. Popping an empty list does nothing.
    void pushGxpCollecting();
    void popGxpCollecting();
    const std::list<std::string>& getGxpCollecting() const { return _gxpCollecting; }

protected:
    UserDataManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(UserDataManager* standIn);

private:
    UserData& recordOf(DataOwner owner);
    const UserData& recordOf(DataOwner owner) const;

    UserData _users[3];
    std::string _amazonSNS;
    ABTest _abTest;
    std::list<std::string> _gxpCollecting;
};
