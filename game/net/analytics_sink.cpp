#include "game/net/analytics_sink.h"

namespace {
const char kSeamName[] = "AnalyticsSink";
}  // namespace

void AnalyticsSink::setUserId(const std::string&) { logUnfilledSeam(kSeamName); }

void AnalyticsSink::trackAccountCreate() { logUnfilledSeam(kSeamName); }

void AnalyticsSink::uploadEvent() { logUnfilledSeam(kSeamName); }

void AnalyticsSink::trackHelpRequestedEvent(const std::string&, const std::string&,
                                            const std::string&) {
    logUnfilledSeam(kSeamName);
}

void AnalyticsSink::trackHelpOthersEvent(const std::string&, const std::string&,
                                         const std::string&) {
    logUnfilledSeam(kSeamName);
}

void AnalyticsSink::trackHelpCompletedEvent(const std::string&, const std::string&,
                                            const std::string&, int) {
    logUnfilledSeam(kSeamName);
}

void AnalyticsSink::trackHelpNotificationSent(const std::string&, const std::string&,
                                              const std::string&) {
    logUnfilledSeam(kSeamName);
}
