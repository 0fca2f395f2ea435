/*
 * Answers questions about the device by calling static Java methods on the activity class through
 * the platform bridge. Nothing is cached here, so each query goes to the bridge again.
 */
#include "game/services/platform_info_manager.h"

#include "engine/platform/platform_bridge.h"
#include "engine/platform/platform_classes.h"

namespace {
// Null means the real instance is in use.
PlatformInfoManager* standInInstance = nullptr;

std::string askText(const char* method) {
    return eng::PlatformBridge::get()->callStaticString(eng::PlatformClasses::activityClass, method,
                                                        "()Ljava/lang/String;", {});
}

bool askFlag(const char* method) {
    // "()Z" is the JNI signature for no arguments and a boolean result, so a method asked through
    // here must have that shape.
    return eng::PlatformBridge::get()->callStaticBool(eng::PlatformClasses::activityClass, method,
                                                      "()Z", {});
}
}  // namespace

PlatformInfoManager* PlatformInfoManager::getInstance() {
    // Tested first, so the real instance is not created while a replacement is set.
    if (standInInstance) return standInInstance;
    static PlatformInfoManager* instance = new PlatformInfoManager();
    return instance;
}

void PlatformInfoManager::replaceInstance(PlatformInfoManager* standIn) {
    // The pointer is not owned: the caller keeps the object alive while it is set, and passing
    // null brings the real instance back.
    standInInstance = standIn;
}

std::string PlatformInfoManager::getAWSARN() { return askText("getAmazonSNSArn"); }

std::string PlatformInfoManager::getMobileMainType() { return askText("getMobileMainType"); }

bool PlatformInfoManager::isConnectedWifi() { return askFlag("isConnectedWifi"); }

bool PlatformInfoManager::isConnectedMobileNetwork() { return askFlag("isConnectedMobileNetwork"); }

bool PlatformInfoManager::isConnectedFast() { return askFlag("isConnectedFast"); }

void PlatformInfoManager::hideActionBar() {
    eng::PlatformBridge::get()->callStaticVoid(eng::PlatformClasses::activityClass, "hideActionBar",
                                               "()V", {});
}
