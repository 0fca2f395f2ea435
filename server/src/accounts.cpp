/*
 * Creates accounts with their first farm, stores the built-in character's farm, and looks up
 * tokens, device keys and broker logins. Both kinds of farm take the same path: userFromSeed fills
 * the user record, buildFarm adds the objects in memory, and savePlayer stores the finished state.
 * createAccount writes the accounts row before that, while seedNpcFarm adds no such row itself. An
 * account with an empty device key hash is reported by matchDevice as Unbound, and it stays so
 * until bindDevice stores a key.
 */
#include "server/src/accounts.h"

#include "server/src/broker_auth.h"
#include "server/src/data_set.h"
#include "server/src/database.h"
#include "server/src/device_key.h"
#include "server/src/ids.h"
#include "server/src/player_repo.h"

#include <map>

namespace farmsrv {
namespace {

constexpr int64_t kRipeMarginMs = 60 * 1000;

// The achievements the client counts and shows start at tier 1 with no count.
const char* const kShownAchievements[] = {"achievement-01", "achievement-02", "achievement-05",
                                          "achievement-06", "achievement-07", "achievement-15"};

// The two storage models are recognised by id, before any lookup. Every other model must be known
// to the data set, because its kind is read straight from the result. Kinds without a case get an
// empty subclass.
std::string subClassOfModel(const DataSet& data, const std::string& model) {
    if (model == "storage-a" || model == "storage-b") {
        return "storage";
    }
    switch (data.object(model)->kind) {
        case ObjectKind::ProductionBuilding:
            return "production_building";
        case ObjectKind::Ranch:
            return "ranch_building";
        case ObjectKind::Decoration:
            return "decoration";
        default:
            return "";
    }
}

// Objects as the client would have named them: U + "-" + model + "." + n.
void buildFarm(const DataSet& data, const std::vector<SeedObject>& seeds, int64_t nowMs,
               PlayerState& s) {
    // Numbers run per model and start at 1, across buildings and animals alike: user "U" with two
    // "storage-a" seeds gets "U-storage-a.1" and "U-storage-a.2". The counts live for one call, so
    // a second call for the same user would hand out the same ids again.
    std::map<std::string, int> counts;
    auto nextId = [&](const std::string& model) {
        return s.user.id + "-" + model + "." + std::to_string(++counts[model]);
    };
    for (const SeedObject& seed : seeds) {
        WorldObject o;
        o.id = nextId(seed.model);
        o.modelId = seed.model;
        o.subClass = subClassOfModel(data, seed.model);
        o.x = seed.x;
        o.y = seed.y;
        if (o.subClass == "storage") {
            o.capacity = seed.capacity;
        } else if (o.subClass == "production_building") {
            const ObjectModel* m = data.object(seed.model);
            const bool field = seed.model == "productionbuilding-farm";
            // A field holds one crop at a time; other production buildings start with their
            // model's initial queue size.
            o.capacity = field ? 1 : m->queueInit;
            o.isLaunched = 1;
            // Only production buildings reach this check, so a ripe crop on any other kind of seed
            // has no effect.
            if (!seed.ripeCrop.empty()) {
                const ItemModel* crop = data.item(seed.ripeCrop);
                // Ripe a minute before the first login, so that a client clock a
                // little behind the server's still sees it ripe.
                o.productions.push_back({s.user.id + "-" + randomBase62(22), crop->id,
                                         nowMs - kRipeMarginMs, crop->duration});
            }
        }
        // This stores a copy, so o.id is still usable below as the home of the animals, which
        // follow their building in the list.
        s.objects.push_back(o);
        if (seed.animals > 0) {
            const std::string animalModel = data.object(seed.model)->producer;
            for (int i = 0; i < seed.animals; ++i) {
                // Animals get no position of their own; homeId ties them to the building they live
                // in.
                WorldObject a;
                a.id = nextId(animalModel);
                a.modelId = animalModel;
                a.subClass = "producer";
                a.homeId = o.id;
                s.objects.push_back(a);
            }
        }
    }
}

UserRecord userFromSeed(const SeedUser& seed, const std::string& userId, int64_t nowMs) {
    UserRecord u;
    u.id = userId;
    u.name = seed.name;
    u.exp = seed.exp;
    u.coin = seed.coin;
    u.premiumCoin = seed.premiumCoin;
    u.level = seed.level;
    // Integer division drops the milliseconds: 1234567 becomes 1234000.
    u.registerMs = nowMs / 1000 * 1000;
    u.marketCapacity = seed.marketCapacity;
    u.nextDropItem = seed.nextDropItem;
    return u;
}

}  // namespace

// An unknown user gives nullopt, which is distinct from an account whose stored token is empty.
std::optional<std::string> tokenOf(Database& db, const std::string& userId) {
    Statement st(db, "SELECT token FROM accounts WHERE user_id=?");
    st.bind(1, userId);
    if (!st.step()) {
        return std::nullopt;
    }
    return st.text(0);
}

std::string createAccount(Database& db, const DataSet& data, const std::string& userId,
                          const std::string& deviceKey, int64_t nowMs) {
    const std::string token = randomToken();
    const std::string brokerHash = brokerPasswordHash(token);
    {
        Statement st(db,
                     "INSERT INTO accounts (user_id, token, broker_hash, created_ms, "
                     "device_key_hash) VALUES (?,?,?,?,?)");
        st.bind(1, userId).bind(2, token).bind(3, brokerHash).bind(4, nowMs);
        // Only the hash is stored, so matchDevice has to hash a presented key the same way before
        // comparing.
        st.bind(5, deviceKeyHash(deviceKey));
        st.run();
    }
    const StartingFarm& farm = data.startingFarm();
    PlayerState s;
    s.user = userFromSeed(farm.user, userId, nowMs);
    // userFromSeed leaves the drop rate alone, so it is set here from the data set.
    s.user.dropRate = data.dropConvertionRate();
    for (const ItemAmount& a : farm.stocks) {
        s.addStock(a.itemId, a.quantity);
    }
    for (const char* id : kShownAchievements) {
        s.achievements[id] = AchievementProgress{};
    }
    // Needs s.user.id to be filled in already, since every object id begins with it.
    buildFarm(data, farm.objects, nowMs, s);
    savePlayer(db, s);
    return brokerHash;
}

DeviceMatch matchDevice(Database& db, const std::string& userId, const std::string& deviceKey) {
    Statement st(db, "SELECT device_key_hash FROM accounts WHERE user_id=?");
    st.bind(1, userId);
    // A malformed key is refused before the query runs, and an unknown account gets the same
    // answer.
    if (!isDeviceKey(deviceKey) || !st.step()) {
        return DeviceMatch::Other;
    }
    const std::string stored = st.text(0);
    if (stored.empty()) {
        return DeviceMatch::Unbound;
    }
    return sameSecret(stored, deviceKeyHash(deviceKey)) ? DeviceMatch::Same : DeviceMatch::Other;
}

void bindDevice(Database& db, const std::string& userId, const std::string& deviceKey) {
    // The condition on the empty hash lets the first key win: for an account that already has one,
    // no row changes. The caller is not told whether a row was updated.
    Statement st(db,
                 "UPDATE accounts SET device_key_hash=? WHERE user_id=? AND device_key_hash=''");
    st.bind(1, deviceKeyHash(deviceKey)).bind(2, userId);
    st.run();
}

void seedNpcFarm(Database& db, const DataSet& data, int64_t nowMs) {
    const NpcFarm& npc = data.npcFarm();
    // Makes repeated calls harmless, but also means that later changes to the seed data do not
    // reach a farm already stored.
    if (userExists(db, npc.user.userId)) {
        return;
    }
    PlayerState s;
    s.user = userFromSeed(npc.user, npc.user.userId, nowMs);
    s.destructions = npc.destructions;
    buildFarm(data, npc.objects, nowMs, s);
    savePlayer(db, s);
}

// Sorting by user id keeps the order the same from call to call.
std::vector<std::pair<std::string, std::string>> brokerLogins(Database& db) {
    Statement st(db, "SELECT user_id, broker_hash FROM accounts ORDER BY user_id");
    std::vector<std::pair<std::string, std::string>> out;
    while (st.step()) {
        out.emplace_back(st.text(0), st.text(1));
    }
    return out;
}

}  // namespace farmsrv
