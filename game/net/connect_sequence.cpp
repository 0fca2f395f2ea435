/*
 * Starts and steps runs of the connect machine through its singletons. The start-up sets the
 * callback before it changes the state, so the first state already runs with a listener in place.
 * Whether a run is over is read from the machine itself, by comparing its current state with the
 * shared idle state; no separate flag is kept.
 */
#include "game/net/connect_sequence.h"

#include "game/data/orders/sale_order_manager.h"
#include "game/net/connect_server_manager.h"
#include "game/net/connect_states.h"
#include "game/net/send_action_manager.h"

void startConnectStartUp(ConnectServerCallback* callback) {
    ConnectServerManager::getInstance()->setConnectServerCallback(callback);
    startConnectRun(GetGameParameterState::getInstance());
    SaleOrderManager::getInstance();
}

void startConnectRun(State<ConnectServerManager>* first) {
    ConnectServerManager::getInstance()->getStateMachine()->changeState(first);
}

void moveActionQueue(float dt) { SendActionManager::getInstance()->update(dt); }

bool advanceConnectMachine(float dt) {
    // The machine moves before the test, so a run that ends in this step is reported in the same
    // frame.
    ConnectServerManager::getInstance()->update(dt);
    return isConnectMachineResting();
}

bool isConnectMachineResting() {
    return ConnectServerManager::getInstance()->getStateMachine()->getCurrentState() ==
           ServerIdleState::getInstance();
}
