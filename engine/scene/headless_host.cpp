/*
 * Passes launch, frames and background notices straight to the application and the director.
 */
#include "engine/scene/headless_host.h"

#include "engine/scene/application.h"
#include "engine/scene/director.h"

namespace eng {

bool HeadlessHost::launch() {
    _application->initGLContextAttrs();
    return _application->applicationDidFinishLaunching();
}

void HeadlessHost::step(float dt) { Director::getInstance()->mainLoop(dt); }

// If the game ends during the third of ten frames, this returns 3: that frame is finished and
// counted before the request is seen.
int HeadlessHost::run(int frames, float dt) {
    Director* director = Director::getInstance();
    int ran = 0;
    for (; ran < frames && !director->isEndRequested(); ++ran) director->mainLoop(dt);
    return ran;
}

void HeadlessHost::enterBackground() { _application->applicationDidEnterBackground(); }

void HeadlessHost::enterForeground() { _application->applicationWillEnterForeground(); }

}  // namespace eng
