#pragma once

#include "engine/scene/application.h"
#include "engine/scene/director.h"

// A desktop program's application: frames stop while the window is
// minimised and start again when it is restored.
class DesktopApplication : public eng::Application {
public:
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
    }
};
