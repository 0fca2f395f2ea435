// Rules of production jobs on fields, animals and machines, and of items
// bought or dropped.
#include "server/src/action_rules_internal.h"
#include "server/src/database.h"
#include "server/src/player_repo.h"
#include "shared/speedup_rules/speed_up.h"

#include <algorithm>

namespace farmsrv::rules {
namespace {

bool isField(const WorldObject& o) { return o.modelId == "productionbuilding-farm"; }

// What one collected job yields: two crops from a field, one product from an
// animal, and the machine's batch size (feeds come three at a time).
int yieldOf(const DataSet& data, const WorldObject& o, const std::string& itemId) {
    if (isField(o)) {
        return 2;
    }
    if (o.subClass == "producer") {
        return 1;
    }
    const ItemModel* item = data.item(itemId);
    return item != nullptr && item->kind == ItemKind::Feed ? 3 : 1;
}

bool productionIdTaken(Ctx& c, const std::string& id) {
    size_t index = 0;
    if (c.s().findProduction(id, &index) != nullptr) {
        return true;
    }
    std::optional<std::string> owner = ownerOfProduction(c.db(), id);
    return owner && *owner != c.s().user.id;
}

}  // namespace

int produce(Ctx& c) {
    const std::string productionId = c.p.id("production_id");
    const std::string subClass = c.p.text("sub_class");
    const std::string modelId = c.p.text("world_object_model_id");
    const std::string objectId = c.p.id("world_object_id");
    const std::string itemId = c.p.text("item_id");
    const std::string worldId = c.p.text("world_id");
    const std::string userId = c.p.text("user_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    if (!isOwnUser(c, userId) || !isOwnWorld(c, worldId)) {
        return c.refuse(kCodeForbidden, "another player's world");
    }
    const ItemModel* item = c.data().item(itemId);
    if (item == nullptr || item->ingredients.empty()) {
        return c.refuse(kCodeMalformed, "not an item that is made");
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    if (subClass == "production_building") {
        if (o->subClass != subClass || o->modelId != modelId || item->factory != modelId) {
            return c.refuse(kCodeMalformed, "this machine does not make this item");
        }
    } else if (subClass == "producer") {
        // Animals name their ranch's model and their own object id.
        const WorldObject* home = c.s().findObject(o->homeId);
        if (o->subClass != "producer" || home == nullptr || home->modelId != modelId ||
            item->factory != o->modelId) {
            return c.refuse(kCodeMalformed, "this animal does not make this item");
        }
    } else {
        return c.refuse(kCodeMalformed, "unknown sub_class");
    }
    if (productionIdTaken(c, productionId)) {
        return c.refuse(kCodeRefused, "the production id exists");
    }
    if (item->unlockLevel > c.s().user.level) {
        return c.refuse(kCodeRefused, "locked at this level");
    }
    int unfinished = 0;
    int64_t lastFinish = c.ts;
    for (const Production& p : o->productions) {
        if (p.finishMs > c.ts) {
            ++unfinished;
            lastFinish = std::max(lastFinish, p.finishMs);
        }
    }
    const bool machine = o->subClass == "production_building" && !isField(*o);
    if (machine) {
        if (o->isLaunched == 0 || unfinished >= o->capacity) {
            return c.refuse(kCodeRefused, "not launched, or the queue is full");
        }
    } else if (!o->productions.empty()) {
        // A field holds one crop; an animal eats again only once its product is collected.
        return c.refuse(kCodeRefused, "busy");
    }
    for (const Ingredient& ing : item->ingredients) {
        if (c.s().stock(ing.itemId) < ing.quantity) {
            return c.refuse(kCodeRefused, "missing " + ing.itemId);
        }
    }
    for (const Ingredient& ing : item->ingredients) {
        spend(c.s(), ing.itemId, ing.quantity);
    }
    // A machine's job runs after the last unfinished one; fields and animals start now.
    const int64_t start = machine ? lastFinish : c.ts;
    o->productions.push_back(
        {productionId, itemId, start + item->duration * 1000LL, item->duration});
    return kCodeOk;
}

int harvest(Ctx& c) {
    const std::string productionId = c.p.id("production_id");
    const std::string objectId = c.p.id("world_object_id");
    const std::string itemId = c.p.text("item_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    auto job = std::find_if(o->productions.begin(), o->productions.end(),
                            [&](const Production& p) { return p.id == productionId; });
    if (job == o->productions.end()) {
        return c.refuse(kCodeNotFound, "no such job");
    }
    if (job->itemId != itemId) {
        return c.refuse(kCodeMalformed, "the job makes another item");
    }
    if (job->finishMs > c.judgedNow()) {
        return c.refuse(kCodeRefused, "not finished");
    }
    const int quantity = yieldOf(c.data(), *o, itemId);
    if (!hasRoomFor(c.s(), itemId, quantity)) {
        return c.refuse(kCodeRefused, "storage is full");
    }
    c.s().addStock(itemId, quantity);
    // Experience comes once per harvest, whatever the quantity.
    c.s().user.exp += c.data().item(itemId)->exp;
    c.s().guards.dropEarned = true;
    o->productions.erase(job);
    if (itemId == "rawproduct-01") {
        countAchievement(c, "achievement-05", 1);
    } else if (itemId == "rawproduct-02") {
        countAchievement(c, "achievement-06", 1);
    } else if (itemId == "rawproduct-03") {
        countAchievement(c, "achievement-07", 1);
    }
    return kCodeOk;
}

int instantFinish(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string productionId = c.p.id("production_id");
    const std::string helpRequestId = c.p.optionalId("help_request_id");
    const int64_t completed = c.p.decimal("completed", 0, 999999999999999LL);
    const std::string objectId = c.p.id("world_object_id");
    if (c.malformed()) {
        return kCodeMalformed;
    }
    WorldObject* o = c.s().findObject(objectId);
    if (o == nullptr) {
        return c.refuse(kCodeNotFound, "no such object");
    }
    auto job = std::find_if(o->productions.begin(), o->productions.end(),
                            [&](const Production& p) { return p.id == productionId; });
    if (job == o->productions.end()) {
        return c.refuse(kCodeNotFound, "no such job");
    }
    if (!helpRequestId.empty() && (!o->help || o->help->id != helpRequestId)) {
        return c.refuse(kCodeNotFound, "no such help request on this object");
    }
    // The speed-up button is gone a second after the job's end: a finish
    // later than that is no player's tap, and would re-time the queue behind.
    if (speeduprules::isOver(job->finishMs, c.judgedNow())) {
        return c.refuse(kCodeRefused, "the job is done");
    }
    const int64_t price = instantPrice(c.data(), job->duration, job->finishMs, c.judgedNow());
    if (c.s().user.premiumCoin < price) {
        return c.refuse(kCodeRefused, "not enough diamonds");
    }
    if (!takeMonetizationEntry(c, entry, "instant-finish")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= price;
    job->finishMs = std::min(job->finishMs, c.ts);
    // The jobs queued behind it move up and run back to back from now.
    int64_t previous = c.ts;
    for (auto next = job + 1; next != o->productions.end(); ++next) {
        if (next->finishMs > c.ts) {
            next->finishMs = previous + next->duration * 1000LL;
            previous = next->finishMs;
        }
    }
    if (o->help && o->help->completedMs > c.ts) {
        HelpRequest& h = *o->help;
        if (!h.productionIds.empty() && h.productionIds.back() == productionId) {
            // The last job the request covers is done: the request ends now.
            h.completedMs = c.ts;
        } else if (!helpRequestId.empty()) {
            // The client moves the request's end earlier by the time saved.
            h.completedMs = std::clamp(completed, c.ts, h.completedMs);
        }
    }
    return kCodeOk;
}

int instantBuy(Ctx& c) {
    const std::string entry = c.p.id("monetization_entry_id");
    const std::string itemId = c.p.text("item_id");
    const int64_t quantity = c.p.number("quantity", 1, 999);
    if (c.malformed()) {
        return kCodeMalformed;
    }
    const ItemModel* item = c.data().item(itemId);
    if (item == nullptr || item->premiumPrice <= 0) {
        return c.refuse(kCodeMalformed, "not an item sold for diamonds");
    }
    const int64_t price = item->premiumPrice * quantity;
    if (c.s().user.premiumCoin < price) {
        return c.refuse(kCodeRefused, "not enough diamonds");
    }
    // No room test: the client buys only what a step lacks and repeats the
    // step at once, which takes the items out again, so a full barn or silo
    // must not refuse the purchase (the client adds the items regardless).
    if (!takeMonetizationEntry(c, entry, "instant-buy")) {
        return c.refuse(kCodeRefused, "the entry id exists");
    }
    c.s().user.premiumCoin -= price;
    c.s().addStock(itemId, quantity);
    return kCodeOk;
}

int dropItem(Ctx& c) {
    UserRecord& u = c.s().user;
    // The client drops the drawn item once, on experience earned after the
    // draw; the item is the server's draw, whatever the client shows.
    if (u.nextDropItem.empty() || !c.s().guards.dropEarned) {
        return c.refuse(kCodeRefused, "no drop is due");
    }
    c.s().addStock(u.nextDropItem, 1);
    u.dropCount += 1;
    c.s().guards.dropEarned = false;
    pickNextDrop(c.data(), c.base.random, u);
    return kCodeOk;
}

}  // namespace farmsrv::rules
