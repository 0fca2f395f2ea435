#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/static/string_builder.h"

class ProductionData;
class SaleOrder;
class WorldObjectData;

// One line of a new truck order, as "create-mission" reports it.
struct MissionItemAction {
    std::string item_id;
    int quantity = 0;
    int reward_coin = 0;
    int reward_exp = 0;
};

// Where every player action is written for the server. Each insert writes
// one action, {"type":T,"parameters":{"timestamp":ms,...}} without blanks,
// with its parameters in the server's fixed order, and appends it to a
// batch. Two batches exist, general and transition, each pushed to the
// sending queue on its own timer; every action the game writes today is a
// general one.
//
// The callers, not this writer, skip actions in the offline demo mode.
class ServerActionManager {
public:
    static constexpr float kDefaultGeneralInterval = 3.0f;
    static constexpr float kDefaultTransitionInterval = 2.0f;

    static ServerActionManager* getInstance();
    virtual ~ServerActionManager() = default;
    ServerActionManager(const ServerActionManager&) = delete;
    ServerActionManager& operator=(const ServerActionManager&) = delete;

    // ---- jobs and objects ----
    void insertProduceAction(const std::string& productionId, const std::string& subClass,
                             const std::string& worldObjectModelId,
                             const std::string& worldObjectId, const std::string& itemId,
                             const std::string& worldId, const std::string& userId);
    void insertHarvestAction(const std::string& productionId, const std::string& worldObjectId,
                             const std::string& itemId);
    // worldId is not sent: the server knows the object's world.
    void insertMoveAction(const std::string& worldId, const std::string& worldObjectId, int x,
                          int y);
    void insertLaunchAction(const std::string& worldObjectId, const std::string& userId,
                            const std::string& worldObjectModelId, const std::string& subClass);
    // "finish_time" is the server timestamp text of finishTimeMs; fields,
    // ranches and decorations pass 0. The player is the "user_id".
    void insertConstructAction(const WorldObjectData* record, long long finishTimeMs);
    // A new ranch animal, housed in homeId.
    void insertSpawnAction(const WorldObjectData* animal, const std::string& homeId);
    // An obstacle cleared with the tool itemId; objectId is its node name.
    void insertDestructAction(const std::string& destructionId, const std::string& objectId,
                              const std::string& itemId, const std::string& worldId,
                              const std::string& worldObjectModelId);
    // Records the object's mirror flag. Rotations are written at the next
    // general push, one per object with its last value.
    void insertRotateAction(const std::string& worldObjectId, const std::string& subClass,
                            int rotate);
    void insertPaintAction(int exp);
    // "storage-a" for the barn, "storage-b" for the silo.
    void insertUpgradeStorageAction(const std::string& type);
    void insertUpgradeProQueueAction(const std::string& monetizationEntryId,
                                     const std::string& worldObjectId);

    // ---- diamond purchases ----
    void insertInstantBuyAction(const std::string& monetizationEntryId, const std::string& itemId,
                                int quantity);
    // completed: the help request's moved completed time, or 0; helpRequestId
    // "" without a request.
    void insertInstantFinishAction(const std::string& monetizationEntryId,
                                   const std::string& productionId,
                                   const std::string& worldObjectId, unsigned long long completed,
                                   const std::string& helpRequestId);
    void insertInstantConstructionAction(const std::string& monetizationEntryId,
                                         const std::string& worldObjectId,
                                         const std::string& helpRequestId);
    void insertInstantPostTransAdAction(const std::string& monetizationEntryId,
                                        const std::string& marketTransitionId);
    void insertInstantTrashMissionAction(const std::string& monetizationEntryId,
                                         const std::string& missionId);
    void insertUpgradeMarketSlot(const std::string& monetizationEntryId, const std::string& userId);

    // ---- truck orders ----
    void insertCreateMissionAction(const std::string& missionHolderModelId,
                                   const std::string& missionId, const std::string& worldId,
                                   const std::string& rewardTicket, int rewardExp, int rewardCoin,
                                   int position, const std::vector<MissionItemAction>& items);
    void insertSubmitMissionAction(const std::string& missionId, const std::string& userId);
    void insertCollectMissionAction(const std::string& missionId, const std::string& userId,
                                    int coin, int exp);
    // trashEndTimestamp: a server timestamp text.
    void insertTrashMissionAction(const std::string& missionId,
                                  const std::string& trashEndTimestamp);
    void insertDeleteMissionAction(const std::string& missionId);

    // ---- visitor requests ----
    void insertCreateRequestAction(const std::string& requestId, const std::string& itemId,
                                   int quantity, int price, const std::string& characterModelId,
                                   const std::string& worldId);
    void insertCompleteRequestAction(const std::string& requestId);
    void insertDeleteRequestAction(const std::string& requestId);

    // ---- roadside trade over HTTP (trading itself goes over the broker) ----
    void insertConsumeDailyStoreAction(int position);
    void insertPostTransitionAction(const std::string& marketTransitionId,
                                    const std::string& itemId, int price, int quantity,
                                    int position, const std::string& marketId,
                                    const std::string& sellerUserId);
    void insertPostTransitionAdAction(const std::string& marketTransitionId);
    void insertCollectTransitionAction(const std::string& marketTransitionId);
    // The one transition action, into the transition batch.
    void insertCompleteTransitionAction(const std::string& marketTransitionId,
                                        const std::string& buyerUserId);

    // ---- broker commands (server_action_manager_mqtt.cpp) ----
    // Each fills a command sent as the player and hands it to the MQTT
    // manager's publisher of that command.
    void insertMQTTPostTransactionAction(const SaleOrder* order);
    void insertMQTTPostTransactionAdAction(const std::string& marketTransitionId, int instant);
    void insertMQTTDeleteTransactionAction(const std::string& marketTransitionId);
    void insertMQTTCollectTransactionAction(const std::string& marketTransitionId);
    void insertMQTTCompleteTransactionAction(const std::string& marketTransitionId,
                                             const std::string& buyerUserId);
    void insertMQTTMarkHelpAction(const std::string& helpType, const std::string& helpRequestId,
                                  const std::string& worldObjectId, const std::string& modelId,
                                  const std::vector<ProductionData*>& productions);

    // ---- player ----
    void insertLevelUpAction(const std::string& userId);
    void insertDropItemAction();
    // "claim-achievement" with the claimed tier's achievement model id.
    virtual void insertClaimAchievementAction(const std::string& achievementModelId);
    void insertFollowAction(const std::string& userId);
    void insertUnFollowAction(const std::string& userId);
    void insertAWSNSNARNAction(const std::string& endpoint);
    // The farm name the player typed.
    void insertRenameAction(const std::string& name);

    // Appends {"type":type,"parameters":{parameters}} to a batch, after a ","
    // when the batch already holds actions. parameters is trusted JSON.
    void insertGeneralAction(const std::string& type, const StringBuilder& parameters);
    void inserTransitionAction(const std::string& type, const StringBuilder& parameters);

    // Hands a non-empty batch to the sending queue and empties it; the
    // general push first writes the pending rotations.
    void pushGeneralAction();
    void pushTransitionAction();
    // Both batches, the general first: what must reach the server before
    // the game may stop or reload.
    void pushAllActions();
    // Every frame: pushes each batch when its interval has passed.
    void update(float dt);
    // From the start-up bundle: the general interval in whole seconds. Every
    // action not pushed yet, pending rotations included, is dropped, because
    // the bundle is the server's state without them.
    void setData(int seconds);
    void setPushGeneralAcionInterval(float seconds) { _generalInterval = seconds; }
    void setPushTransitionActionInterval(float seconds) { _transitionInterval = seconds; }

    // The actions written since the last push, comma-joined.
    const StringBuilder& getGeneralBatch() const { return _generalBatch; }
    const StringBuilder& getTransitionBatch() const { return _transitionBatch; }

protected:
    ServerActionManager();
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch what the game asks of this manager.
    static void replaceInstance(ServerActionManager* standIn);

private:
    struct PendingRotation {
        std::string subClass;
        int rotate = 0;
    };

    // Writes {"type":type,"parameters":{ into the batch.
    void openAction(StringBuilder* batch, const char* type, size_t typeLength);
    // Opens an action of this writer's own and writes its "timestamp"; the
    // parameters that follow go to the same batch, straight where they stay.
    void beginAction(StringBuilder* batch, const char* type);
    // The same in the general batch and in the transition batch.
    void convertGeneralAction(const char* type) { beginAction(&_generalBatch, type); }
    void convertTransitionAction(const char* type) { beginAction(&_transitionBatch, type); }
    void endAction();
    void addKey(const char* key);
    void addText(const char* key, const std::string& value);
    void addNumber(const char* key, long long value);
    void addQuotedNumber(const char* key, long long value);
    void addQuotedUnsigned(const char* key, unsigned long long value);
    void writePendingRotations();

    StringBuilder _generalBatch{4096};
    StringBuilder _transitionBatch{1024};
    float _generalInterval = kDefaultGeneralInterval;
    float _transitionInterval = kDefaultTransitionInterval;
    float _generalTimer = 0.0f;
    float _transitionTimer = 0.0f;
    // The batch the action being written goes into.
    StringBuilder* _writing = &_generalBatch;
    // By world object id, so they are written in ascending id order.
    std::map<std::string, PendingRotation> _pendingRotations;
};
