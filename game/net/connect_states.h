#pragma once

#include "game/data/static/state_machine.h"
#include "game/net/connect_server_manager.h"

// The states of ConnectServerManager's machine. Each is one stateless global
// object (getInstance()); all per-sequence data lives in the manager.
//
// A working state's enter sends its request; its update waits for the
// manager's situation: DONE moves on, FAILED retries by changing to the same
// state again (whose enter sends the request anew) while the request has
// retries left, and otherwise goes to ErrorState.
//
// Start-up and reconnect: GetGameParameterState -> GetUserDataState
// (-> RegisterAccountState -> GetUserDataState when the server does not know
// the account) -> GetBundleDataState -> GetGuildDataState -> ServerIdleState.
// Visits: GetFriendWorldBundleDataState or GetNPCWorldBundleDataState ->
// ServerIdleState. The bundle states first push the pending actions and,
// through their transition states, wait until the sending queue has
// delivered every batch, so the server's answer already holds them.
//
// A sequence starts when the machine leaves ServerIdleState or ErrorState,
// which gives it its full count of retries; each request that succeeds gives
// them back for the next one.

// The base of the working states; nothing happens on leaving them.
class ConnectServerState : public State<ConnectServerManager> {
public:
    void exit(ConnectServerManager*) override {}

protected:
    // Retries `again` while the request has retries left, otherwise gives
    // up in ErrorState.
    static void retryOrFail(ConnectServerManager* owner, State<ConnectServerManager>* again);
    // The sending queue holds nothing undelivered: empty and ready, or given
    // up (the error popup has told the player), so no wait can last forever.
    static bool isActionQueueSettled();
    // Hands the general and the transition batch to the sending queue.
    static void pushPendingActions();
};

// Rest: nothing is in flight.
class ServerIdleState : public State<ConnectServerManager> {
public:
    static ServerIdleState* getInstance();
    void enter(ConnectServerManager*) override {}
    // A new sequence begins.
    void exit(ConnectServerManager* owner) override;
    void update(ConnectServerManager*) override {}
};

// The server clock. Also empties the own and the visited world's records,
// which the bundle fills again. Before it moves on, the batches the sending
// queue gave up on are posted again and the queue has settled, so that the
// user data and the bundle after it hold them.
class GetGameParameterState : public ConnectServerState {
public:
    static GetGameParameterState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// The player's user data, for the stored account id, or a new id made (and
// stored under "user_id") on the first start.
class GetUserDataState : public ConnectServerState {
public:
    static GetUserDataState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// Registers the account; the user data is then fetched again.
class RegisterAccountState : public ConnectServerState {
public:
    static RegisterAccountState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// The player's start-up bundle, once every pending batch is delivered.
class GetBundleDataState : public ConnectServerState {
public:
    static GetBundleDataState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// Waits for the sending queue before the start-up bundle.
class GetBundleTransitionState : public ConnectServerState {
public:
    static GetBundleTransitionState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

class GetGuildDataState : public ConnectServerState {
public:
    static GetGuildDataState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// The sequence gave up; the callback hears the manager's error code. A new
// sequence may start from here (reconnect).
class ErrorState : public ConnectServerState {
public:
    static ErrorState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void exit(ConnectServerManager* owner) override;
    void update(ConnectServerManager*) override {}
};

// The friend's world bundle (setFriendUserId first).
class GetFriendWorldBundleDataState : public ConnectServerState {
public:
    static GetFriendWorldBundleDataState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

class GetFWTransitionState : public ConnectServerState {
public:
    static GetFWTransitionState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

// The built-in character's world bundle (setNPCUserId first).
class GetNPCWorldBundleDataState : public ConnectServerState {
public:
    static GetNPCWorldBundleDataState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};

class GetNPCWTransitionState : public ConnectServerState {
public:
    static GetNPCWTransitionState* getInstance();
    void enter(ConnectServerManager* owner) override;
    void update(ConnectServerManager* owner) override;
};
