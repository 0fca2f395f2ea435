#pragma once

#include <string>

// Player events reported to the analytics helper on the platform's Java side.
//
// Only the account-creation report is here so far: the user id, the event and
// the upload. The basic player properties sent before each event, and the
// other events, come with the rest of the analytics.
class TrackEventManager {
public:
    static TrackEventManager* getInstance();
    virtual ~TrackEventManager() = default;
    TrackEventManager(const TrackEventManager&) = delete;
    TrackEventManager& operator=(const TrackEventManager&) = delete;

    virtual void setUserId(const std::string& userId);
    virtual void trackAccountCreate();
    // Asks the Java side to send what it has queued.
    virtual void uploadEvent();

protected:
    TrackEventManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch the events.
    static void replaceInstance(TrackEventManager* standIn);
};
