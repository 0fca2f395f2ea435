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
