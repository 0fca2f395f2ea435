#include "game/data/user_data_manager.h"

namespace {
UserDataManager* standInInstance = nullptr;
}

UserDataManager* UserDataManager::getInstance() {
    if (standInInstance) return standInInstance;
    static UserDataManager* instance = new UserDataManager();
    return instance;
}

void UserDataManager::replaceInstance(UserDataManager* standIn) { standInInstance = standIn; }

UserDataManager::Progress& UserDataManager::progressOf(DataOwner owner) {
    // An owner outside the enumeration reads the player's record rather than
    // memory past the table.
    return (owner >= PLAYER && owner <= NPC) ? _progress[owner] : _progress[PLAYER];
}

int UserDataManager::getUserLevel(DataOwner owner) { return progressOf(owner).level; }

void UserDataManager::addExp(DataOwner owner, int n) { progressOf(owner).exp += n; }
