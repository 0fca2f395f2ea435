#pragma once

#include <string>

#include "game/data/seams/seam.h"

// The player events the server link reports: an account the server made,
// and the guild help requested, given and completed over the broker. The
// analytics (TrackEventManager) send them to the platform; app/ fills this
// seam at start-up. Unfilled, the events are dropped. The offline demo mode
// reports nothing: the callers skip the calls then.
class AnalyticsSink : public SeamSlot<AnalyticsSink> {
public:
    virtual ~AnalyticsSink() = default;

    virtual void setUserId(const std::string& userId);
    virtual void trackAccountCreate();
    // Asks the platform to send what it has queued.
    virtual void uploadEvent();
    // A help request published, help given to a member, help that completed
    // a member's request (with the seconds since it was made), and the
    // notification that completion sends.
    virtual void trackHelpRequestedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId);
    virtual void trackHelpOthersEvent(const std::string& helpType, const std::string& modelId,
                                      const std::string& helpRequestId);
    virtual void trackHelpCompletedEvent(const std::string& helpType, const std::string& modelId,
                                         const std::string& helpRequestId, int seconds);
    virtual void trackHelpNotificationSent(const std::string& helpType, const std::string& modelId,
                                           const std::string& helpRequestId);
};
