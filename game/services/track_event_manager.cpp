/*
 * Reports player events by calling static methods of the Java analytics class, each with a method
 * name, a JNI signature and matching arguments. The track methods go through sendEvent, which
 * first gathers the player's current state from the user data, guild and platform singletons and
 * sends it ahead of the event. setUserId, setBasicProperty and uploadEvent go straight to
 * callAnalytics.
 */
#include "game/services/track_event_manager.h"

#include "engine/platform/platform_bridge.h"
#include "engine/platform/platform_classes.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/social/guild_data.h"
#include "game/net/mqtt_manager.h"
#include "game/services/platform_info_manager.h"

namespace {
// Not owned: nothing here deletes it, so whoever sets it must keep it alive until it is replaced
// or set to null.
TrackEventManager* standInInstance = nullptr;

// JNI notation for three strings in and nothing back. Java methods are found by name and signature
// together, so this must match the Java declaration exactly.
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The compiler cannot check the signature against the arguments, so each caller has to keep their
// number, order and types in step.
void callAnalytics(const char* method, const char* signature, const eng::PlatformArgs& args) {
    eng::PlatformBridge::get()->callStaticVoid(eng::PlatformClasses::analyticsClass, method,
                                               signature, args);
}

// Events go out under the player's state of the moment.
void sendEvent(TrackEventManager& manager, const char* method, const char* signature,
               const eng::PlatformArgs& args) {
    manager.autoSetBasicProperty();
    callAnalytics(method, signature, args);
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

void TrackEventManager::setBasicProperty(int level, const std::string& abText, int days,
                                         int guildSize, int helpRequested, int helpCompleted,
                                         int helpOthers, int helpRequested24, int helpCompleted24,
                                         int helpOthers24, const std::string& mobileType) {
    // mobileType, the last parameter, moves up to second place because the signature takes both
    // strings before the nine ints. Two swapped ints would still fit the signature and be reported
    // under each other's meaning without any error.
    callAnalytics("setBasicProperty", "(Ljava/lang/String;Ljava/lang/String;IIIIIIIII)V",
                  {abText, mobileType, level, days, guildSize, helpRequested, helpCompleted,
                   helpOthers, helpRequested24, helpCompleted24, helpOthers24});
}

void TrackEventManager::autoSetBasicProperty() {
    UserDataManager* users = UserDataManager::getInstance();
    const ABTest& abTest = users->getABTest();
    const UserAdditionalProperty& help = users->getUserAdditionalProperty(UserDataManager::PLAYER);
    const GuildData* guild = MQTTManager::getInstance()->getGuildData();
    // The guild object must exist before an event is tracked, as its member list is read here; an
    // empty list gives a size of 0.
    const int guildSize = static_cast<int>(guild->getMemebers().size());
    // The test id and group are joined with an underscore, so "shop" and "b" become "shop_b".
    setBasicProperty(
        users->getUserLevel(UserDataManager::PLAYER), abTest.ab_test_id + "_" + abTest.group,
        users->getDaySineInstall(UserDataManager::PLAYER), guildSize, help.help_requested,
        help.help_completed, help.help_others, help.help_requested_24, help.help_completed_24,
        help.help_others_24, PlatformInfoManager::getInstance()->getMobileMainType());
}

void TrackEventManager::trackLoginEvent() { sendEvent(*this, "trackLoginEvent", "()V", {}); }

void TrackEventManager::trackLevelUpEvent(int level) {
    sendEvent(*this, "trackLevelUpEvent", "(I)V", {level});
}

void TrackEventManager::trackSiloUpgradeEvent(int capacity) {
    sendEvent(*this, "trackSiloUpgradeEvent", "(I)V", {capacity});
}

void TrackEventManager::trackBarnUpgradeEvent(int capacity) {
    sendEvent(*this, "trackBarnUpgradeEvent", "(I)V", {capacity});
}

void TrackEventManager::trackAccountCreate() { sendEvent(*this, "trackAccountCreate", "()V", {}); }

void TrackEventManager::trackHelpRequestedEvent(const std::string& helpType,
                                                const std::string& modelId,
                                                const std::string& helpRequestId) {
    // The quoted text is the Java method's name, matched letter by letter. It is independent of
    // this method's name, so renaming one does not call for changing the other.
    sendEvent(*this, "trackHelpRequestdEvent", kThreeTexts, {helpType, modelId, helpRequestId});
}

void TrackEventManager::trackHelpOthersEvent(const std::string& helpType,
                                             const std::string& modelId,
                                             const std::string& helpRequestId) {
    sendEvent(*this, "trackHelpOthersEvent", kThreeTexts, {helpType, modelId, helpRequestId});
}

void TrackEventManager::trackHelpCompletedEvent(const std::string& helpType,
                                                const std::string& modelId,
                                                const std::string& helpRequestId, int seconds) {
    sendEvent(*this, "trackHelpRequestCompletedEvent",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              {helpType, modelId, helpRequestId, seconds});
}

void TrackEventManager::trackHelpNotificationSent(const std::string& helpType,
                                                  const std::string& modelId,
                                                  const std::string& helpRequestId) {
    sendEvent(*this, "trackHelpNotificationSent", kThreeTexts, {helpType, modelId, helpRequestId});
}

void TrackEventManager::trackHelpNotificationOpen(const std::string& helpType,
                                                  const std::string& modelId,
                                                  const std::string& helpRequestId) {
    sendEvent(*this, "trackHelpNotificationOpen", kThreeTexts, {helpType, modelId, helpRequestId});
}

// Skips sendEvent because it files no event of its own that the player's state would have to
// describe.
void TrackEventManager::uploadEvent() { callAnalytics("uploadEvent", "()V", {}); }
