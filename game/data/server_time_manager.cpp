/*
 * Keeps server time as a signed offset from the device clock, so it runs on between two calls of
 * setServerTime.
 */
#include "game/data/server_time_manager.h"

#include "game/services/utils.h"

ServerTimeManager* ServerTimeManager::getInstance() {
    static ServerTimeManager* instance = new ServerTimeManager();
    return instance;
}

void ServerTimeManager::setServerTime(unsigned long long ms) {
    // Device 1,000,000 and server 1,005,000 store 5000; a device clock that is ahead stores a
    // negative offset, hence the signed cast.
    _offset = static_cast<long long>(ms) - Utils::getCurrentTimeInMillisecond();
}

unsigned long long ServerTimeManager::getServerTime() const {
    return static_cast<unsigned long long>(Utils::getCurrentTimeInMillisecond() + _offset);
}
