#include "game/services/platform_info_manager.h"

#include "engine/platform/platform_bridge.h"
#include "engine/platform/platform_classes.h"

namespace {
PlatformInfoManager* standInInstance = nullptr;
}

PlatformInfoManager* PlatformInfoManager::getInstance() {
    if (standInInstance) return standInInstance;
    static PlatformInfoManager* instance = new PlatformInfoManager();
    return instance;
}

void PlatformInfoManager::replaceInstance(PlatformInfoManager* standIn) {
    standInInstance = standIn;
}

std::string PlatformInfoManager::getAWSARN() {
    return eng::PlatformBridge::get()->callStaticString(
        eng::PlatformClasses::activityClass, "getAmazonSNSArn", "()Ljava/lang/String;", {});
}
