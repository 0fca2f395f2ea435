/*
 * Forwards scheduling and withdrawal to static Java methods on the activity class through the
 * platform bridge, keeping no record of what was scheduled.
 */
#include "game/services/local_notification.h"

#include "engine/platform/platform_bridge.h"
#include "engine/platform/platform_classes.h"

void LocalNotification::show(const std::string& message, int delaySeconds, int tag) {
    // The JNI signature reads string, int, int, returning void, so the argument list must keep
    // this order and these types.
    eng::PlatformBridge::get()->callStaticVoid(eng::PlatformClasses::activityClass,
                                               "showLocalNotification", "(Ljava/lang/String;II)V",
                                               {message, delaySeconds, tag});
}

void LocalNotification::cancel(const std::string& message, int tag) {
    eng::PlatformBridge::get()->callStaticVoid(eng::PlatformClasses::activityClass,
                                               "cancelLocalNotification", "(Ljava/lang/String;I)V",
                                               {message, tag});
}
