/*
 * Steps the shared connect manager by dt, then compares its current state with the idle state's
 * single instance.
 */
#include "game/app/connect_polling.h"

#include "game/net/connect_server_manager.h"
#include "game/net/connect_states.h"

bool advanceConnectMachine(float dt) {
    ConnectServerManager* connect = ConnectServerManager::getInstance();
    connect->update(dt);
    return connect->getStateMachine()->getCurrentState() == ServerIdleState::getInstance();
}
