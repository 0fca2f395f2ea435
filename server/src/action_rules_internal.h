// Shared pieces of the rule files: one function per action type.
#pragma once

#include "server/src/action_params.h"
#include "server/src/action_rules.h"
#include "server/src/data_set.h"

#include <algorithm>
#include <string>

namespace farmsrv::rules {

// How far ahead of the server clock an honest client's clock may run: it is
// set from the server's to the second at each start.
constexpr int64_t kClientClockStepMs = 2000;

struct Ctx {
    ActionContext& base;
    ActionParams& p;
    int64_t ts;  // the action's own timestamp
    std::string problem;

    Database& db() { return base.db; }
    const DataSet& data() { return base.data; }
    PlayerState& s() { return base.state; }
    // The moment waits are judged at: the action's own time, but never later
    // than the server clock, so a timestamp sent ahead finishes nothing early.
    int64_t judgedNow() const { return std::min(ts, base.nowMs + kClientClockStepMs); }

    // Records why and returns the code, so rules can `return refuse(...)`.
    int refuse(int code, const std::string& why) {
        problem = why;
        return code;
    }
    // 400 with the parameter problem, when there is one.
    bool malformed() { return !p.ok(); }
};

using Rule = int (*)(Ctx&);

// Building and placing.
int construct(Ctx& c);
int spawn(Ctx& c);
int move(Ctx& c);
int rotate(Ctx& c);
int launch(Ctx& c);
int destruct(Ctx& c);
int upgradeStorage(Ctx& c);
int upgradeProductionQueue(Ctx& c);
int instantConstruct(Ctx& c);
int upgradeMarketSlot(Ctx& c);

// Jobs and items.
int produce(Ctx& c);
int harvest(Ctx& c);
int instantFinish(Ctx& c);
int instantBuy(Ctx& c);
int dropItem(Ctx& c);

// Player progress, orders, requests and social.
int levelUp(Ctx& c);
int paint(Ctx& c);
int claimAchievement(Ctx& c);
int createMission(Ctx& c);
int submitMission(Ctx& c);
int collectMission(Ctx& c);
int trashMission(Ctx& c);
int deleteMission(Ctx& c);
int instantTrashMission(Ctx& c);
int createRequest(Ctx& c);
int completeRequest(Ctx& c);
int deleteRequest(Ctx& c);
int consumeDailyStore(Ctx& c);
int follow(Ctx& c);
int unfollow(Ctx& c);
int updateSnsArn(Ctx& c);
int rename(Ctx& c);

// Helpers.
// Takes `amount` of "coin", "premium-coin" or an item; false (nothing taken) when short.
bool spend(PlayerState& s, const std::string& what, int64_t amount);
// Adds to an achievement's count, capped at its current tier; nothing below level 6.
void countAchievement(Ctx& c, const std::string& achievementId, int n);
// The premium price of finishing `remainingMs` of a `durationSeconds` job at once.
int64_t instantPrice(const DataSet& data, int durationSeconds, int64_t finishMs, int64_t nowMs);
// A monetization entry id must be new; records it when it is. Call it after every
// other check of the rule: the record is not undone by a later refusal.
bool takeMonetizationEntry(Ctx& c, const std::string& entryId, const char* action);
// Why an object of the model cannot stand anchored at `anchor` on the player's
// farm (a blocked tile, or one another footprint covers, `movingId`'s own
// aside); empty when it can.
std::string placementProblem(Ctx& c, const std::string& modelId, const Tile& anchor,
                             const std::string& movingId);
// The owner checks of the envelope members an action repeats.
bool isOwnUser(Ctx& c, const std::string& userId);
bool isOwnWorld(Ctx& c, const std::string& worldId);

}  // namespace farmsrv::rules
