/*
 * Draws one visitor request at a time from the static items. init sorts the items into groups,
 * each with its quantity distribution; a request then filters the groups by level, picks a group,
 * picks an item in it and draws a quantity. That order matters, because the picks read the ids the
 * filter left behind. Drawing advances the engine and the distributions, so equal calls can give
 * different requests.
 */
#include "game/data/orders/request_generator.h"

#include "engine/core/log.h"
#include "engine/platform/uuid.h"
#include "game/data/static/game_globals.h"

namespace {

// -1 marks an item of another kind, which init leaves out, so visitors never ask for it.
int groupOfKind(int kind) {
    switch (kind) {
        case KIND_CROP:
            return RequestGenerator::CROP;
        case KIND_PRODUCT:
            return RequestGenerator::PRODUCT;
        case KIND_RAW_PRODUCT:
            return RequestGenerator::RAWPRODUCT;
        case KIND_SUPPLY:
            return RequestGenerator::SUPPLY;
        default:
            return -1;
    }
}

}  // namespace

RequestGenerator::RequestGenerator() { OrderRandom::seedUniform(); }

bool RequestGenerator::init(const std::map<std::string, GameParameter>& gameParameters,
                            const StaticDataManager::ItemMap& itemStaticDatas) {
    // Clearing first drops _ready, so an init that fails below leaves the generator refusing
    // requests even if an earlier one succeeded.
    clear();
    orderrules::ParameterReader reader(OrderRandom::lookupIn(gameParameters));
    orderrules::RequestParameters parameters;
    parameters.read(reader);
    if (!reader.missing().empty()) {
        OrderRandom::logMissing("RequestGenerator", reader.missing());
        return false;
    }
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const orderrules::RequestGroupParameters& group = parameters.group(g);
        _groups[g].min = group.min;
        _groups[g].max = group.max;
        _groups[g].quantity = OrderRandom::lognormalOf(group.mean, group.sd);
    }
    for (const auto& entry : itemStaticDatas) {
        const int group = groupOfKind(entry.second->kind);
        if (group >= 0)
            _groups[group].candidates.push_back({entry.first, entry.second->unlock_level});
    }
    _ready = true;
    return true;
}

void RequestGenerator::clear() {
    for (Group& group : _groups) {
        group.candidates.clear();
        group.ids.clear();
    }
    _ready = false;
}

void RequestGenerator::resetData(int level) {
    for (Group& group : _groups) {
        // Rebuilt from the candidates at each call, so a changed level, higher or lower, takes
        // effect with the next request.
        group.ids.clear();
        for (const Candidate& candidate : group.candidates) {
            if (candidate.unlockLevel <= level) group.ids.push_back(candidate.itemId);
        }
    }
}

int RequestGenerator::randomRequestGroup() {
    int total = 0;
    for (const Group& group : _groups) total += static_cast<int>(group.ids.size());
    if (total == 0) return -1;
    // Each group wins on as many of the draws 0..total-1 as it has ids.
    const int target = OrderRandom::uniformBelow(total);
    // With group sizes 3, 0, 5 and 2 the target is 0 to 9. A target of 3 passes the first group (3
    // is not above 3), skips the empty one and stops at index 2, where the running sum is 8.
    int running = 0;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        if (_groups[g].ids.empty()) continue;
        running += static_cast<int>(_groups[g].ids.size());
        if (running > target) return g;
    }
    return -1;
}

std::string RequestGenerator::randomItemId(int group) {
    if (group < 0 || group >= GROUP_COUNT || _groups[group].ids.empty()) return "";
    const std::vector<std::string>& ids = _groups[group].ids;
    return ids[static_cast<size_t>(OrderRandom::uniformBelow(static_cast<int>(ids.size())))];
}

int RequestGenerator::getReqItemQuantity(int group) {
    if (group < 0 || group >= GROUP_COUNT) return 0;
    Group& chosen = _groups[group];
    // The distribution is used in place, not copied, because it may hold a second value for the
    // next draw.
    return OrderRandom::drawQuantity(chosen.quantity, _engine, chosen.min, chosen.max);
}

std::unique_ptr<RequestData> RequestGenerator::getARandomRequest(
    int level, const std::string& characterModelId) {
    if (!_ready) {
        eng::log("RequestGenerator: not initialised; no request made");
        return nullptr;
    }
    resetData(level);
    const int group = randomRequestGroup();
    if (group < 0) {
        eng::log("RequestGenerator: no item unlocked at level %d; no request made", level);
        return nullptr;
    }
    auto request = std::make_unique<RequestData>();
    // The chosen group has at least one id, so the item id found here comes from the static items.
    request->item_id = randomItemId(group);
    request->quantity = getReqItemQuantity(group);
    const StaticDataManager* statics = StaticDataManager::getInstance();
    request->price =
        orderrules::requestPrice(statics->getItemPrice(request->item_id),
                                 statics->getItemDiscountRate(request->item_id), request->quantity);
    request->request_id = account_user_id + "_" + eng::generateTimeUuid().toBase62Text();
    request->character_model_id = characterModelId;
    request->world_id = account_user_id + "-farm";
    return request;
}
