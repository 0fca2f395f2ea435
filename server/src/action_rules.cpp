/*
 * Runs a player's action and holds the helpers that the rules share. applyAction finds the rule by
 * the action's type, lets it work directly on the player's state, and puts a saved copy back if
 * the rule or the parameters turn out bad. The helpers cover payment, achievement counts, instant
 * prices, monetization entries and placement. The drop choice and the storage check stand outside
 * the rules namespace and work on the user or player state they are given.
 */
#include "server/src/action_rules.h"

#include "server/src/action_rules_internal.h"
#include "server/src/database.h"
#include "shared/speedup_rules/speed_up.h"

#include <algorithm>
#include <map>

namespace farmsrv {
namespace {

// The keys are the exact type names sent with an action; a rule that has no entry here cannot be
// reached through applyAction.
const std::map<std::string, rules::Rule>& ruleTable() {
    static const std::map<std::string, rules::Rule> table = {
        {"produce", rules::produce},
        {"harvest", rules::harvest},
        {"move", rules::move},
        {"launch", rules::launch},
        {"submit-mission", rules::submitMission},
        {"collect-mission", rules::collectMission},
        {"trash-mission", rules::trashMission},
        {"delete-mission", rules::deleteMission},
        {"level-up", rules::levelUp},
        {"destruct", rules::destruct},
        {"drop-item", rules::dropItem},
        {"upgrade-storage", rules::upgradeStorage},
        {"upgrade-production-queue", rules::upgradeProductionQueue},
        {"instant-buy", rules::instantBuy},
        {"instant-finish", rules::instantFinish},
        {"instant-trash-mission", rules::instantTrashMission},
        {"upgrade-market-slot", rules::upgradeMarketSlot},
        {"instant-construct", rules::instantConstruct},
        {"create-request", rules::createRequest},
        {"complete-request", rules::completeRequest},
        {"delete-request", rules::deleteRequest},
        {"consume-dailystore", rules::consumeDailyStore},
        {"claim-achievement", rules::claimAchievement},
        {"paint", rules::paint},
        {"follow", rules::follow},
        {"unfollow", rules::unfollow},
        {"update-sns-arn", rules::updateSnsArn},
        {"construct", rules::construct},
        {"spawn", rules::spawn},
        {"rename", rules::rename},
        {"create-mission", rules::createMission},
        {"rotate", rules::rotate},
    };
    return table;
}

}  // namespace

// Returns the result code and writes to problem only when the action is refused.
int applyAction(ActionContext& ctx, const std::string& type, const rapidjson::Value& parameters,
                int64_t timestampMs, std::string* problem) {
    auto it = ruleTable().find(type);
    if (it == ruleTable().end()) {
        // Includes "register" inside a batch and the defined but unused
        // transition actions: roadside trading goes over MQTT.
        *problem = "unknown action type";
        return kCodeMalformed;
    }
    // Rules change the state only after every check has passed, but a copy
    // keeps a refused action from leaving anything half done.
    PlayerState before = ctx.state;
    ActionParams params(parameters);
    rules::Ctx c{ctx, params, timestampMs, {}};
    int code = it->second(c);
    // Catches a rule that reports success although a parameter was bad, so a getter's fallback
    // value cannot end up in the saved state.
    if (code == kCodeOk && !params.ok()) {
        code = kCodeMalformed;
    }
    // The parameter problem is preferred over the rule's own, since a rule may have failed merely
    // because of a fallback value.
    if (code != kCodeOk) {
        ctx.state = std::move(before);
        *problem = !params.ok() ? params.problem() : c.problem;
    }
    return code;
}

bool answerCarriesNextDrop(const std::string& type) {
    return type == "drop-item" || type == "level-up";
}

// Picks by weight among the drops whose item is unlocked at the user's level.
void pickNextDrop(const DataSet& data, std::mt19937& random, UserRecord& user) {
    std::vector<const DropEntry*> open;
    int total = 0;
    for (const DropEntry& d : data.drops()) {
        const ItemModel* item = data.item(d.itemId);
        // Drops that name an item missing from the data set are left out of both the list and the
        // total.
        if (item != nullptr && item->unlockLevel <= user.level) {
            open.push_back(&d);
            total += d.weight;
        }
    }
    // Set before the early return, so the rate is refreshed even when no drop is open.
    user.dropRate = data.dropConvertionRate();
    // With no weight to share out, the range from 1 to total would be invalid, so the next drop is
    // cleared instead.
    if (total == 0) {
        user.nextDropItem.clear();
        return;
    }
    // Each entry owns as many values of r as its weight. With weights 3, 1 and 6 the total is 10:
    // r = 4 becomes 1 after the first entry and 0 after the second, which is chosen; 1 to 3 pick
    // the first and 5 to 10 the third.
    int r = std::uniform_int_distribution<int>(1, total)(random);
    for (const DropEntry* d : open) {
        r -= d->weight;
        if (r <= 0) {
            user.nextDropItem = d->itemId;
            return;
        }
    }
}

// The limit applies to the whole store, not to the single item, and items that belong to neither
// store have no limit.
bool hasRoomFor(const PlayerState& s, const std::string& itemId, int64_t quantity) {
    const Store store = DataSet::storeOf(itemId);
    if (store == Store::Other) {
        return true;
    }
    const char* model = store == Store::Silo ? "storage-b" : "storage-a";
    // Stays 0 when the player has no such storage building, so nothing can be added then.
    int capacity = 0;
    for (const WorldObject& o : s.objects) {
        if (o.modelId == model) {
            capacity = o.capacity;
        }
    }
    int64_t total = 0;
    for (const auto& [id, q] : s.stocks) {
        if (DataSet::storeOf(id) == store) {
            total += q;
        }
    }
    // Filling the store exactly is allowed: with 48 of 50 used, 2 more fit and 3 do not.
    return total + quantity <= capacity;
}

namespace rules {

// Each balance is checked before it is reduced, so a false result leaves the state as it was. Any
// name other than the two currencies is taken as an item id in the stocks.
bool spend(PlayerState& s, const std::string& what, int64_t amount) {
    // Subtracting a negative amount would add to the balance.
    if (amount < 0) {
        return false;
    }
    if (what == "coin") {
        if (s.user.coin < amount) {
            return false;
        }
        s.user.coin -= amount;
        return true;
    }
    if (what == "premium-coin") {
        if (s.user.premiumCoin < amount) {
            return false;
        }
        s.user.premiumCoin -= amount;
        return true;
    }
    if (s.stock(what) < amount) {
        return false;
    }
    s.addStock(what, -amount);
    return true;
}

// Does nothing below level 6 or for an achievement the data set does not know.
void countAchievement(Ctx& c, const std::string& achievementId, int n) {
    if (c.s().user.level < 6) {
        return;
    }
    auto tiers = c.data().achievements().find(achievementId);
    if (tiers == c.data().achievements().end()) {
        return;
    }
    // Creates the entry with default progress if the player has none yet.
    AchievementProgress& a = c.s().achievements[achievementId];
    // Tiers 1 to 3 map to indexes 0 to 2, and a tier outside that range uses the nearest end, so
    // tier 4 still reads index 2.
    const int index = std::clamp(a.tier, 1, 3) - 1;
    // Progress beyond the current tier's amount is lost: a count of 8 plus 5 with an amount of 10
    // gives 10.
    a.count = std::min(a.count + n, tiers->second[static_cast<size_t>(index)].amount);
}

int64_t instantPrice(const DataSet& data, int durationSeconds, int64_t finishMs, int64_t nowMs) {
    // Something that takes no time costs nothing, and the shared price rule is not called with a
    // zero duration.
    if (durationSeconds <= 0) {
        return 0;
    }
    return speeduprules::price(data.instantFinishCost(durationSeconds), durationSeconds, finishMs,
                               nowMs);
}

// Lets each entry id be used once. The check ignores the user, so an id taken by one player is
// refused to all others. The row is written at once, and the state copy that applyAction restores
// does not cover it, so call this after the checks that can still refuse the action.
bool takeMonetizationEntry(Ctx& c, const std::string& entryId, const char* action) {
    if (c.db().exists("SELECT 1 FROM monetization_entries WHERE entry_id=?", entryId)) {
        return false;
    }
    Statement st(c.db(),
                 "INSERT INTO monetization_entries (entry_id, user_id, action, at_ms) VALUES "
                 "(?,?,?,?)");
    st.bind(1, entryId).bind(2, c.s().user.id).bind(3, std::string(action)).bind(4, c.ts);
    st.run();
    return true;
}

// Checks the model's tiles at the anchor against everything that already stands on the farm, and
// returns the problem as text.
std::string placementProblem(Ctx& c, const std::string& modelId, const Tile& anchor,
                             const std::string& movingId) {
    const FarmMap& map = c.data().farmMap();
    const std::vector<Tile> tiles = map.footprint(modelId, anchor);
    if (tiles.empty()) {
        return "the model has no footprint";
    }
    // Starts from the map's own standing objects, which depend on what the player has destructed,
    // and then adds the player's objects.
    TileOccupancy used = c.data().standingFootprints(c.s().destructions);
    for (const WorldObject& o : c.s().objects) {
        // Animals live inside their ranch; a decoration at (0, 0) is in the store.
        if (o.id != movingId && o.subClass != "producer" && (o.x != 0 || o.y != 0)) {
            used.add(map.footprint(o.modelId, {o.x, o.y}), o.id);
        }
    }
    return map.standingProblem(tiles, used);
}

bool isOwnUser(Ctx& c, const std::string& userId) { return userId == c.s().user.id; }

bool isOwnWorld(Ctx& c, const std::string& worldId) { return worldId == c.s().worldId(); }

}  // namespace rules
}  // namespace farmsrv
