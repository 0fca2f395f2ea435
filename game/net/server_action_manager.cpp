#include "game/net/server_action_manager.h"

namespace {
ServerActionManager* standInInstance = nullptr;
}

ServerActionManager* ServerActionManager::getInstance() {
    if (standInInstance) return standInInstance;
    static ServerActionManager* instance = new ServerActionManager();
    return instance;
}

void ServerActionManager::replaceInstance(ServerActionManager* standIn) {
    standInInstance = standIn;
}

void ServerActionManager::insertClaimAchievementAction(const std::string&) {}
