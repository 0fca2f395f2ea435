/*
 * Turns device clock readings into server time by adding a signed offset, which setServerTime
 * measures and both readers apply.
 */
#include "game/data/static/server_time_manager.h"

#include "engine/scene/director.h"
#include "game/data/static/device_clock.h"

ServerTimeManager* ServerTimeManager::getInstance() {
    static ServerTimeManager* instance = new ServerTimeManager();
    return instance;
}

void ServerTimeManager::setServerTime(unsigned long long ms) {
    // Subtracting as signed numbers lets the offset go negative when the device runs ahead: server
    // 5000 against device 8000 gives -3000.
    _offset = static_cast<long long>(ms) - deviceTimeInMillisecond();
}

unsigned long long ServerTimeManager::getServerTime() const {
    return static_cast<unsigned long long>(deviceTimeInMillisecond() + _offset);
}

unsigned long long ServerTimeManager::getFrameServerTime() {
    const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
    if (frame != _readFrame) {
        _readFrame = frame;
        _frameDeviceTime = deviceTimeInMillisecond();
    }
    return static_cast<unsigned long long>(_frameDeviceTime + _offset);
}
