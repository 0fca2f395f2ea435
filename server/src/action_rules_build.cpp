// Rules of buying, placing, moving and upgrading objects.
#include "server/src/action_rules_internal.h"
#include "server/src/time_text.h"
#include "shared/storage_rules/storage_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace farmsrv::rules {
namespace {

// Each rule turns one action into a change of the player's stored objects, or into a refusal code.
// It reads its parameters first and asks c.malformed() once before relying on them, then runs its
// tests, and a new test belongs above the first payment. A machine can pass through three of the
// rules: construct stores it unlaunched with a finish time, instantConstruct brings that time
// forward for diamonds, and launch turns it on once the time has come. Launching a machine and
// clearing an obstacle also set guards.dropEarned, which dropItem uses up.
constexpr int kMaxTile = 999;
constexpr int64_t kConstructClockSlackMs = 2000;

// Accepts 1 to 9 digits, which keeps the number within a 32-bit int: 999999999 passes, a tenth
// digit does not. Leading zeros pass too, so "7" and "007" are both valid and remain different
// ids.
bool isDigits(const std::string& s) {
    if (s.empty() || s.size() > 9) {
        return false;
    }
    for (char ch : s) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return true;
}

// New objects are named by the client as U + "-" + model + "." + n.
bool isNewObjectIdOf(Ctx& c, const std::string& objectId, const std::string& modelId) {
    // For user "u1" and model "m" the prefix is "u1-m.", so "u1-m.12" passes while "u1-m." and
    // "u1-m.x" fail. The sender's own id is part of the prefix, which ties a new object to its
    // owner.
    const std::string prefix = c.s().user.id + "-" + modelId + ".";
    // The length test comes first: substr throws when asked to start past the end of a short id.
    return objectId.size() > prefix.size() && objectId.compare(0, prefix.size(), prefix) == 0 &&
           isDigits(objectId.substr(prefix.size()));
}

// Gives the sub_class text that belongs to a model's kind. construct compares it with the client's
// text, and the stored object keeps it for the later rules; move and rotate, for example, know an
// animal by "producer". The switch has no default, so a compiler can warn when a kind is added
// without a text, and the empty text covers a value outside the enumeration.
const char* subClassOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::ProductionBuilding:
            return "production_building";
        case ObjectKind::Ranch:
            return "ranch_building";
        case ObjectKind::Decoration:
            return "decoration";
        case ObjectKind::Animal:
            return "producer";
        case ObjectKind::Obstacle:
            return "obstacle";
    }
    return "";
}

// An empty cost list counts as paid, so an object that costs nothing goes through.
bool payAll(PlayerState& s, const std::vector<ItemAmount>& cost) {
    for (const ItemAmount& line : cost) {
        if (!spend(s, line.itemId, line.quantity)) {
            return false;
        }
    }
    return true;
}

// Machines are production buildings other than the field plot.
bool isMachine(const std::string& subClass, const std::string& modelId) {
    // A field has the same sub-class as a machine, so the sub-class alone cannot tell which
    // objects have a queue to extend or a construction to wait for.
    return subClass == "production_building" && modelId != "productionbuilding-farm";
}

// For an object already stored; construct uses the two-text form because its object does not exist
// yet.
bool isMachine(const WorldObject& o) { return isMachine(o.subClass, o.modelId); }

}  // namespace

// Buys and places a production building, a ranch or a decoration. The client proposes the id, the
// tile and the finish time, and each is tested before the object is added as the last step.
int construct(Ctx& c) {
    const std::string objectId = c.p.id("world_object_id");
    const int64_t x = c.p.number("x", 0, kMaxTile);
    const int64_t y = c.p.number("y", 0, kMaxTile);
    const std::string finishText = c.p.text("finish_time");
    const std::string modelId = c.p.text("world_object_model_id");
    const std::string worldId = c.p.text("world_id");
    const std::string userId = c.p.text("user_id");
    const std::string subClass = c.p.text("sub_class");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId) || !isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    const ObjectModel* model = c.data().object(modelId);
    // Obstacles belong to the farm's data and animals come in through spawn, so neither kind can
    // be built here.
    if (model == nullptr || model->kind == ObjectKind::Obstacle ||
        model->kind == ObjectKind::Animal || subClass != subClassOf(model->kind)) {
        return c.refuse(kCodeMalformed, "not a model that can be built");
    }
    // Tile (0, 0) stands for the store in move, so nothing is built there; (0, 5) and (5, 0) are
    // ordinary tiles.
    if (!isNewObjectIdOf(c, objectId, modelId) || (x == 0 && y == 0)) {
        return c.refuse(kCodeMalformed, "bad object id or tile");
    }
    if (c.s().findObject(objectId) != nullptr) {
        return c.refuse(kCodeRefused, "the object id exists");
    }
    // finish_time must parse for every kind, though its value is compared and kept for machines
    // alone.
    std::optional<int64_t> finishMs = parseServerTimeText(finishText);
    if (!finishMs) {
        return c.refuse(kCodeMalformed, "bad finish_time");
    }
    // The sub-class was checked against the model's kind above.
    const bool machine = isMachine(subClass, modelId);
    // The end must lie within 2 seconds of the action's time plus the model's duration. With ts
    // 1,000,000 and a duration of 60 seconds the expected end is 1,060,000, so 1,058,000 to
    // 1,062,000 pass. The LL factor makes the product 64-bit; as an int it would overflow from
    // 2,147,484 seconds on.
    if (machine &&
        std::llabs(*finishMs - (c.ts + model->duration * 1000LL)) > kConstructClockSlackMs) {
        return c.refuse(kCodeMalformed, "finish_time is not the construction end");
    }
    const int level = c.s().user.level;
    const int owned = c.s().countObjects(modelId);
    // With a limit of 2 copies at this level, a player who owns 2 is refused the third.
    // Decorations must also have reached their own unlock level; the other kinds are held by the
    // count alone.
    if (owned >= c.data().maxObjects(modelId, level) ||
        (model->kind == ObjectKind::Decoration && model->unlockLevel > level)) {
        return c.refuse(kCodeRefused, "not allowed at this level");
    }
    // Both coordinates were read with a range of 0 to 999, so the casts to int lose nothing. The
    // new id belongs to no stored object, so no footprint is set aside in the overlap test.
    const std::string tileProblem =
        placementProblem(c, modelId, {static_cast<int>(x), static_cast<int>(y)}, objectId);
    if (!tileProblem.empty()) {
        return c.refuse(kCodeRefused, tileProblem);
    }
    // The price depends on how many copies the player owns already, so the count from before the
    // purchase is the right one. Payment follows the other tests, so a bad tile or a locked level
    // costs nothing.
    if (!payAll(c.s(), c.data().constructCost(modelId, owned))) {
        return c.refuse(kCodeRefused, "not enough to pay");
    }
    WorldObject o;
    o.id = objectId;
    o.modelId = modelId;
    o.subClass = subClass;
    o.x = static_cast<int>(x);
    o.y = static_cast<int>(y);
    // A machine starts with its model's initial queue and has to be launched later; a field gets
    // one place and is usable at once. Ranches and decorations keep the defaults of WorldObject
    // here.
    if (model->kind == ObjectKind::ProductionBuilding) {
        o.capacity = machine ? model->queueInit : 1;
        // A field needs no construction.
        o.isLaunched = machine ? 0 : 1;
        o.finishMs = machine ? *finishMs : 0;
    }
    c.s().objects.push_back(o);
    // The achievement counts a machine when it is placed, not when it is launched.
    if (machine) {
        countAchievement(c, "achievement-15", 1);
    }
    return kCodeOk;
}

// Buys an animal into one of the player's ranches. It runs like construct, except that home_id
// takes the place of the tile and the ranch's model decides which animal may live there and how
// many.
int spawn(Ctx& c) {
    const std::string objectId = c.p.id("world_object_id");
    const std::string worldId = c.p.text("world_id");
    const std::string homeId = c.p.id("home_id");
    const std::string userId = c.p.text("user_id");
    const std::string modelId = c.p.text("world_object_model_id");
    const std::string subClass = c.p.text("sub_class");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId) || !isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    const ObjectModel* model = c.data().object(modelId);
    if (model == nullptr || model->kind != ObjectKind::Animal || subClass != "producer" ||
        !isNewObjectIdOf(c, objectId, modelId)) {
        return c.refuse(kCodeMalformed, "not an animal");
    }
    if (c.s().findObject(objectId) != nullptr) {
        return c.refuse(kCodeRefused, "the object id exists");
    }
    const WorldObject* home = c.s().findObject(homeId);
    if (home == nullptr) {
        return c.refuse(kCodeNotFound, "no such ranch");
    }
    const ObjectModel* ranch = c.data().object(home->modelId);
    if (ranch == nullptr || ranch->kind != ObjectKind::Ranch || ranch->producer != modelId) {
        return c.refuse(kCodeMalformed, "this ranch does not house this animal");
    }
    // The ranch keeps no occupancy of its own; it is counted from the objects that name it as
    // their home.
    int inHome = 0;
    for (const WorldObject& o : c.s().objects) {
        inHome += o.homeId == homeId ? 1 : 0;
    }
    const int owned = c.s().countObjects(modelId);
    // Two limits apply: the places in this ranch and the level's total over all ranches. With 5
    // places per ranch and a level limit of 10, the sixth animal needs a second ranch, and the
    // eleventh is refused even if a third ranch stands empty.
    if (inHome >= ranch->capacity || owned >= c.data().maxObjects(modelId, c.s().user.level)) {
        return c.refuse(kCodeRefused, "the ranch is full or the level allows no more");
    }
    if (!payAll(c.s(), c.data().constructCost(modelId, owned))) {
        return c.refuse(kCodeRefused, "not enough coins");
    }
    // No tile is set, because homeId ties the animal to its place. Do not read home after the
    // push_back below, which may move the stored objects and leave the pointer invalid.
    WorldObject o;
    o.id = objectId;
    o.modelId = modelId;
    o.subClass = "producer";
    o.homeId = homeId;
    c.s().objects.push_back(o);
    return kCodeOk;
}

// Moves an object to another tile, puts a decoration into the store, or takes it out again by
// naming a real tile.
int move(Ctx& c) {
    const std::string objectId = c.p.id("world_object_id");
    const int64_t x = c.p.number("x", 0, kMaxTile);
    const int64_t y = c.p.number("y", 0, kMaxTile);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    // Animals live in their ranch; only a decoration goes to the store at (0, 0).
    if (o->subClass == "producer" || (x == 0 && y == 0 && o->subClass != "decoration")) {
        return c.refuse(kCodeMalformed, "this object cannot go there");
    }
    // The store skips the tile test, so many decorations can lie at (0, 0) together. For a real
    // tile the object's own id is passed along, as its present footprint would otherwise block a
    // move by a single tile.
    if (x != 0 || y != 0) {
        const std::string tileProblem =
            placementProblem(c, o->modelId, {static_cast<int>(x), static_cast<int>(y)}, o->id);
        if (!tileProblem.empty()) {
            return c.refuse(kCodeRefused, tileProblem);
        }
    }
    o->x = static_cast<int>(x);
    o->y = static_cast<int>(y);
    return kCodeOk;
}

// Stores the 0 or 1 that was sent instead of flipping the old value, so repeating the action
// changes nothing.
int rotate(Ctx& c) {
    const std::string objectId = c.p.id("world_object_id");
    const std::string subClass = c.p.text("sub_class");
    const int64_t rotated = c.p.decimal("rotate", 0, 1);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    if (o->subClass != subClass || o->subClass == "producer") {
        return c.refuse(kCodeMalformed, "sub_class does not match");
    }
    o->rotated = static_cast<int>(rotated);
    return kCodeOk;
}

// Turns on a machine whose construction has ended, which produce requires before it queues a job
// there.
int launch(Ctx& c) {
    const std::string objectId = c.p.id("world_object_id");
    const std::string subClass = c.p.text("sub_class");
    const std::string userId = c.p.text("user_id");
    const std::string modelId = c.p.text("world_object_model_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId)) {
        return c.refuse(kCodeForbidden, "another player's object");
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    if (!isMachine(*o) || o->modelId != modelId || subClass != o->subClass) {
        return c.refuse(kCodeMalformed, "not a machine");
    }
    // judgedNow caps a client time that runs ahead. If the server clock reads 100,000 and the
    // action says 500,000, the end is judged at 102,000, so a machine due at 103,000 is still
    // refused.
    if (o->isLaunched != 0 || o->finishMs > c.judgedNow()) {
        return c.refuse(kCodeRefused, "launched already, or still under construction");
    }
    o->isLaunched = 1;
    // The test above made modelId equal to the stored model, so this is the machine's own
    // experience. It is paid once, because isLaunched now turns a second launch away.
    c.s().user.exp += c.data().object(modelId)->exp;
    // This is a flag and not a count: two launches before the next drop-item still give one drop.
    c.s().guards.dropEarned = true;
    return kCodeOk;
}

// Clears an obstacle with one of its tools. Obstacles are listed in the data set, not among the
// player's objects, so clearing one means remembering its node name in destructions.
int destruct(Ctx& c) {
    // The value is not used, but reading it lets a bad id make the action malformed.
    c.p.id("destruction_id");
    const std::string objectId = c.p.id("object_id");
    const std::string type = c.p.text("type");
    const std::string toolId = c.p.text("item_id");
    const std::string worldId = c.p.text("world_id");
    const std::string modelId = c.p.text("world_object_model_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    const ObjectModel* model = c.data().object(modelId);
    if (type != "obstacle" || model == nullptr || model->kind != ObjectKind::Obstacle ||
        toolId != model->tool) {
        return c.refuse(kCodeMalformed, "not an obstacle and its tool");
    }
    // The node name (model id, ".", tile x, ",", tile y) must be one of the farm's obstacles.
    const std::string* listed = c.data().obstacle(objectId);
    // The sent model must be the one listed for this node, which ties the tool and the experience
    // to the obstacle that stands there.
    if (listed == nullptr || *listed != modelId) {
        return c.refuse(kCodeNotFound, "no such obstacle on the farm");
    }
    for (const std::string& d : c.s().destructions) {
        if (d == objectId) {
            return c.refuse(kCodeRefused, "cleared already");
        }
    }
    // spend takes nothing when the player is short, and it is the last test, so a refused action
    // keeps its tool.
    if (!spend(c.s(), toolId, 1)) {
        return c.refuse(kCodeRefused, "no tool");
    }
    c.s().user.exp += model->exp;
    c.s().guards.dropEarned = true;
    c.s().destructions.push_back(objectId);
    return kCodeOk;
}

// Raises the silo or the barn by one step, paid for with three kinds of parts. hasRoomFor judges
// by the capacity set here.
int upgradeStorage(Ctx& c) {
    const std::string type = c.p.text("type");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (type != "storage-a" && type != "storage-b") {
        return c.refuse(kCodeMalformed, "type must be storage-a or storage-b");
    }
    WorldObject* storage = nullptr;
    for (WorldObject& o : c.s().objects) {
        if (o.modelId == type) {
            storage = &o;
        }
    }
    if (storage == nullptr) {
        return c.refuse(kCodeNotFound, "no such storage");
    }
    // The storage menu's own steps, so that both judge a step alike.
    const int next = storage_rules::nextCapacity(storage->capacity);
    // The part count is looked up by the capacity after the step, not by the present one.
    const int required = storage_rules::partsRequired(next);
    const std::string letter = type == "storage-a" ? "a" : "b";
    // All three stocks are tested before the first is taken, so a shortage of the third part
    // leaves the other two alone.
    for (int k = 1; k <= 3; ++k) {
        if (c.s().stock(storage_rules::partId(letter, k)) < required) {
            return c.refuse(kCodeRefused, "not enough parts");
        }
    }
    for (int k = 1; k <= 3; ++k) {
        spend(c.s(), storage_rules::partId(letter, k), required);
    }
    storage->capacity = next;
    return kCodeOk;
}

// Sells one more queue place on a machine for diamonds, until the model's queueMax is reached.
int upgradeProductionQueue(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string objectId = c.p.id("world_object_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such machine");
    }
    if (!isMachine(*o)) {
        return c.refuse(kCodeMalformed, "not a machine");
    }
    const ObjectModel* model = c.data().object(o->modelId);
    // The first extra place costs 6 diamonds and each further one 3 more. With a queueInit of 2,
    // going from 2 to 3 places costs 6, from 3 to 4 costs 9 and from 4 to 5 costs 12.
    const int64_t price = (o->capacity - model->queueInit) * 3 + 6;
    if (o->capacity >= model->queueMax || c.s().user.premiumCoin < price) {
        return c.refuse(kCodeRefused, "the queue is full-size or diamonds are short");
    }
    // The price is tested before this call, so a player short of diamonds can send the same entry
    // id again later.
    if (!takeMonetizationEntry(c, entry, "upgrade-production-queue")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= price;
    o->capacity += 1;
    return kCodeOk;
}

// Ends a machine's construction for diamonds but leaves it unlaunched; launch must still follow,
// and the experience is paid there.
int instantConstruct(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string helpRequestId = c.p.optionalId("help_request_id");
    const std::string objectId = c.p.id("world_object_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such machine");
    }
    if (!isMachine(*o)) {
        return c.refuse(kCodeMalformed, "not a machine");
    }
    // Naming a help request is optional. An empty id skips the test, while a sent one must be the
    // request attached to this very machine.
    if (!helpRequestId.empty() && (!o->help || o->help->id != helpRequestId)) {
        return c.refuse(kCodeNotFound, "no such help request on this machine");
    }
    if (o->isLaunched != 0) {
        return c.refuse(kCodeRefused, "launched already");
    }
    const ObjectModel* model = c.data().object(o->modelId);
    const int64_t price = instantPrice(c.data(), model->duration, o->finishMs, c.judgedNow());
    if (c.s().user.premiumCoin < price) {
        return c.refuse(kCodeRefused, "not enough diamonds");
    }
    if (!takeMonetizationEntry(c, entry, "instant-construct")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= price;
    // An end that has already passed is kept: with ts 60,000, an end of 90,000 becomes 60,000 and
    // one of 50,000 stays.
    o->finishMs = std::min(o->finishMs, c.ts);
    // This applies to any help request on the machine, even when the action named none.
    // instantFinish adjusts a request only while its end lies after the action's time, which an
    // end of 0 does not.
    if (o->help) {
        o->help->completedMs = 0;
    }
    return kCodeOk;
}

// Adds one box to the player's roadside shop. The price is the same for each box, unlike that of
// queue places, and the data set's maximum is where the sale stops.
int upgradeMarketSlot(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string userId = c.p.text("user_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId)) {
        return c.refuse(kCodeForbidden, "another player's market");
    }
    // The roadside shop's price of one more box.
    constexpr int kSlotPrice = 5;
    if (c.s().user.marketCapacity >= c.data().maxMarketCapacity() ||
        c.s().user.premiumCoin < kSlotPrice) {
        return c.refuse(kCodeRefused, "no more boxes, or diamonds are short");
    }
    if (!takeMonetizationEntry(c, entry, "upgrade-market-slot")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= kSlotPrice;
    c.s().user.marketCapacity += 1;
    return kCodeOk;
}

}  // namespace farmsrv::rules
