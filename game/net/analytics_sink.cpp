/*
 * Default behaviour of the analytics seam: each event ignores its arguments and only passes the
 * seam's name to logUnfilled. A caller can therefore report an event without first asking whether
 * a real sink is installed. A sink that does report overrides these methods; one it leaves out
 * falls back to this logging.
 */
#include "game/net/analytics_sink.h"

namespace {
const char kSeamName[] = "AnalyticsSink";
}  // namespace

void AnalyticsSink::setUserId(const std::string&) { logUnfilled(kSeamName); }

void AnalyticsSink::trackAccountCreate() { logUnfilled(kSeamName); }

void AnalyticsSink::uploadEvent() { logUnfilled(kSeamName); }

void AnalyticsSink::trackHelpRequestedEvent(const std::string&, const std::string&,
                                            const std::string&) {
    logUnfilled(kSeamName);
}

void AnalyticsSink::trackHelpOthersEvent(const std::string&, const std::string&,
                                         const std::string&) {
    logUnfilled(kSeamName);
}

void AnalyticsSink::trackHelpCompletedEvent(const std::string&, const std::string&,
                                            const std::string&, int) {
    logUnfilled(kSeamName);
}

void AnalyticsSink::trackHelpNotificationSent(const std::string&, const std::string&,
                                              const std::string&) {
    logUnfilled(kSeamName);
}
