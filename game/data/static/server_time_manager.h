#pragma once

// The game server's clock, kept as an offset to the device clock so that a
// device set wrong does not move any timer. Read as milliseconds since
// 1970-01-01 UTC; it advances in whole seconds, as the device clock it is
// based on does.
class ServerTimeManager {
public:
    // Created on first use with the device time, so until the server's time
    // arrives the offset is 0.
    static ServerTimeManager* getInstance();

    // Tests make their own instances to start from the device time.
    ServerTimeManager() = default;

    // Records the offset of the given server time to the device time now.
    void setServerTime(unsigned long long ms);
    // Device time plus the offset: one clock read and one addition, since
    // every world object asks each frame.
    unsigned long long getServerTime() const;
    // The server time as first read in the director's current frame, for
    // what every object asks each frame: the frame's objects see one time,
    // and the device clock is read once a frame. Setting the server time
    // takes effect at once.
    unsigned long long getFrameServerTime();

private:
    // Server time minus device time when the server time was last set.
    long long _offset = 0;
    // The device time read in _readFrame.
    long long _frameDeviceTime = 0;
    unsigned long _readFrame = ~0ul;
};
