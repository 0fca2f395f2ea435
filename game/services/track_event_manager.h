#pragma once

#include <string>

// Player events reported to the analytics helper on the platform's Java side.
//
// Every event but the user id and the upload first refreshes the basic
// properties that describe the player (autoSetBasicProperty), so each event
// is filed under the player's state at that moment. A missing helper class or
// method makes a call a silent no-op. The offline demo mode reports nothing:
// its callers skip the calls.
class TrackEventManager {
public:
    static TrackEventManager* getInstance();
    virtual ~TrackEventManager() = default;
    TrackEventManager(const TrackEventManager&) = delete;
    TrackEventManager& operator=(const TrackEventManager&) = delete;

    virtual void setUserId(const std::string& userId);
    // Sends abText and mobileType, then the nine numbers from level to
    // helpOthers24.
    virtual void setBasicProperty(int level, const std::string& abText, int days, int guildSize,
                                  int helpRequested, int helpCompleted, int helpOthers,
                                  int helpRequested24, int helpCompleted24, int helpOthers24,
                                  const std::string& mobileType);
    // The player's A/B test ("id_group"), device type, level, days since
    // install, guild size and the six guild-help counts.
    virtual void autoSetBasicProperty();

    virtual void trackLoginEvent();
    virtual void trackLevelUpEvent(int level);
    virtual void trackSiloUpgradeEvent(int capacity);
    virtual void trackBarnUpgradeEvent(int capacity);
    virtual void trackAccountCreate();
    // Guild help: a request published, help given to a member, help that
    // completed a member's request (with the seconds since it was made), the
    // notification that completion sends, and that notification opened.
    virtual void trackHelpRequestedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId);
    virtual void trackHelpOthersEvent(const std::string& helpType, const std::string& modelId,
                                      const std::string& helpRequestId);
    virtual void trackHelpCompletedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId, int seconds);
    virtual void trackHelpNotificationSent(const std::string& helpType, const std::string& modelId,
                                           const std::string& helpRequestId);
    virtual void trackHelpNotificationOpen(const std::string& helpType, const std::string& modelId,
                                           const std::string& helpRequestId);
    // Asks the Java side to send what it has queued.
    virtual void uploadEvent();

protected:
    TrackEventManager() = default;
    // Puts a stand-in behind getInstance() (null restores the game's own), so
    // tests can watch the events.
    static void replaceInstance(TrackEventManager* standIn);
};
