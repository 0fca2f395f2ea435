#include "game/data/storage_data_manager.h"

#include <algorithm>

namespace {
StorageDataManager* standInInstance = nullptr;
}

StorageDataManager* StorageDataManager::getInstance() {
    if (standInInstance) return standInInstance;
    static StorageDataManager* instance = new StorageDataManager();
    return instance;
}

void StorageDataManager::replaceInstance(StorageDataManager* standIn) { standInInstance = standIn; }

bool StorageDataManager::addPremiumCoin(int n) {
    if (!_hasPremiumCoinLine) {
        _hasPremiumCoinLine = true;
        // A first call with -5 creates the line at 0.
        _premiumCoin = std::max(n, 0);
        return false;
    }
    _premiumCoin += n;
    return true;
}

int StorageDataManager::getPremiumCoin() { return _premiumCoin; }
