#include "game/services/track_event_manager.h"

#include "engine/platform/platform_bridge.h"
#include "engine/platform/platform_classes.h"

namespace {
TrackEventManager* standInInstance = nullptr;

void callAnalytics(const char* method, const char* signature, const eng::PlatformArgs& args) {
    eng::PlatformBridge::get()->callStaticVoid(eng::PlatformClasses::analyticsClass, method,
                                               signature, args);
}
}  // namespace

TrackEventManager* TrackEventManager::getInstance() {
    if (standInInstance) return standInInstance;
    static TrackEventManager* instance = new TrackEventManager();
    return instance;
}

void TrackEventManager::replaceInstance(TrackEventManager* standIn) { standInInstance = standIn; }

void TrackEventManager::setUserId(const std::string& userId) {
    callAnalytics("setUserId", "(Ljava/lang/String;)V", {userId});
}

void TrackEventManager::trackAccountCreate() { callAnalytics("trackAccountCreate", "()V", {}); }

void TrackEventManager::uploadEvent() { callAnalytics("uploadEvent", "()V", {}); }

namespace {
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void TrackEventManager::trackHelpRequestedEvent(const std::string& helpType,
                                                const std::string& modelId,
                                                const std::string& helpRequestId) {
    callAnalytics("trackHelpRequestdEvent", kThreeTexts, {helpType, modelId, helpRequestId});
}

void TrackEventManager::trackHelpOthersEvent(const std::string& helpType,
                                             const std::string& modelId,
                                             const std::string& helpRequestId) {
    callAnalytics("trackHelpOthersEvent", kThreeTexts, {helpType, modelId, helpRequestId});
}

void TrackEventManager::trackHelpCompletedEvent(const std::string& helpType,
                                                const std::string& modelId,
                                                const std::string& helpRequestId, int seconds) {
    callAnalytics("trackHelpRequestCompletedEvent",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                  {helpType, modelId, helpRequestId, seconds});
}

void TrackEventManager::trackHelpNotificationSent(const std::string& helpType,
                                                  const std::string& modelId,
                                                  const std::string& helpRequestId) {
    callAnalytics("trackHelpNotificationSent", kThreeTexts, {helpType, modelId, helpRequestId});
}
