/*
 * Writes the player's steps as JSON objects into two text batches, general and transition, and
 * hands each batch to SendActionManager at its own interval. An action is opened, given its
 * parameters by the add methods and closed by endAction; these share the _writing pointer, so one
 * action must be closed before another is begun. Rotations wait in a map and are written only when
 * the general batch is pushed. A batch is a comma-joined run of objects without enclosing
 * brackets.
 */
#include "game/net/server_action_manager.h"

#include <cstring>

#include "engine/core/log.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/time_util.h"
#include "game/net/json_text.h"
#include "game/net/send_action_manager.h"

namespace {
// While null, getInstance answers the real manager.
ServerActionManager* standInInstance = nullptr;
// The server's timestamp texts are eight hours ahead of UTC.
constexpr int kServerZoneHours = 8;
}  // namespace

ServerActionManager* ServerActionManager::getInstance() {
    // Tested on each call, so a replacement takes effect at once. Setting null brings the real
    // manager back with the batches it had.
    if (standInInstance) return standInInstance;
    static ServerActionManager* instance = new ServerActionManager();
    return instance;
}

void ServerActionManager::replaceInstance(ServerActionManager* standIn) {
    // Only the pointer is stored, and nothing here deletes it: the caller has to keep the object
    // alive while it is set.
    standInInstance = standIn;
}

ServerActionManager::ServerActionManager() = default;

// ---- writing ----

void ServerActionManager::openAction(StringBuilder* batch, const char* type, size_t typeLength) {
    // The comma goes before every action but the first, so the batch never starts or ends with
    // one.
    if (batch->getSize() > 0) batch->append(",", 1);
    batch->append("{\"type\":");
    JsonText::appendString(batch, type, typeLength);
    // Leaves two objects open, the action and its parameters: {"type":"harvest","parameters":{ is
    // the text so far. Whoever calls this must append "}}".
    batch->append(",\"parameters\":{");
}

void ServerActionManager::beginAction(StringBuilder* batch, const char* type) {
    openAction(batch, type, std::strlen(type));
    // The add methods and endAction write to this batch until the next beginAction.
    _writing = batch;
    // The timestamp has to come first: addKey puts a comma before its key without a test, which is
    // right only when a member already stands there.
    _writing->append("\"timestamp\":")->append(ServerTimeManager::getInstance()->getServerTime());
}

// Closes the parameters, then the action. Left out, the following action would land inside this
// one's parameters and spoil the whole batch.
void ServerActionManager::endAction() { _writing->append("}}", 2); }

void ServerActionManager::addKey(const char* key) {
    // The key is written as it is, without escaping, so it must be a plain literal.
    _writing->append(",\"", 2)->append(key)->append("\":", 2);
}

void ServerActionManager::addText(const char* key, const std::string& value) {
    addKey(key);
    // Adds no quotes of its own; appendString supplies them.
    JsonText::appendString(_writing, value);
}

void ServerActionManager::addNumber(const char* key, long long value) {
    addKey(key);
    // Writes a bare JSON number, as in "x":12.
    _writing->append(value);
}

// Writes the number as JSON text: 25 under "exp" becomes "exp":"25". Which form a field takes is
// part of the format sent, so the two are not interchangeable.
void ServerActionManager::addQuotedNumber(const char* key, long long value) {
    addKey(key);
    _writing->append("\"", 1)->append(value)->append("\"", 1);
}

// Kept apart from the signed version, since a value above the signed maximum would turn negative
// there.
void ServerActionManager::addQuotedUnsigned(const char* key, unsigned long long value) {
    addKey(key);
    _writing->append("\"", 1)->append(value)->append("\"", 1);
}

void ServerActionManager::insertGeneralAction(const std::string& type,
                                              const StringBuilder& parameters) {
    openAction(&_generalBatch, type.data(), type.size());
    // The parameters must be finished JSON members without outer braces. No timestamp is added,
    // and _writing is not touched.
    _generalBatch.append(&parameters)->append("}}", 2);
}

void ServerActionManager::inserTransitionAction(const std::string& type,
                                                const StringBuilder& parameters) {
    openAction(&_transitionBatch, type.data(), type.size());
    // Follows the same rules as insertGeneralAction, but the action leaves with the transition
    // batch.
    _transitionBatch.append(&parameters)->append("}}", 2);
}

// ---- jobs and objects ----

void ServerActionManager::insertProduceAction(const std::string& productionId,
                                              const std::string& subClass,
                                              const std::string& worldObjectModelId,
                                              const std::string& worldObjectId,
                                              const std::string& itemId, const std::string& worldId,
                                              const std::string& userId) {
    // All seven arguments are strings, so a swapped pair still compiles; check calls against the
    // keys below.
    convertGeneralAction("produce");
    addText("production_id", productionId);
    addText("sub_class", subClass);
    addText("world_object_model_id", worldObjectModelId);
    addText("world_object_id", worldObjectId);
    addText("item_id", itemId);
    addText("world_id", worldId);
    addText("user_id", userId);
    endAction();
}

void ServerActionManager::insertHarvestAction(const std::string& productionId,
                                              const std::string& worldObjectId,
                                              const std::string& itemId) {
    convertGeneralAction("harvest");
    addText("production_id", productionId);
    addText("world_object_id", worldObjectId);
    addText("item_id", itemId);
    endAction();
}

// Every move is appended, so moving one object twice before a push sends two actions in that
// order. Rotations, in contrast, are merged.
void ServerActionManager::insertMoveAction(const std::string&, const std::string& worldObjectId,
                                           int x, int y) {
    convertGeneralAction("move");
    addText("world_object_id", worldObjectId);
    addNumber("x", x);
    addNumber("y", y);
    endAction();
}

// The arguments come in a different order from the fields written: the sub class is last in the
// call but second here.
void ServerActionManager::insertLaunchAction(const std::string& worldObjectId,
                                             const std::string& userId,
                                             const std::string& worldObjectModelId,
                                             const std::string& subClass) {
    convertGeneralAction("launch");
    addText("world_object_id", worldObjectId);
    addText("sub_class", subClass);
    addText("user_id", userId);
    addText("world_object_model_id", worldObjectModelId);
    endAction();
}

void ServerActionManager::insertConstructAction(const WorldObjectData* record,
                                                long long finishTimeMs) {
    // Tested before the action is opened, because returning halfway would leave unclosed braces in
    // the batch.
    if (!record) {
        eng::log("construct action without a record; not sent");
        return;
    }
    convertGeneralAction("construct");
    addText("world_object_id", record->world_object_id);
    addNumber("x", record->x);
    addNumber("y", record->y);
    // The finish time goes as text in the server's zone: 12:00 UTC is written as 20:00. The
    // action's own timestamp is a bare number instead.
    addText("finish_time", TimeUtil::converTimeToServerTimestamp(finishTimeMs, kServerZoneHours));
    addText("world_object_model_id", record->world_object_model_id);
    addText("world_id", record->world_id);
    // Taken from the logged-in account, not from the record.
    addText("user_id", account_user_id);
    addText("sub_class", record->sub_class);
    endAction();
}

// The home is passed separately from the record. The record is read during the call and not kept,
// so the caller may change it afterwards.
void ServerActionManager::insertSpawnAction(const WorldObjectData* animal,
                                            const std::string& homeId) {
    if (!animal) {
        eng::log("spawn action without a record; not sent");
        return;
    }
    convertGeneralAction("spawn");
    addText("world_object_id", animal->world_object_id);
    addText("world_id", animal->world_id);
    addText("home_id", homeId);
    addText("user_id", account_user_id);
    addText("world_object_model_id", animal->world_object_model_id);
    addText("sub_class", animal->sub_class);
    endAction();
}

void ServerActionManager::insertDestructAction(const std::string& destructionId,
                                               const std::string& objectId,
                                               const std::string& itemId,
                                               const std::string& worldId,
                                               const std::string& worldObjectModelId) {
    convertGeneralAction("destruct");
    addText("destruction_id", destructionId);
    addText("object_id", objectId);
    // This "type" sits inside the parameters and does not clash with the action's outer "type",
    // which is "destruct".
    addText("type", "obstacle");
    addText("item_id", itemId);
    addText("world_id", worldId);
    addText("world_object_model_id", worldObjectModelId);
    endAction();
}

// Keeps one entry per object, and the last call wins: turning an object to 1, 2 and then 3 before
// a push sends a single action with "rotate":"3".
void ServerActionManager::insertRotateAction(const std::string& worldObjectId,
                                             const std::string& subClass, int rotate) {
    PendingRotation& pending = _pendingRotations[worldObjectId];
    pending.subClass = subClass;
    pending.rotate = rotate;
}

void ServerActionManager::insertPaintAction(int exp) {
    convertGeneralAction("paint");
    // Quoted here, while collect-mission writes its "exp" as a bare number.
    addQuotedNumber("exp", exp);
    endAction();
}

void ServerActionManager::insertUpgradeStorageAction(const std::string& type) {
    convertGeneralAction("upgrade-storage");
    // Names the storage to upgrade; the action's own type is the outer one.
    addText("type", type);
    endAction();
}

void ServerActionManager::insertUpgradeProQueueAction(const std::string& monetizationEntryId,
                                                      const std::string& worldObjectId) {
    // The entry id comes first in the call and the building second; both are strings.
    convertGeneralAction("upgrade-production-queue");
    addText("monetization_entry_id", monetizationEntryId);
    addText("world_object_id", worldObjectId);
    endAction();
}

// ---- diamond purchases ----

void ServerActionManager::insertInstantBuyAction(const std::string& monetizationEntryId,
                                                 const std::string& itemId, int quantity) {
    // Like the other purchases in this section, it names a monetization entry and carries no
    // price.
    convertGeneralAction("instant-buy");
    addText("monetization_entry_id", monetizationEntryId);
    addText("item_id", itemId);
    addNumber("quantity", quantity);
    endAction();
}

void ServerActionManager::insertInstantFinishAction(const std::string& monetizationEntryId,
                                                    const std::string& productionId,
                                                    const std::string& worldObjectId,
                                                    unsigned long long completed,
                                                    const std::string& helpRequestId) {
    convertGeneralAction("instant-finish");
    addText("monetization_entry_id", monetizationEntryId);
    addText("production_id", productionId);
    // Written even when the id is empty, so the key is present in every instant-finish action.
    addText("help_request_id", helpRequestId);
    // Goes through the unsigned writer to keep the full range of the argument.
    addQuotedUnsigned("completed", completed);
    addText("world_object_id", worldObjectId);
    endAction();
}

void ServerActionManager::insertInstantConstructionAction(const std::string& monetizationEntryId,
                                                          const std::string& worldObjectId,
                                                          const std::string& helpRequestId) {
    // The text sent is "instant-construct", shorter than the method's name. The literals are what
    // the server receives, so renaming a method must not change them.
    convertGeneralAction("instant-construct");
    addText("monetization_entry_id", monetizationEntryId);
    addText("help_request_id", helpRequestId);
    addText("world_object_id", worldObjectId);
    endAction();
}

void ServerActionManager::insertInstantPostTransAdAction(const std::string& monetizationEntryId,
                                                         const std::string& marketTransitionId) {
    convertGeneralAction("instant-post-transition-ad");
    addText("monetization_entry_id", monetizationEntryId);
    addText("market_transition_id", marketTransitionId);
    endAction();
}

void ServerActionManager::insertInstantTrashMissionAction(const std::string& monetizationEntryId,
                                                          const std::string& missionId) {
    // Carries no end time, unlike trash-mission.
    convertGeneralAction("instant-trash-mission");
    addText("monetization_entry_id", monetizationEntryId);
    addText("mission_id", missionId);
    endAction();
}

void ServerActionManager::insertUpgradeMarketSlot(const std::string& monetizationEntryId,
                                                  const std::string& userId) {
    // Names the user whose market grows, but neither a slot number nor a new count.
    convertGeneralAction("upgrade-market-slot");
    addText("monetization_entry_id", monetizationEntryId);
    addText("user_id", userId);
    endAction();
}

// ---- truck orders ----

void ServerActionManager::insertCreateMissionAction(const std::string& missionHolderModelId,
                                                    const std::string& missionId,
                                                    const std::string& worldId,
                                                    const std::string& rewardTicket, int rewardExp,
                                                    int rewardCoin, int position,
                                                    const std::vector<MissionItemAction>& items) {
    convertGeneralAction("create-mission");
    addText("mission_holder_model_id", missionHolderModelId);
    addText("mission_id", missionId);
    addText("world_id", worldId);
    addText("reward_ticket", rewardTicket);
    // The totals are written as given and not compared with the rewards of the single items below.
    addNumber("reward_exp", rewardExp);
    addNumber("reward_coin", rewardCoin);
    addNumber("position", position);
    // The add methods have no form for arrays, so the list is written by hand after its key. An
    // empty list gives "items":[].
    addKey("items");
    _writing->append("[", 1);
    for (size_t i = 0; i < items.size(); ++i) {
        const MissionItemAction& item = items[i];
        // Goes before every item but the first, so two items give [{...},{...}].
        if (i > 0) _writing->append(",", 1);
        _writing->append("{\"item_id\":");
        JsonText::appendString(_writing, item.item_id);
        _writing->append(",\"quantity\":")->append(item.quantity);
        _writing->append(",\"reward_coin\":")->append(item.reward_coin);
        _writing->append(",\"reward_exp\":")->append(item.reward_exp)->append("}", 1);
    }
    _writing->append("]", 1);
    endAction();
}

void ServerActionManager::insertSubmitMissionAction(const std::string& missionId,
                                                    const std::string& userId) {
    // Carries no reward; coins and experience are reported by collect-mission.
    convertGeneralAction("submit-mission");
    addText("mission_id", missionId);
    addText("user_id", userId);
    endAction();
}

void ServerActionManager::insertCollectMissionAction(const std::string& missionId,
                                                     const std::string& userId, int coin, int exp) {
    convertGeneralAction("collect-mission");
    addText("mission_id", missionId);
    addText("user_id", userId);
    // These are the amounts the caller passes; nothing here looks them up in the mission.
    addNumber("coin", coin);
    addNumber("exp", exp);
    endAction();
}

// The end time must already be formatted text; insertConstructAction, in contrast, takes
// milliseconds and formats them itself.
void ServerActionManager::insertTrashMissionAction(const std::string& missionId,
                                                   const std::string& trashEndTimestamp) {
    convertGeneralAction("trash-mission");
    addText("mission_id", missionId);
    addText("trash_end_timestamp", trashEndTimestamp);
    endAction();
}

void ServerActionManager::insertDeleteMissionAction(const std::string& missionId) {
    convertGeneralAction("delete-mission");
    addText("mission_id", missionId);
    endAction();
}

// ---- visitor requests ----

void ServerActionManager::insertCreateRequestAction(const std::string& requestId,
                                                    const std::string& itemId, int quantity,
                                                    int price, const std::string& characterModelId,
                                                    const std::string& worldId) {
    // Quantity comes before price here, but insertPostTransitionAction takes price first. Both are
    // ints, so the compiler does not notice a mix-up.
    convertGeneralAction("create-request");
    addText("request_id", requestId);
    addText("item_id", itemId);
    addNumber("quantity", quantity);
    addNumber("price", price);
    addText("character_model_id", characterModelId);
    addText("world_id", worldId);
    endAction();
}

// Sends only the id. Actions keep their order of insertion within a batch, so a request created
// and completed before one push arrives in that order.
void ServerActionManager::insertCompleteRequestAction(const std::string& requestId) {
    convertGeneralAction("complete-request");
    addText("request_id", requestId);
    endAction();
}

void ServerActionManager::insertDeleteRequestAction(const std::string& requestId) {
    convertGeneralAction("delete-request");
    addText("request_id", requestId);
    endAction();
}

// ---- roadside trade ----

void ServerActionManager::insertConsumeDailyStoreAction(int position) {
    convertGeneralAction("consume-dailystore");
    // The position alone identifies the offer taken.
    addNumber("position", position);
    endAction();
}

void ServerActionManager::insertPostTransitionAction(const std::string& marketTransitionId,
                                                     const std::string& itemId, int price,
                                                     int quantity, int position,
                                                     const std::string& marketId,
                                                     const std::string& sellerUserId) {
    // Three ints follow one another in the call: price, quantity, position.
    convertGeneralAction("post-transition");
    addText("market_transition_id", marketTransitionId);
    addText("item_id", itemId);
    addNumber("price", price);
    addNumber("quantity", quantity);
    addNumber("position", position);
    addText("market_id", marketId);
    addText("seller_user_id", sellerUserId);
    endAction();
}

void ServerActionManager::insertPostTransitionAdAction(const std::string& marketTransitionId) {
    convertGeneralAction("post-transition-ad");
    addText("market_transition_id", marketTransitionId);
    endAction();
}

void ServerActionManager::insertCollectTransitionAction(const std::string& marketTransitionId) {
    // Goes with the general actions, although complete-transition uses the other batch.
    convertGeneralAction("collect-transition");
    addText("market_transition_id", marketTransitionId);
    endAction();
}

void ServerActionManager::insertCompleteTransitionAction(const std::string& marketTransitionId,
                                                         const std::string& buyerUserId) {
    // The one insert method here with a fixed type that writes to the transition batch. Its place
    // relative to general actions therefore depends on which batch is pushed first.
    convertTransitionAction("complete-transition");
    addText("market_transition_id", marketTransitionId);
    addText("buyer_user_id", buyerUserId);
    endAction();
}

// ---- player ----

void ServerActionManager::insertLevelUpAction(const std::string& userId) {
    // Sends the user but not the level reached.
    convertGeneralAction("level-up");
    addText("user_id", userId);
    endAction();
}

void ServerActionManager::insertDropItemAction() {
    // Has no fields of its own, so the action is closed at once.
    convertGeneralAction("drop-item");
    endAction();
}

void ServerActionManager::insertClaimAchievementAction(const std::string& achievementModelId) {
    convertGeneralAction("claim-achievement");
    addText("achievement_model_id", achievementModelId);
    endAction();
}

void ServerActionManager::insertFollowAction(const std::string& userId) {
    convertGeneralAction("follow");
    // The id passed in goes under "followed_by"; insertUnFollowAction uses the same key.
    addText("followed_by", userId);
    endAction();
}

void ServerActionManager::insertUnFollowAction(const std::string& userId) {
    convertGeneralAction("unfollow");
    addText("followed_by", userId);
    endAction();
}

void ServerActionManager::insertAWSNSNARNAction(const std::string& endpoint) {
    convertGeneralAction("update-sns-arn");
    // The endpoint text is sent under the key "arn".
    addText("arn", endpoint);
    endAction();
}

void ServerActionManager::insertRenameAction(const std::string& name) {
    convertGeneralAction("rename");
    // A name is free text, so it has to go through addText; a quote appended raw would end the
    // JSON string early.
    addText("name", name);
    endAction();
}

// ---- pushes ----

void ServerActionManager::writePendingRotations() {
    // Rotations land behind the actions already in the batch, whatever the order in which the
    // player made them, and their timestamps are those of the push.
    for (const auto& [worldObjectId, pending] : _pendingRotations) {
        convertGeneralAction("rotate");
        addText("world_object_id", worldObjectId);
        addText("sub_class", pending.subClass);
        addQuotedNumber("rotate", pending.rotate);
        endAction();
    }
    // Cleared once written, or the next push would send the same rotations again.
    _pendingRotations.clear();
}

void ServerActionManager::pushGeneralAction() {
    // Must come before the size test: a rotation may be the only thing to send, and the batch is
    // still empty until it is written.
    writePendingRotations();
    if (_generalBatch.getSize() == 0) return;
    SendActionManager::getInstance()->pushToActionBuffer("general", &_generalBatch);
    // The queue has built its own body from the text by now, so the batch can be reused. Without
    // clearing, the same actions would go out again under a new uid.
    _generalBatch.clear();
}

void ServerActionManager::pushTransitionAction() {
    // An empty batch queues nothing, so idle intervals cause no posts.
    if (_transitionBatch.getSize() == 0) return;
    SendActionManager::getInstance()->pushToActionBuffer("transition", &_transitionBatch);
    _transitionBatch.clear();
}

void ServerActionManager::pushAllActions() {
    // General goes first, so it is also delivered first. Neither timer is reset, so the next timed
    // push may follow soon after.
    pushGeneralAction();
    pushTransitionAction();
}

void ServerActionManager::update(float dt) {
    _generalTimer += dt;
    _transitionTimer += dt;
    if (_generalTimer >= _generalInterval) {
        // Zeroed even when there turns out to be nothing to push, so an action inserted later
        // waits for the rest of the running interval.
        _generalTimer = 0.0f;
        pushGeneralAction();
    }
    if (_transitionTimer >= _transitionInterval) {
        _transitionTimer = 0.0f;
        pushTransitionAction();
    }
}

void ServerActionManager::setData(int seconds) {
    // Sets the general interval only; the transition interval stays as it was. With 0, every
    // update pushes.
    _generalInterval = static_cast<float>(seconds);
    // Whatever was not pushed yet is dropped here, rotations included. Actions that must survive
    // have to be handed over with pushAllActions first; batches already in the sending queue are
    // not affected.
    _generalBatch.clear();
    _transitionBatch.clear();
    _pendingRotations.clear();
}
