/*
 * Drives the game through launch, background and return. Launch picks the pad or phone layouts
 * from the physical screen, sets the design size and runs the loading scene. Going to the
 * background stops the animation and sound, sends the queued actions and notes the time; coming
 * back undoes the pauses and compares that time with the clock to decide on a reload. The clock is
 * passed in, so an absence can be measured against a time the caller controls.
 */
#include "game/app/game_application.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/device_info.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "game/app/floor_wiring.h"
#include "game/app/loading_scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/services/sound_manager.h"

namespace {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;
constexpr double kFrameInterval = 1.0 / 60.0;

void logSize(const char* format, const eng::Size& size) {
    eng::log(format, static_cast<double>(size.width), static_cast<double>(size.height));
}

}  // namespace

// _backgroundTime reads the member clock, because the parameter has been moved from by then; this
// needs _deviceClock to stay declared first in the class. An empty clock would throw here.
GameApplication::GameApplication(Clock deviceClock)
    : _deviceClock(std::move(deviceClock)), _backgroundTime(_deviceClock()) {
    wireFloors();
}

int64_t GameApplication::deviceTimeMs() { return static_cast<int64_t>(std::time(nullptr)) * 1000; }

bool GameApplication::isPad(const eng::Size& framePixels, int dpi) {
    if (dpi <= 0) return false;
    const float diagonal = std::hypot(framePixels.width, framePixels.height);
    // 2048 x 1536 pixels at 264 DPI have a diagonal of 2560 pixels, about 9.7 inches: a pad. 1920
    // x 1080 at 400 DPI gives about 5.5: a phone. Exactly 6 is still a phone.
    return diagonal / static_cast<float>(dpi) > kPadDiagonalInches;
}

// Left at 1000000, a return at 1179000 is below 1180000 and the game goes on; at 1180000 it
// reloads.
bool GameApplication::isLongAbsence(int64_t backgroundTime, int64_t now) {
    // Unsigned, as the clock is compared everywhere else: a now before the
    // leaving is never a long absence.
    return !(static_cast<uint64_t>(now) <
             static_cast<uint64_t>(backgroundTime) + static_cast<uint64_t>(kReloadAfterMs));
}

void GameApplication::initGLContextAttrs() {
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs{});
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create(kWindowName));
    eng::GLView* view = director->getOpenGLView();

    // Must be known before the scale factor is set and any scene is made: layout paths such as
    // GameScene's are built from it.
    _padPhone =
        isPad(view->getFrameSize(), eng::DeviceInfo::getInstance()->getDPI()) ? "pad" : "phone";
    setProductionUIScaleFactor(MenuScaleMoment::LAUNCH, _padPhone);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NO_BORDER);

    logSize("getWinSize: %f, %f", director->getWinSize());
    logSize("getWinSizeInPixels: %f, %f", director->getWinSizeInPixels());
    logSize("getVisibleSize: %f, %f", director->getVisibleSize());
    logSize("getFrameSize: %f, %f", view->getFrameSize());
    const eng::Vec2 origin = director->getVisibleOrigin();
    logSize("getVisibleOrigin: %f, %f", eng::Size(origin.x, origin.y));

    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    eng::FileUtils::getInstance()->addSearchPath("res");
    director->runWithScene(LoadingScene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    SoundManager* sound = SoundManager::getInstance();
    sound->pauseBGM();
    sound->pauseAllEffect();
    LocalNotificationManager::setLocalNotification();
    ServerActionManager::getInstance()->pushAllActions();
    SendActionManager::getInstance()->sendAction();
    MQTTManager::getInstance()->gamePause();
    // Read last, so the absence counts from the end of the work above.
    _backgroundTime = _deviceClock();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    SoundManager* sound = SoundManager::getInstance();
    sound->resumeBGM();
    sound->resumeAllEffect();
    LocalNotificationManager::cancelAllNotification();
    MQTTManager::getInstance()->gameResume();
    if (!isLongAbsence(_backgroundTime, _deviceClock())) return;
    reload();
}

void GameApplication::reload() { LoadingScene::restartGame(); }
