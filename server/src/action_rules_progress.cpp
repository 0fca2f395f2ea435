// Rules of levels, experience, achievements, truck orders, visitor requests,
// the daily store and the social actions.
#include "server/src/action_rules_internal.h"
#include "server/src/database.h"
#include "server/src/market_repo.h"
#include "server/src/player_repo.h"
#include "server/src/time_text.h"
#include "shared/social_rules/follow_limit.h"
#include "shared/social_rules/player_text.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace farmsrv::rules {
namespace {

// These rules cover what a player earns, trades and follows. The client makes up truck orders and
// visitor requests; they are checked here on creation and later paid from the stored copy. An
// order takes a board slot in createMission, then leaves through submitMission and collectMission,
// or through trashMission and one of the two deleting rules. A request ends in completeRequest or
// deleteRequest, and both start the rest that createRequest obeys. The experience given here does
// not set guards.dropEarned, so it earns no drop, but levelUp spends it like any other.
constexpr int64_t kMaxReward = 1000000;
constexpr int kVisitorReward = 5;  // experience for serving a visitor
constexpr int kPaintParts = 16;    // six parts of the home, four of the silo, six of the barn
// trash-mission may state a time up to a minute before or after the action's own.
constexpr int64_t kTrashClockSlackMs = 60000;
// A served or sent-away visitor's slot rests this long before it asks again.
constexpr int64_t kVisitorRestMs = 600LL * 1000;
// The client counts the rest down in frame time on a 2-second tick.
constexpr int64_t kVisitorRestSlackMs = 5000;
constexpr size_t kMaxFarmNameCharacters = 30;  // the game's name field holds no more

// An id is taken when the player's state holds it or when the database gives it to somebody else.
// A row owned by this same player does not block it, because for the player's own missions the
// state in hand decides.
bool missionIdTaken(Ctx& c, const std::string& id) {
    if (c.s().findMission(id) != nullptr) {
        return true;
    }
    std::optional<std::string> owner = ownerOfMission(c.db(), id);
    return owner && *owner != c.s().user.id;
}

// Works as missionIdTaken does, for visitor requests: the state answers for the player's own ids
// and the database for those of others.
bool requestIdTaken(Ctx& c, const std::string& id) {
    if (c.s().findRequest(id) != nullptr) {
        return true;
    }
    std::optional<std::string> owner = ownerOfVisitorRequest(c.db(), id);
    return owner && *owner != c.s().user.id;
}

// An unknown id removes nothing. Pointers from findMission are not to be used after this call,
// since the erase shifts the missions that follow, so callers read the reward first.
void removeMission(PlayerState& s, const std::string& id) {
    s.missions.erase(std::remove_if(s.missions.begin(), s.missions.end(),
                                    [&](const Mission& m) { return m.id == id; }),
                     s.missions.end());
}

// The request leaves its visitor's slot, which then rests from `atMs`.
void removeRequest(PlayerState& s, const std::string& id, int64_t atMs) {
    // The visitor's name has to be read before the erase below. A request removed at 1,000,000
    // lets its visitor rest until 1,600,000, and an older rest end for the same visitor is
    // overwritten. An unknown id starts no rest.
    if (const VisitorRequest* r = s.findRequest(id)) {
        s.guards.visitorRestEndMs[r->characterModelId] = atMs + kVisitorRestMs;
    }
    s.requests.erase(std::remove_if(s.requests.begin(), s.requests.end(),
                                    [&](const VisitorRequest& r) { return r.id == id; }),
                     s.requests.end());
}

// Any name other than the first two gets level 6, so createRequest checks that the visitor exists
// before it asks for the level.
int visitorUnlockLevel(const std::string& character) {
    if (character == "npc_a") {
        return 4;
    }
    if (character == "npc_b") {
        return 5;
    }
    return 6;
}

}  // namespace

// Climbs one level per action and pays the reward of the level reached. A player with experience
// for two levels needs two actions.
int levelUp(Ctx& c) {
    const std::string userId = c.p.text("user_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId)) {
        return c.refuse(kCodeForbidden, "another player");
    }
    UserRecord& u = c.s().user;
    const Level* current = c.data().level(u.level);
    if (u.level >= c.data().topLevel() || current == nullptr || u.exp < current->levelUpExp) {
        return c.refuse(kCodeRefused, "not enough experience, or at the top level");
    }
    // Only the cost of the level is taken and the surplus stays: with 130 experience and a cost of
    // 100, the player enters the next level with 30.
    u.exp -= current->levelUpExp;
    u.level += 1;
    const Level* reached = c.data().level(u.level);
    u.coin += reached->coin;
    u.premiumCoin += reached->premiumCoin;
    // No room test is made, so a full barn or silo does not hold up a level.
    for (const ItemAmount& reward : reached->items) {
        c.s().addStock(reward.itemId, reward.quantity);
    }
    // A drawn drop waits for its experience; only a player without one gets
    // a draw, which the new level may open.
    if (u.nextDropItem.empty()) {
        pickNextDrop(c.data(), c.base.random, u);
        // The flag may still be set from experience earned before this draw, and a drop needs
        // experience earned after it.
        c.s().guards.dropEarned = false;
    }
    return kCodeOk;
}

// Counts painted parts without recording which ones, so the total of 16 is what ends the
// experience from painting.
int paint(Ctx& c) {
    // Every part of a building gives one point of experience.
    const int64_t exp = c.p.decimal("exp", 1, 1);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (c.s().user.paintCount >= kPaintParts) {
        return c.refuse(kCodeRefused, "every part is painted");
    }
    c.s().user.paintCount += 1;
    c.s().user.exp += exp;
    return kCodeOk;
}

// Pays the reward of the player's current tier and moves on to the next. The client names a tier,
// which the data set turns into an achievement id and a tier index counted from 0.
int claimAchievement(Ctx& c) {
    const std::string tierId = c.p.text("achievement_model_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    std::optional<std::pair<std::string, int>> named = c.data().achievementTier(tierId);
    if (!named) {
        return c.refuse(kCodeNotFound, "no such achievement tier");
    }
    AchievementProgress& a = c.s().achievements[named->first];
    // Stored tiers run from 1 to 3 while the table is indexed from 0 to 2. The clamp puts a value
    // outside that range on the nearest end, so a tier of 0 reads the first row.
    const int index = std::clamp(a.tier, 1, 3) - 1;
    const AchievementTier& tier =
        c.data().achievements().at(named->first)[static_cast<size_t>(index)];
    // The index must equal the named one, so a tier can be neither skipped nor claimed again after
    // the move to the next. isClaimed matters for the last tier, which has no next one to move to.
    if (c.s().user.level < 6 || index != named->second || a.count < tier.amount ||
        a.isClaimed == 1) {
        return c.refuse(kCodeRefused, "not the current tier, or its goal is not reached");
    }
    // The tier's coin reward is not granted; the client grants experience and diamonds.
    c.s().user.exp += tier.exp;
    c.s().user.premiumCoin += tier.rewardPremiumCoin;
    // A persistent count carries over: after a goal of 10 the next tier starts from the count
    // already reached. Otherwise it starts from 0.
    if (!tier.persistent) {
        a.count = 0;
    }
    if (index == 2) {
        // The last tier is claimed once; its count may grow again, its reward does not.
        a.isClaimed = 1;
    } else {
        a.tier += 1;
    }
    return kCodeOk;
}

// Puts an order made up by the client on the truck board. The form of the request is checked
// first, then the order as a whole against the game's order rules, then the board slot and the id;
// nothing is stored until all have passed.
int createMission(Ctx& c) {
    const std::string holder = c.p.text("mission_holder_model_id");
    const std::string missionId = c.p.id("mission_id");
    const std::string worldId = c.p.text("world_id");
    const std::string ticket = c.p.text("reward_ticket");
    const int64_t rewardExp = c.p.number("reward_exp", 0, kMaxReward);
    const int64_t rewardCoin = c.p.number("reward_coin", 0, kMaxReward);
    const int64_t position = c.p.number("position", 0, 8);
    const rapidjson::Value& items = c.p.array("items");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    static const std::set<std::string> kHolders = {"01", "02", "03", "04", "05",
                                                   "06", "07", "08", "09", "10"};
    const bool holderOk = kHolders.count(holder) == 1;
    // The ticket may be empty, but a given one must start with the seven characters "ticket-". The
    // holder is compared as text, so "01" passes and "1" does not.
    if (!holderOk || (!ticket.empty() && ticket.compare(0, 7, "ticket-") != 0) ||
        items.Size() < 1 || items.Size() > 5) {
        return c.refuse(kCodeMalformed, "bad holder, ticket or item list");
    }
    Mission m;
    m.id = missionId;
    m.holder = holder;
    m.rewardTicket = ticket;
    m.position = static_cast<int>(position);
    // Rewards were read with a limit of 1,000,000, which fits an int, so the casts lose nothing.
    m.rewardCoin = static_cast<int>(rewardCoin);
    m.rewardExp = static_cast<int>(rewardExp);
    m.levelWhenCreate = c.s().user.level;
    // Each line is entered twice, in the mission to be stored and in this copy in the form that
    // truckOrderProblem takes. A member added to one may be needed in the other.
    orderrules::TruckOrder order;
    for (const rapidjson::Value& line : items.GetArray()) {
        // Each line has its own ActionParams, so c.malformed() knows nothing of its problems and
        // lp.ok() has to be asked for every line.
        ActionParams lp(line);
        MissionItem i;
        i.itemId = lp.text("item_id");
        i.quantity = static_cast<int>(lp.number("quantity", 1, 999));
        i.rewardCoin = static_cast<int>(lp.number("reward_coin", 0, kMaxReward));
        i.rewardExp = static_cast<int>(lp.number("reward_exp", 0, kMaxReward));
        if (!lp.ok() || c.data().item(i.itemId) == nullptr) {
            return c.refuse(kCodeMalformed, "bad order line");
        }
        if (c.data().orderCatalogue().count(i.itemId) == 0) {
            return c.refuse(kCodeMalformed, "an item that no order asks for");
        }
        m.items.push_back(i);
        order.lines.push_back({i.itemId, i.quantity, i.rewardCoin, i.rewardExp});
    }
    order.rewardCoin = m.rewardCoin;
    order.rewardExp = m.rewardExp;
    const int level = c.s().user.level;
    // The rules see the rewards exactly as they will be stored and later paid, together with the
    // player's present level.
    const std::string problem = orderrules::truckOrderProblem(
        c.data().truckOrderRules(), c.data().orderCatalogue(), level, order);
    if (!problem.empty()) {
        return c.refuse(kCodeRefused, "an order the game does not make: " + problem);
    }
    const Level* record = c.data().level(level);
    // Slots count from 0: a level with 3 orders opens slots 0, 1 and 2, and slot 3 is refused.
    if (record == nullptr || m.position >= record->numberOfOrder) {
        return c.refuse(kCodeRefused, "a board slot the level does not open");
    }
    // A trashed order holds its slot until it is deleted, so its wait also delays the order that
    // follows. A delivered one sits at -1 and can't collide, since new positions start at 0.
    for (const Mission& other : c.s().missions) {
        if (other.position == m.position) {
            return c.refuse(kCodeRefused, "the board slot is taken");
        }
    }
    if (missionIdTaken(c, missionId)) {
        return c.refuse(kCodeRefused, "the mission id exists");
    }
    c.s().missions.push_back(m);
    return kCodeOk;
}

// Hands over the goods of a board order and moves it to the truck, where position is -1. The coins
// and experience are not paid here but by collectMission.
int submitMission(Ctx& c) {
    const std::string missionId = c.p.id("mission_id");
    const std::string userId = c.p.text("user_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId)) {
        return c.refuse(kCodeForbidden, "another player");
    }
    Mission* m = c.s().findMission(missionId);
    if (m == nullptr) {
        return c.refuse(kCodeNotFound, "no such mission");
    }
    if (m->position < 0 || m->trashEndMs != 0) {
        return c.refuse(kCodeRefused, "delivered already, or trashed");
    }
    // Stocks are tested in a pass of their own before anything is taken, so an order that lacks
    // its last item leaves the earlier ones in store.
    for (const MissionItem& i : m->items) {
        if (c.s().stock(i.itemId) < i.quantity) {
            return c.refuse(kCodeRefused, "missing " + i.itemId);
        }
    }
    for (const MissionItem& i : m->items) {
        spend(c.s(), i.itemId, i.quantity);
    }
    // There is one place at the truck; the client's board replaces what waits there.
    const std::string keep = m->id;
    // Erasing shifts the missions, after which m may point at another order. That is why the id
    // was copied into keep and the order is looked up again below.
    c.s().missions.erase(
        std::remove_if(c.s().missions.begin(), c.s().missions.end(),
                       [&](const Mission& w) { return w.position == -1 && w.id != keep; }),
        c.s().missions.end());
    c.s().findMission(keep)->position = -1;
    countAchievement(c, "achievement-01", 1);
    return kCodeOk;
}

// Pays for an order waiting at the truck and removes it, so the reward cannot be collected twice.
int collectMission(Ctx& c) {
    const std::string missionId = c.p.id("mission_id");
    const std::string userId = c.p.text("user_id");
    const int64_t coin = c.p.number("coin", 0, kMaxReward);
    const int64_t exp = c.p.number("exp", 0, kMaxReward);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId)) {
        return c.refuse(kCodeForbidden, "another player");
    }
    Mission* m = c.s().findMission(missionId);
    if (m == nullptr) {
        return c.refuse(kCodeNotFound, "no such mission");
    }
    // The reward is the stored one; a different claim is refused rather than paid.
    if (m->position != -1 || coin != m->rewardCoin || exp != m->rewardExp) {
        return c.refuse(kCodeRefused, "not waiting at the truck, or another reward");
    }
    // Both amounts are read through m before removeMission makes the pointer stale.
    c.s().user.coin += m->rewardCoin;
    c.s().user.exp += m->rewardExp;
    removeMission(c.s(), missionId);
    return kCodeOk;
}

// Starts the wait after which a board order may be deleted. A trashEndMs of 0 means not trashed,
// so setting it also bars submitMission from delivering the order.
int trashMission(Ctx& c) {
    const std::string missionId = c.p.id("mission_id");
    const std::string text = c.p.text("trash_end_timestamp");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    Mission* m = c.s().findMission(missionId);
    if (m == nullptr) {
        return c.refuse(kCodeNotFound, "no such mission");
    }
    std::optional<int64_t> at = parseServerTimeText(text);
    // The stated time is compared with the action's timestamp, not with the server clock. With ts
    // 500,000, times from 440,000 to 560,000 pass.
    if (!at || std::llabs(*at - c.ts) > kTrashClockSlackMs) {
        return c.refuse(kCodeMalformed, "trash_end_timestamp is not the current time");
    }
    if (m->position < 0 || m->trashEndMs != 0) {
        return c.refuse(kCodeRefused, "delivered already, or trashed");
    }
    // The client sends the moment of trashing; the wait ends after the level's trash duration.
    m->trashEndMs = *at + c.data().level(c.s().user.level)->trashOrderDuration * 1000LL;
    return kCodeOk;
}

// Frees the board slot of a trashed order at no cost once its wait is over.
int deleteMission(Ctx& c) {
    const std::string missionId = c.p.id("mission_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    Mission* m = c.s().findMission(missionId);
    if (m == nullptr) {
        return c.refuse(kCodeNotFound, "no such mission");
    }
    // The wait is judged by the capped time. With an end of 500,000 a judged time of 499,999 is
    // refused and 500,000 deletes the order.
    if (m->trashEndMs == 0 || m->trashEndMs > c.judgedNow()) {
        return c.refuse(kCodeRefused, "not trashed, or still waiting");
    }
    removeMission(c.s(), missionId);
    return kCodeOk;
}

// Frees the slot of a trashed order at once for diamonds. The order must have been trashed before;
// this rule only skips the wait.
int instantTrashMission(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string missionId = c.p.id("mission_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    Mission* m = c.s().findMission(missionId);
    if (m == nullptr) {
        return c.refuse(kCodeNotFound, "no such mission");
    }
    // The price comes from the player's level alone, so it is the same at the start of the wait
    // and just before its end.
    const int64_t price = c.data().level(c.s().user.level)->trashOrderBoostPremiumCoin;
    if (m->trashEndMs == 0 || m->position < 0 || c.s().user.premiumCoin < price) {
        return c.refuse(kCodeRefused, "not trashed, or diamonds are short");
    }
    if (!takeMonetizationEntry(c, entry, "instant-trash-mission")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= price;
    removeMission(c.s(), missionId);
    return kCodeOk;
}

// Stores a visitor's wish for goods as the client made it up, once the item, the quantity, the
// price and the visitor's own timetable have passed.
int createRequest(Ctx& c) {
    const std::string requestId = c.p.id("request_id");
    const std::string itemId = c.p.text("item_id");
    const int64_t quantity = c.p.number("quantity", 1, 999);
    const int64_t price = c.p.number("price", 0, kMaxReward);
    const std::string character = c.p.text("character_model_id");
    const std::string worldId = c.p.text("world_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    const orderrules::RequestItem* item = c.data().requestItem(itemId);
    if (item == nullptr || (character != "npc_a" && character != "npc_b" && character != "npc_c")) {
        return c.refuse(kCodeMalformed, "bad item or visitor");
    }
    const int level = c.s().user.level;
    if (level < visitorUnlockLevel(character)) {
        return c.refuse(kCodeRefused, "the visitor is locked at the level");
    }
    // The price is tested here against the quantity and the level, because completeRequest later
    // pays the stored price without asking again.
    const std::string problem = orderrules::requestProblem(
        c.data().requestRules(), *item, level, static_cast<int>(quantity), static_cast<int>(price));
    if (!problem.empty()) {
        return c.refuse(kCodeRefused, "a request the game does not make: " + problem);
    }
    if (requestIdTaken(c, requestId)) {
        return c.refuse(kCodeRefused, "the request id exists");
    }
    // Each visitor holds one request at a time and rests after it is served or sent away.
    const bool asking =
        std::any_of(c.s().requests.begin(), c.s().requests.end(),
                    [&](const VisitorRequest& r) { return r.characterModelId == character; });
    const auto rest = c.s().guards.visitorRestEndMs.find(character);
    // A visitor with no recorded rest counts as rested, with an end of 0.
    const int64_t restEnd = rest == c.s().guards.visitorRestEndMs.end() ? 0 : rest->second;
    // The 5-second slack lets a visitor return a little early: with a rest end of 600,000, a
    // judged time of 595,000 passes and 594,999 is refused.
    if (asking || c.judgedNow() + kVisitorRestSlackMs < restEnd) {
        return c.refuse(kCodeRefused, "the visitor is asking already, or resting");
    }
    c.s().requests.push_back(
        {requestId, itemId, character, static_cast<int>(quantity), static_cast<int>(price)});
    return kCodeOk;
}

// Trades the goods for the stored price and a fixed 5 experience. No amount comes from the client,
// only the request's id.
int completeRequest(Ctx& c) {
    const std::string requestId = c.p.id("request_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    VisitorRequest* r = c.s().findRequest(requestId);
    if (r == nullptr) {
        return c.refuse(kCodeNotFound, "no such request");
    }
    // spend both tests and takes the goods, so it has to stay the last step that can refuse.
    if (!spend(c.s(), r->itemId, r->quantity)) {
        return c.refuse(kCodeRefused, "missing the goods");
    }
    c.s().user.coin += r->price;
    c.s().user.exp += kVisitorReward;
    // r is stale after this call, so the price was paid first. The rest is counted from the
    // action's own time.
    removeRequest(c.s(), requestId, c.ts);
    countAchievement(c, "achievement-02", 1);
    return kCodeOk;
}

// Sends a visitor away without goods or pay. The rest is as long as after a served request, so
// refusing does not bring a new wish sooner.
int deleteRequest(Ctx& c) {
    const std::string requestId = c.p.id("request_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (c.s().findRequest(requestId) == nullptr) {
        return c.refuse(kCodeNotFound, "no such request");
    }
    removeRequest(c.s(), requestId, c.ts);
    return kCodeOk;
}

// Buys one slot of the daily store for coins. The client sends just the position; the item, the
// quantity and the price come from the server's own list.
int consumeDailyStore(Ctx& c) {
    const int64_t position = c.p.number("position", 0, 99);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    // The list is asked for by the server clock, not by the action's timestamp.
    std::vector<DailyStoreSlot> slots = dailyStoreOf(c.db(), c.data(), c.s().user.id, c.base.nowMs);
    auto slot = std::find_if(slots.begin(), slots.end(),
                             [&](const DailyStoreSlot& s) { return s.position == position; });
    if (slot == slots.end()) {
        return c.refuse(kCodeNotFound, "no such daily-store slot");
    }
    // Goods bought here must fit into the barn or silo, unlike those of instantBuy, which are used
    // up at once.
    if (!slot->available || c.s().user.coin < slot->price ||
        !hasRoomFor(c.s(), slot->itemId, slot->quantity)) {
        return c.refuse(kCodeRefused, "sold, too dear, or no room");
    }
    c.s().user.coin -= slot->price;
    c.s().addStock(slot->itemId, slot->quantity);
    // The sale is recorded through the database and not in PlayerState, so it comes after the last
    // test that can refuse.
    markDailyStoreSold(c.db(), c.s().user.id, slot->position);
    return kCodeOk;
}

// Adds a player to the set of those followed. The user must exist, and nobody can follow
// themselves.
int follow(Ctx& c) {
    const std::string followed = c.p.id("followed_by");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (followed == c.s().user.id) {
        return c.refuse(kCodeMalformed, "following oneself");
    }
    if (!userExists(c.db(), followed)) {
        return c.refuse(kCodeNotFound, "no such user");
    }
    // Following again changes nothing, so only a new name counts against the
    // limit the client's follow button keeps to.
    if (c.s().following.count(followed) == 0 &&
        !socialrules::mayFollowAnother(c.s().following.size())) {
        return c.refuse(kCodeRefused, "already following the most players");
    }
    c.s().following.insert(followed);
    return kCodeOk;
}

int unfollow(Ctx& c) {
    const std::string followed = c.p.id("followed_by");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    // erase returns how many names it removed, so 0 means the player was not followed. Unfollowing
    // twice is therefore refused, while following twice is accepted.
    if (c.s().following.erase(followed) == 0) {
        return c.refuse(kCodeNotFound, "not followed");
    }
    return kCodeOk;
}

int updateSnsArn(Ctx& c) {
    const std::string arn = c.p.text("arn");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    // size() counts bytes, not characters; a text of exactly 512 bytes is still accepted.
    if (arn.size() > 512) {
        return c.refuse(kCodeMalformed, "arn too long");
    }
    c.s().user.snsArn = arn;
    return kCodeOk;
}

// Sets the farm's name after checking its length in characters, not in bytes.
int rename(Ctx& c) {
    const std::string name = c.p.text("name");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    // The game's name field: one line of at most 30 characters, none of
    // them a control character. The text is valid UTF-8 by now, so
    // characters are the bytes that do not continue one.
    size_t characters = 0;
    // In UTF-8 a byte whose top two bits are 10 continues a character, and the others begin one.
    // "é" is the bytes C3 A9: C3 is counted and A9 is not, which makes one character. Thirty
    // characters of four bytes each thus pass, although they take up 120 bytes.
    for (const char byte : name) {
        if ((static_cast<unsigned char>(byte) & 0xc0) != 0x80) ++characters;
    }
    const bool hasControl = socialrules::hasControlCharacter(name);
    if (characters == 0 || characters > kMaxFarmNameCharacters || hasControl) {
        return c.refuse(kCodeMalformed,
                        "a farm name is 1-30 characters without control characters");
    }
    c.s().user.name = name;
    return kCodeOk;
}

}  // namespace farmsrv::rules
