/*
 * Runs the farm's visitor slots from request to sale. Loaded requests fill the slots through
 * setData and are shown by the first tick after init; from then on update counts the rests down
 * and fills an unlocked, rested, empty slot from the generator. A sale or a dismissal empties the
 * slot through sendAway, which starts the rest both in memory and in the user settings, so that it
 * outlasts a restart. Visitors, menus and effects are reached through seams, and the server is
 * told of requests made, served and dismissed unless _debug is set.
 */
#include "game/data/orders/request_manager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "engine/scene/node.h"
#include "game/data/orders/not_enough_res_menus.h"
#include "game/data/orders/request_visitors.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/player_processes.h"
#include "game/data/seams/ui_feedback.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/record_list.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/server_action_manager.h"

namespace {

RequestManager* standInInstance = nullptr;

const char* const kCharacterModelIds[RequestManager::SLOT_COUNT] = {"npc_a", "npc_b", "npc_c"};
constexpr int kUnlockLevels[RequestManager::SLOT_COUNT] = {4, 5, 6};

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

long long serverTime() {
    return static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
}

int slotOfCharacter(const std::string& characterModelId) {
    if (characterModelId == kCharacterModelIds[1]) return 1;
    if (characterModelId == kCharacterModelIds[2]) return 2;
    return 0;
}

eng::Vec2 worldPositionOf(const eng::Node* node) {
    // A node's position is in its parent's space, so the parent does the conversion; a missing
    // visitor or one without a parent gives a default Vec2.
    if (!node || !node->getParent()) return eng::Vec2();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

const char* RequestManager::characterModelIdOf(int slot) {
    return kCharacterModelIds[isSlotInRange(slot) ? slot : 0];
}

RequestManager* RequestManager::getInstance() {
    if (standInInstance) return standInInstance;
    static RequestManager* instance = new RequestManager();
    return instance;
}

void RequestManager::replaceInstance(RequestManager* standIn) { standInInstance = standIn; }

RequestManager::RequestManager() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        _unlockLevels[slot] = kUnlockLevels[slot];
        // The stored rest is read once, here; from then on update counts the timer down. The
        // server time must already be right when the instance is first made, as the remaining rest
        // is measured against it.
        _restTimers[slot] = static_cast<float>(getResetTime(slot));
    }
}

RequestManager::~RequestManager() = default;

void RequestManager::init(const std::map<std::string, GameParameter>& gameParameters,
                          const StaticDataManager::ItemMap& itemStaticDatas) {
    // Dropped before the new one is tried, so that a failed start leaves no generator working from
    // old data.
    _generator.reset();
    auto generator = std::make_unique<RequestGenerator>();
    if (generator->init(gameParameters, itemStaticDatas)) {
        _generator = std::move(generator);
    } else {
        eng::log("RequestManager: the request generator did not start; no requests are made");
    }
    _showVisitors = true;
}

void RequestManager::setData(const rapidjson::Value& requests) {
    if (!requests.IsObject()) {
        eng::log("RequestManager: requests is not an object; ignored");
        return;
    }
    std::set<std::string> ids;
    RecordList::read(requests, "requests", [&](const rapidjson::Value& value) -> std::string {
        std::string why;
        std::unique_ptr<RequestData> request = RequestData::fromJson(value, &why);
        if (!request) return why;
        // The set covers this call only: a repeated id is refused within one list, while a fresh
        // load may bring back a request already held.
        if (!ids.insert(request->request_id).second) {
            return "request " + request->request_id + " is listed twice";
        }
        const int slot = slotOfCharacter(request->character_model_id);
        _requests[slot] = std::move(request);
        return "";
    });
}

void RequestManager::update(float dt) {
    _updateTimer += dt;
    if (_updateTimer <= UPDATE_INTERVAL) return;
    if (_generator) {
        const int level = playerLevel();
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            // The whole gathered time is taken off, not dt, since this runs once per tick: with
            // frames of 0.5 s the timer reaches 2.5 before it exceeds 2, and each rest drops by
            // 2.5.
            _restTimers[slot] -= _updateTimer;
            if (level >= _unlockLevels[slot] && _restTimers[slot] <= 0.0f && !_requests[slot]) {
                setupRequest(slot);
            }
        }
    }
    if (_showVisitors) {
        _showVisitors = false;
        showLoadedRequests();
    }
    _updateTimer = 0.0f;
}

void RequestManager::showLoadedRequests() {
    const int level = playerLevel();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!_requests[slot] || level < _unlockLevels[slot]) continue;
        RequestNPC* visitor = getNPCWithAddedToWorld(slot);
        if (!visitor) continue;
        requestVisitors().askForItem(visitor, _requests[slot]->item_id,
                                     RequestVisitors::Arrival::AT_HOME);
    }
}

RequestData* RequestManager::getRequestData(int slot) const {
    return isSlotInRange(slot) ? _requests[slot].get() : nullptr;
}

int RequestManager::getUnlockLevel(int slot) const {
    return isSlotInRange(slot) ? _unlockLevels[slot] : 0;
}

float RequestManager::getRestTime(int slot) const {
    return isSlotInRange(slot) ? _restTimers[slot] : 0.0f;
}

eng::Node* RequestManager::findVisitor(int slot) const {
    return requestVisitors().findVisitor(characterModelIdOf(slot));
}

RequestNPC* RequestManager::getNPCWithAddedToWorld(int slot) {
    if (!isSlotInRange(slot)) slot = 0;
    return requestVisitors().addVisitorToWorld(slot, characterModelIdOf(slot));
}

void RequestManager::setupRequest(int slot) {
    if (!isSlotInRange(slot) || !_generator) return;
    std::unique_ptr<RequestData> request =
        _generator->getARandomRequest(playerLevel(), characterModelIdOf(slot));
    if (!request) return;
    if (!_debug) {
        ServerActionManager::getInstance()->insertCreateRequestAction(
            request->request_id, request->item_id, request->quantity, request->price,
            request->character_model_id, account_user_id + "-farm");
    }
    // Copied because the next line moves the request away, and the visitor still needs the item.
    const std::string itemId = request->item_id;
    _requests[slot] = std::move(request);
    // The request stays in its slot even when no visitor can be added.
    if (RequestNPC* visitor = getNPCWithAddedToWorld(slot)) {
        requestVisitors().askForItem(visitor, itemId, RequestVisitors::Arrival::WALKING_IN);
    }
}

bool RequestManager::tryFinishRequest(int slot) {
    RequestData* request = getRequestData(slot);
    if (!request) return false;
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Nothing has been changed at this point, so a refused sale leaves storage, coins and the
    // request as they were and can be retried.
    if (storage->getItemQtyByID(request->item_id) < request->quantity) {
        callNotEnoughResMenu(slot);
        return false;
    }
    eng::Node* visitor = findVisitor(slot);
    UiFeedback& feedback = uiFeedback();
    feedback.dropItem(request->item_id, request->quantity, 0.5f, 0.3f, visitor);
    storage->addItemQtyByID(request->item_id, -request->quantity);
    playerProcesses().changeCoinProcess(request->price);
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, SERVE_EXP);
    if (!_debug) {
        ServerActionManager::getInstance()->insertCompleteRequestAction(request->request_id);
    }
    playerProcesses().levelUpProcess();
    // Taken while the visitor is still in place, before sendAway makes it walk out.
    const eng::Vec2 start = worldPositionOf(visitor);
    feedback.getCoin("+" + std::to_string(request->price), 0.8f, 0.0f, start);
    feedback.getExp("+" + std::to_string(SERVE_EXP), 0.5f, 0.5f, start);
    // Frees the request, so its price and ids must be read before this call.
    sendAway(slot, visitor);
    AchievementManager::getInstance()->increaseAchievementCount(
        AchievementManager::COMPLETE_REQUEST, 1);
    return true;
}

void RequestManager::deleteRequest(int slot) {
    RequestData* request = getRequestData(slot);
    if (!request) {
        eng::log("RequestManager: no request to send away in slot %d", slot);
        return;
    }
    // The id goes to the server first because sendAway frees the request that holds it.
    if (!_debug) {
        ServerActionManager::getInstance()->insertDeleteRequestAction(request->request_id);
    }
    sendAway(slot, findVisitor(slot));
}

void RequestManager::sendAway(int slot, eng::Node* visitor) {
    _requests[slot].reset();
    requestVisitors().walkOut(visitor);
    // The timer rules the running game; the saved end is what the constructor reads next time.
    _restTimers[slot] = static_cast<float>(REST_SECONDS);
    saveResetTime(slot, REST_SECONDS);
}

void RequestManager::callNotEnoughResMenu(int slot) {
    const RequestData* request = getRequestData(slot);
    if (!request) return;
    const int stock = StorageDataManager::getInstance()->getItemQtyByID(request->item_id);
    // Asked for 5 with 2 in storage, the menu is given 3. tryFinishRequest calls this only when
    // stock is short, so from there the number is at least 1.
    notEnoughResMenus().openForRequest(
        slot, {ConsumeItem(request->item_id, request->quantity - stock)}, findVisitor(slot));
}

int RequestManager::getResetTime(int slot) const {
    const std::string stored =
        eng::UserDefault::getInstance()->getStringForKey(characterModelIdOf(slot), "0");
    // A stored end before the epoch means no rest (and keeps the difference
    // below from overflowing).
    const long long restEnd =
        std::max(0LL, static_cast<long long>(JsonAccess::parseDecimalInt64(stored.c_str())));
    // Times are in milliseconds, and the division drops the fraction: an end 599,900 ms ahead
    // gives 599. A past end gives zero or a negative count, and the default "0" a large negative
    // one; update treats them as rested.
    return JsonAccess::clampToInt((restEnd - serverTime()) / 1000);
}

void RequestManager::saveResetTime(int slot, int seconds) {
    // Widened before the multiplication so that a large number of seconds cannot overflow int.
    const long long restEnd = serverTime() + static_cast<long long>(seconds) * 1000;
    eng::UserDefault::getInstance()->setStringForKey(characterModelIdOf(slot),
                                                     std::to_string(restEnd));
}
