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
    // Guild help: a request published, help given to a member, and help that
    // completed a member's request (with the seconds since it was made) and
    // the notification it sends.
    virtual void trackHelpRequestedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId);
    virtual void trackHelpOthersEvent(const std::string& helpType, const std::string& modelId,
                                      const std::string& helpRequestId);
    virtual void trackHelpCompletedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId, int seconds);
    virtual void trackHelpNotificationSent(const std::string& helpType, const std::string& modelId,
                                           const std::string& helpRequestId);
    // Asks the Java side to send what it has queued.
    virtual void uploadEvent();

protected:
    TrackEventManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch the events.
    static void replaceInstance(TrackEventManager* standIn);
};
