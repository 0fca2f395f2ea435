/*
 * Runs the connect sequence as polled states: enter starts a step through the owner, and update
 * reads the owner's situation until it is DONE or FAILED. The states never see an answer's
 * contents, just that situation, and share what they need through the owner and the account
 * globals. Two shared steps hold the common rules: retryOrFail limits the repeats, and
 * isActionQueueSettled holds a step back while player actions are still being sent. Leaving a
 * resting state restores the retries, so a sequence must start from one to have its full count.
 */
#include "game/net/connect_states.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/uuid.h"
#include "engine/resources/user_default.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/world_records_sink.h"

namespace {

// The stored account id, or a new one stored when there is none. A stored id
// is kept whatever its form: the paths and topics it goes into encode it, and
// replacing it would abandon the farm registered under it.
std::string loadOrMakeAccountId() {
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    std::string userId = settings->getStringForKey(ConnectServerManager::kUserIdKey, "");
    eng::log("Current user ID : %s", userId.c_str());
    // An empty stored value counts as no id. The new id is stored before it is returned, so the
    // second fetch after a registration, or a retry, finds the same id instead of making another
    // account.
    if (userId.empty()) {
        userId = eng::generateTimeUuid().toBase62Text();
        settings->setStringForKey(ConnectServerManager::kUserIdKey, userId);
    }
    return userId;
}

}  // namespace

// ---- shared steps ----

void ConnectServerState::retryOrFail(ConnectServerManager* owner,
                                     State<ConnectServerManager>* again) {
    // The count is compared before it is raised, so the limit counts repeats and not sends. With a
    // limit of 3, failures at counts 0, 1 and 2 send again and the failure at 3 gives up: four
    // sends in all.
    if (owner->getRetryCount() < owner->getMaxRetryCount()) {
        owner->addRetryCount();
        owner->getStateMachine()->changeState(again);
    } else {
        owner->getStateMachine()->changeState(ErrorState::getInstance());
    }
}

bool ConnectServerState::isActionQueueSettled() {
    SendActionManager* queue = SendActionManager::getInstance();
    // A queue in FAILED must count as settled although batches may remain in it; otherwise the
    // states that wait here would never move on.
    return queue->isHandleAllActionBatch() || queue->getStatus() == SendActionManager::FAILED;
}

void ConnectServerState::pushPendingActions() {
    ServerActionManager::getInstance()->pushAllActions();
}

// ---- rest and failure ----

ServerIdleState* ServerIdleState::getInstance() {
    static ServerIdleState state;
    return &state;
}

// Resetting on exit rather than on enter covers every sequence that starts from rest, whichever
// state it starts with. It also permits one registration again.
void ServerIdleState::exit(ConnectServerManager* owner) { owner->resetRetryCount(); }

ErrorState* ErrorState::getInstance() {
    static ErrorState state;
    return &state;
}

void ErrorState::enter(ConnectServerManager* owner) {
    // Without a callback the failure is silent, but the machine still stays here, since update
    // does nothing, until someone outside changes the state.
    if (owner->getConnectServerCallback()) {
        owner->getConnectServerCallback()->networkErrorCallback(owner->getErrorCode());
    }
}

// Without this reset a reconnect would start with the count still at its limit, and its first
// failure would come straight back here.
void ErrorState::exit(ConnectServerManager* owner) { owner->resetRetryCount(); }

// ---- start-up ----

GetGameParameterState* GetGameParameterState::getInstance() {
    static GetGameParameterState state;
    return &state;
}

void GetGameParameterState::enter(ConnectServerManager* owner) {
    eng::log("Start get game parameter...");
    // Batches the sending queue gave up on go again first, under their
    // uids: the user data and the bundle the farm is rebuilt from must
    // already hold them.
    SendActionManager::getInstance()->retryKeptBatches();
    owner->tryGetGameParameter();
    WorldRecordsSink::get().clearRecords(WorldRecordsSink::PLAYER);
    WorldRecordsSink::get().clearRecords(WorldRecordsSink::VISITED);
}

void GetGameParameterState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        // The situation stays DONE while the queue is busy, so later updates test the queue again
        // without sending a second request.
        if (!isActionQueueSettled()) return;
        eng::log("Get game parameter successful.");
        owner->getStateMachine()->changeState(GetUserDataState::getInstance());
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get game parameter failed, %d / %d", owner->getRetryCount(),
                 owner->getMaxRetryCount());
        retryOrFail(owner, this);
    }
}

GetUserDataState* GetUserDataState::getInstance() {
    static GetUserDataState state;
    return &state;
}

void GetUserDataState::enter(ConnectServerManager* owner) {
    const std::string userId = loadOrMakeAccountId();
    // Both globals are set before the request because tryGetUserData takes no id, and the register
    // post is made for account_user_id too. An id of "abc" gives the world id "abc-farm".
    account_user_id = userId;
    _worldID = userId + "-farm";
    eng::log("Start get user data...ID : %s", userId.c_str());
    owner->tryGetUserData();
}

// An account the server does not know is not handled here: the answer's handler may start the
// registration itself instead of setting DONE or FAILED.
void GetUserDataState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Get user data successful.");
        owner->getStateMachine()->changeState(GetBundleDataState::getInstance());
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get user data failed, %d / %d", owner->getRetryCount(),
                 owner->getMaxRetryCount());
        retryOrFail(owner, this);
    }
}

RegisterAccountState* RegisterAccountState::getInstance() {
    static RegisterAccountState state;
    return &state;
}

void RegisterAccountState::enter(ConnectServerManager* owner) {
    eng::log("Start register user account...");
    owner->tryRegisterAccount();
}

void RegisterAccountState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Register user account successful.");
        // The user data is fetched again because the register answer does not replace it. The
        // callback runs after the change of state, so a change it makes itself comes last.
        owner->getStateMachine()->changeState(GetUserDataState::getInstance());
        if (owner->getConnectServerCallback()) {
            owner->getConnectServerCallback()->regiesterAccountCallback();
        }
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Register user account failed.");
        retryOrFail(owner, this);
    }
}

GetBundleDataState* GetBundleDataState::getInstance() {
    static GetBundleDataState state;
    return &state;
}

void GetBundleDataState::enter(ConnectServerManager* owner) {
    eng::log("Start get bundle data...");
    // The farm is rebuilt from the bundle, so it is asked for only once the
    // queue has delivered what is pending (actions pushed at the background
    // or at the save point before a reload, batches posted again after a
    // reconnect).
    pushPendingActions();
    // Tested after the push, since the push may have given a settled queue new work.
    if (isActionQueueSettled()) {
        owner->tryGetBundleData();
    } else {
        // No request went out, so the situation is still the one the previous request left, such
        // as DONE from the user data. Staying in this state would let update take that for the
        // bundle's answer, which is why the wait has a state of its own.
        owner->getStateMachine()->changeState(GetBundleTransitionState::getInstance());
    }
}

void GetBundleDataState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Get bundle data successful.");
        owner->getStateMachine()->changeState(GetGuildDataState::getInstance());
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get bundle data failed.");
        retryOrFail(owner, this);
    }
}

GetBundleTransitionState* GetBundleTransitionState::getInstance() {
    static GetBundleTransitionState state;
    return &state;
}

void GetBundleTransitionState::enter(ConnectServerManager*) { pushPendingActions(); }

// Ignores the situation and watches the queue alone. Going back runs the bundle state's enter,
// which pushes and tests again, so actions added during the wait can lead to another round. The
// detour uses up no retries.
void GetBundleTransitionState::update(ConnectServerManager* owner) {
    if (isActionQueueSettled()) {
        owner->getStateMachine()->changeState(GetBundleDataState::getInstance());
    }
}

GetGuildDataState* GetGuildDataState::getInstance() {
    static GetGuildDataState state;
    return &state;
}

void GetGuildDataState::enter(ConnectServerManager* owner) {
    eng::log("Start get guild data...");
    owner->tryGetGuildData();
}

void GetGuildDataState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Get guild data successful.");
        // The machine is sent to rest before the callback runs, so a sequence the callback starts
        // is not overwritten by this change.
        owner->getStateMachine()->changeState(ServerIdleState::getInstance());
        if (owner->getConnectServerCallback()) {
            owner->getConnectServerCallback()->finishConnectServerCallback();
        }
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get guild data failed.");
        retryOrFail(owner, this);
    }
}

// ---- visits ----

GetFriendWorldBundleDataState* GetFriendWorldBundleDataState::getInstance() {
    static GetFriendWorldBundleDataState state;
    return &state;
}

void GetFriendWorldBundleDataState::enter(ConnectServerManager* owner) {
    eng::log("Start get friend world bundle data...");
    pushPendingActions();
    if (isActionQueueSettled()) {
        // The id is read from the owner on every enter, so it must stay set until the visit's
        // bundle has arrived: retries and returns from the transition state use it again.
        owner->tryGetFWBundleData(owner->getFriendUserId());
    } else {
        owner->getStateMachine()->changeState(GetFWTransitionState::getInstance());
    }
}

// Success ends the sequence without a callback; whoever started the visit sees it by the machine
// being back at rest. Giving up does reach the callback, through ErrorState.
void GetFriendWorldBundleDataState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Get friend world bundle data successful.");
        owner->getStateMachine()->changeState(ServerIdleState::getInstance());
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get friend world bundle data failed.");
        retryOrFail(owner, this);
    }
}

GetFWTransitionState* GetFWTransitionState::getInstance() {
    static GetFWTransitionState state;
    return &state;
}

void GetFWTransitionState::enter(ConnectServerManager*) { pushPendingActions(); }

void GetFWTransitionState::update(ConnectServerManager* owner) {
    if (isActionQueueSettled()) {
        owner->getStateMachine()->changeState(GetFriendWorldBundleDataState::getInstance());
    }
}

GetNPCWorldBundleDataState* GetNPCWorldBundleDataState::getInstance() {
    static GetNPCWorldBundleDataState state;
    return &state;
}

// Follows the same steps as the friend's visit, with its own id and transition state, so that the
// wait returns to this request and not to the friend's.
void GetNPCWorldBundleDataState::enter(ConnectServerManager* owner) {
    eng::log("Start get NPC world bundle data...");
    pushPendingActions();
    if (isActionQueueSettled()) {
        owner->tryGetNPCBundleData(owner->getNPCUserId());
    } else {
        owner->getStateMachine()->changeState(GetNPCWTransitionState::getInstance());
    }
}

void GetNPCWorldBundleDataState::update(ConnectServerManager* owner) {
    if (owner->getSituation() == ConnectServerManager::DONE) {
        eng::log("Get friend NPC bundle data successful.");
        owner->getStateMachine()->changeState(ServerIdleState::getInstance());
    } else if (owner->getSituation() == ConnectServerManager::FAILED) {
        eng::log("Get friend NPC bundle data failed.");
        retryOrFail(owner, this);
    }
}

GetNPCWTransitionState* GetNPCWTransitionState::getInstance() {
    static GetNPCWTransitionState state;
    return &state;
}

void GetNPCWTransitionState::enter(ConnectServerManager*) { pushPendingActions(); }

// Has no time limit of its own: the wait ends when the queue has delivered everything or has given
// up.
void GetNPCWTransitionState::update(ConnectServerManager* owner) {
    if (isActionQueueSettled()) {
        owner->getStateMachine()->changeState(GetNPCWorldBundleDataState::getInstance());
    }
}
